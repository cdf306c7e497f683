/*
 * Checks that a walk over the set works on the elements present at its start, whatever its action
 * changes, and that adding, removing and walking from several threads at once loses no element.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>
#include <vector>

#include "foundation/util/ConcurrentHashSet.h"

namespace {

TEST(ConcurrentHashSetTest, AnActionMayChangeTheSetItWalksAndStillSeesWhatWasThere) {
    ConcurrentHashSet<int> set;
    int calls = 0;
    set.DoForEach([&](int) { ++calls; });
    EXPECT_EQ(calls, 0);

    EXPECT_TRUE(set.Add(1));
    EXPECT_FALSE(set.Add(1));
    EXPECT_FALSE(set.Remove(7));
    EXPECT_TRUE(set.Add(2));
    EXPECT_EQ(set.Count(), 2);

    std::vector<int> seen;
    set.DoForEach([&](int item) {
        seen.push_back(item);
        // Whichever element comes first removes the other, which is still visited. The added 11
        // and 12 are not, or more than two would be seen.
        set.Remove(item == 1 ? 2 : 1);
        set.Add(item + 10);
    });
    EXPECT_EQ(seen.size(), 2u) << "An element removed during the walk is still visited.";
    EXPECT_FALSE(set.Contains(1) && set.Contains(2));
    EXPECT_TRUE(set.Contains(11) && set.Contains(12));
    set.Clear();
    EXPECT_EQ(set.Count(), 0);

    set.Dispose();
    EXPECT_THROW(set.Add(3), std::logic_error) << "A disposed set has no lock to take.";
}

TEST(ConcurrentHashSetTest, WritersOnManyThreadsLoseNothing) {
    ConcurrentHashSet<int> set;
    std::vector<std::thread> writers;
    writers.reserve(4);
    for (int thread = 0; thread < 4; ++thread) {
        writers.emplace_back([&set, thread] {
            for (int i = 0; i < 500; ++i) {
                set.Add(thread * 1000 + i);
                set.DoForEach([](int) {});
                // The odd half is removed again. The threads' ranges don't overlap, so each leaves
                // exactly 250 elements.
                if (i % 2 == 1) set.Remove(thread * 1000 + i);
            }
        });
    }
    for (std::thread& writer : writers) writer.join();
    EXPECT_EQ(set.Count(), 4 * 250);
}

}  // namespace
