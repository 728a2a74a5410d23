/*
 * Checks which takes hold a smoothed store as review and export move on. A test names the host's
 * take through Frame, reads a state through Evaluate, which gives the take its store, and lists
 * the holders with Holding. Stores are given up in a later Frame, once neither review nor the
 * export queue needs the take. Main is one shared instance, so the fixture initializes it in its
 * own TempFolder and clears both reviews at the end.
 */
#include <cstring>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "core/Main.h"
#include "core/settings/RecordingTable.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"
#include "takes/Recording.h"
#include "takes/TakeSamples.h"
#include "takes/export/ExportTaskQueue.h"

using namespace Tessaly;

namespace
{

// Three smoothed takes, 1 to 3; the host's frames name the take it reviews.
class SmoothedStoreUse : public ::testing::Test
{
protected:
    SmoothedStoreUse()
    {
        EXPECT_TRUE(main.Initialize(String("Project"), String(temp.Path().c_str()), String(""), 100.0f));
        for (const uint32_t id : {1u, 2u, 3u})
        {
            std::unique_ptr<Recording> take = TessalyTest::RecordedTake(id, 240, 120);
            take->SetSmoothingSettings({0.05f, 0.05f, 0.1f, 0.1f, 0.0f});
            EXPECT_TRUE(main.Takes().AddRecording(take));
        }
    }
    ~SmoothedStoreUse() override
    {
        // The panel's review is cleared before this Frame, so that the frame sees nothing reviewed
        // and the next test does not inherit a selection from the shared Main.
        main.Review().SetReviewRecordingId(0);
        Frame(0);
        TessalyTest::DrainLog();
    }

    void Frame(uint32_t hostReview)
    {
        // time grows by a sixtieth of a second with each call, so host time never repeats or runs
        // back within a test.
        main.HostUpdate(time += 1.0 / 60.0, 1.0 / 60.0, static_cast<int32_t>(hostReview), 0.5, true);
    }
    AnimationState Evaluate(uint32_t id, double t)
    {
        AnimationState state;
        double sampleTime = 0.0;
        EXPECT_TRUE(main.GetTakeAnimationState(static_cast<int32_t>(id), state, sampleTime, t));
        return state;
    }
    std::vector<uint32_t> Holding() const
    {
        std::vector<uint32_t> ids;
        for (const auto& [id, take] : main.Takes().All())
            if (take->HoldsSmoothedStore())
                ids.push_back(id);
        return ids;
    }

    TessalyTest::TempFolder temp;
    Main& main = Main::Get();
    double time = 0.0;
};

bool SameState(const AnimationState& a, const AnimationState& b)
{
    // Compares bit by bit, so 0.0 and -0.0 count as different: a rebuilt store has to give exactly
    // the same values, not close ones.
    return std::memcmp(&a, &b, sizeof(a)) == 0;
}

}

TEST_F(SmoothedStoreUse, OnlyTheTakesInReviewKeepTheirSmoothedStore)
{
    EXPECT_EQ(Holding(), std::vector<uint32_t>{});
    // The host's review and the review panel's, each on its own and both at once.
    Frame(1);
    Evaluate(1, 0.5);
    EXPECT_EQ(Holding(), std::vector<uint32_t>{1});
    Frame(2);
    Evaluate(2, 0.5);
    EXPECT_EQ(Holding(), std::vector<uint32_t>{2});
    main.Review().SetReviewRecordingId(3);
    Evaluate(3, 0.5);
    Frame(2);
    EXPECT_EQ(Holding(), (std::vector<uint32_t>{2, 3}));
    // A take read outside review keeps its store until what is reviewed changes.
    Evaluate(1, 0.5);
    Frame(2);
    EXPECT_EQ(Holding(), (std::vector<uint32_t>{1, 2, 3}));
    main.Review().SetReviewRecordingId(0);
    Frame(0);
    EXPECT_EQ(Holding(), std::vector<uint32_t>{});
}

TEST_F(SmoothedStoreUse, ATakeReviewedAgainShowsTheSamePicture)
{
    main.Takes().GetRecording(1)->ForceFocalLength(42.0f);
    const std::vector<double> times{0.0, 0.3, 0.77, 1.5};
    Frame(1);
    std::vector<AnimationState> first;
    for (const double t : times)
        first.push_back(Evaluate(1, t));
    // Reviewing take 2 makes take 1 give up its store. Without the assertion below, the second
    // pass could read the store of the first and prove nothing about rebuilding.
    Frame(2);
    Evaluate(2, 0.5);
    ASSERT_EQ(Holding(), std::vector<uint32_t>{2});
    Frame(1);
    for (size_t i = 0; i < times.size(); ++i)
    {
        const AnimationState again = Evaluate(1, times[i]);
        EXPECT_TRUE(SameState(again, first[i])) << times[i];
        EXPECT_EQ(again.FocalLength, 42.0f);
    }
}

TEST_F(SmoothedStoreUse, AnExportedTakeKeepsItsSmoothedStoreUntilItsTaskLeavesTheQueue)
{
    ReviewExportSettings settings = main.Global().GetExportSettings();
    settings.Type = ExportType::Native;
    main.Global().SetExportSettings(settings);
    ASSERT_TRUE(main.Exports().Export({2, 3}));
    Frame(1);
    Evaluate(1, 0.5);
    // Takes 2 and 3 hold stores through the queue alone: the test evaluates neither.
    EXPECT_EQ(Holding(), (std::vector<uint32_t>{1, 2, 3}));
    Frame(0);
    EXPECT_EQ(Holding(), (std::vector<uint32_t>{2, 3}));
    // The host has read the first task's frames: that task is complete and leaves.
    main.Exports().GetNextTask()->MarkNativeDataRead();
    main.Exports().RemoveFinishedTasks();
    Frame(0);
    EXPECT_EQ(Holding(), std::vector<uint32_t>{3});
    main.Exports().AbortAll();
    Frame(0);
    EXPECT_EQ(Holding(), std::vector<uint32_t>{});
}
