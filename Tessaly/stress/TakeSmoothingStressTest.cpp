// A loaded take builds its smoothed keyframes when they are first read; readers on several
// threads at once must share one store, the one the take had before it was saved.
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "takes/TakeSamples.h"

using namespace Tessaly;

TEST(TakeSmoothingStress, ReadersOnSeveralThreadsOfAFreshlyLoadedTakeShareTheSmoothedStoreItWasSavedWith)
{
    TessalyTest::TakeStores stores;
    const auto take = TessalyTest::RecordedTake(4, 2400, 1200);
    take->SetSmoothingSettings({0.05f, 0.05f, 0.1f, 0.2f, 0.0f});
    const std::string image = take->Save();
    constexpr size_t Readers = 8;
    for (int round = 0; round < 10; ++round)
    {
        const Recording loaded(image, stores.Global);
        ASSERT_EQ(loaded.ID, 4u);
        std::vector<const AnimationCollector*> seen(Readers);
        std::vector<AnimationState> states(Readers);
        std::vector<std::thread> threads;
        for (size_t i = 0; i < Readers; ++i)
            threads.emplace_back([&, i] {
                double masterTime = 0.0;
                AnimationState state;
                // Half of them evaluate, which reads the store on the way.
                if (i % 2 == 0)
                    states[i] = loaded.GetAnimationStateAtTime(7.3, stores.Tracking, state, masterTime);
                seen[i] = loaded.SmoothedStore();
            });
        for (std::thread& thread : threads)
            thread.join();
        for (size_t i = 0; i < Readers; ++i)
        {
            ASSERT_NE(seen[i], nullptr);
            EXPECT_EQ(seen[i], seen[0]) << i;
            if (i % 2 == 0)
            {
                EXPECT_EQ(std::memcmp(&states[i].Position, &states[0].Position, sizeof(states[i].Position)), 0) << i;
            }
        }
        for (const double t : {0.0, 3.3, 7.3, 19.9})
        {
            const CameraKeyFrameV2 saved = take->SmoothedStore()->CameraKeyFrameAt(t);
            const CameraKeyFrameV2 read = seen[0]->CameraKeyFrameAt(t);
            EXPECT_EQ(std::memcmp(&saved, &read, sizeof(saved)), 0) << t;
        }
    }
}
