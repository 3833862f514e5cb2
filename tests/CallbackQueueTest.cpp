// Work handed to the game thread from other threads: nothing runs until the game thread drains,
// each thread's posts run in their order, and what a callback posts waits for the next frame.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/CallbackQueue.h"

namespace sv {
namespace {

TEST(CallbackQueueTest, PostsFromOtherThreadsRunOnlyWhenTheGameThreadDrains) {
    CallbackQueue queue;
    std::vector<int> ran;  // touched by the draining thread alone
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&queue, &ran, t] {
            for (int i = 0; i < 100; ++i) queue.Post([&ran, t, i] { ran.push_back(t * 1000 + i); });
        });
    }
    for (auto& th : threads) th.join();
    EXPECT_TRUE(ran.empty());
    queue.Drain();
    ASSERT_EQ(ran.size(), 400u);
    int last[4] = {-1, -1, -1, -1};
    for (int v : ran) {
        EXPECT_GT(v % 1000, last[v / 1000]) << "thread " << v / 1000 << " out of order";
        last[v / 1000] = v % 1000;
    }
    EXPECT_TRUE(queue.Empty());
}

TEST(CallbackQueueTest, WhatACallbackPostsWaitsForTheNextDrain) {
    CallbackQueue queue;
    int runs = 0;
    queue.Post([&] {
        ++runs;
        queue.Post([&] { ++runs; });
    });
    queue.Drain();
    EXPECT_EQ(runs, 1);
    queue.Drain();
    EXPECT_EQ(runs, 2);
}

}  // namespace
}  // namespace sv
