// Lists growing on several threads at once take their full blocks from the one reserve while its
// thread writes new ones: every block goes to one list only, and each list holds what it was given.
#include <cstddef>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "takes/KeyFrameList.h"

using namespace Tessaly;

TEST(KeyFrameBlockStress, ListsGrowingOnSeveralThreadsEachKeepWhatTheyWereGiven)
{
    constexpr size_t Threads = 6;
    constexpr size_t Count = 40 * KeyFrameList<double>::BlockSize;
    std::vector<KeyFrameList<double>> lists(Threads);
    std::vector<std::thread> threads;
    for (size_t t = 0; t < Threads; ++t)
        threads.emplace_back([&lists, t] {
            for (size_t i = 0; i < Count; ++i)
                lists[t].push_back(static_cast<double>(t * Count + i));
        });
    for (std::thread& thread : threads)
        thread.join();
    for (size_t t = 0; t < Threads; ++t)
    {
        ASSERT_EQ(lists[t].size(), Count);
        for (size_t i = 0; i < Count; i += 997)
            ASSERT_EQ(lists[t][i], static_cast<double>(t * Count + i)) << t;
        EXPECT_EQ(lists[t].back(), static_cast<double>(t * Count + Count - 1));
    }
}
