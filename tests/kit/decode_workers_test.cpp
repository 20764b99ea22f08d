#include "kit/sdl/decode_workers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <future>
#include <mutex>
#include <set>
#include <thread>
#include <utility>
#include <vector>

namespace {

TEST(DecodeWorkersTest, EveryJobRunsOnceOffTheCallingThreadAndIsWaitedForAtTheEnd) {
    constexpr int kJobs = 200;
    std::vector<std::atomic<int>> runs(kJobs);
    std::mutex mutex;
    std::set<std::thread::id> threads;
    {
        kit::sdl::DecodeWorkers workers(2);
        for (int job = 0; job < kJobs; ++job) {
            workers.Run([&, job] {
                std::this_thread::sleep_for(std::chrono::microseconds(50));
                ++runs[static_cast<std::size_t>(job)];
                const std::lock_guard lock(mutex);
                threads.insert(std::this_thread::get_id());
            });
        }
    }
    for (int job = 0; job < kJobs; ++job) {
        EXPECT_EQ(runs[static_cast<std::size_t>(job)], 1) << "job " << job;
    }
    EXPECT_EQ(threads.count(std::this_thread::get_id()), 0U);
    EXPECT_LE(threads.size(), 2U);
}

TEST(DecodeWorkersTest, WithoutThreadsAJobRunsAtOnceOnTheCaller) {
    kit::sdl::DecodeWorkers workers(0);
    std::thread::id ranOn;
    workers.Run([&ranOn] { ranOn = std::this_thread::get_id(); });
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST(DecodeWorkersTest, LargestWaitingJobIsTakenFirstAndEqualOnesInTheOrderGiven) {
    std::promise<void> started;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::vector<int> order;
    {
        kit::sdl::DecodeWorkers workers(1);
        workers.Run([&started, released] {
            started.set_value();
            released.wait();
        });
        started.get_future().wait();
        const std::pair<int, std::uint64_t> jobs[] = {
            {1, 10}, {2, 480000}, {3, 300}, {4, 480000}, {5, 0}};
        for (const auto& [name, size] : jobs) {
            workers.Run([&order, name = name] { order.push_back(name); }, size);
        }
        release.set_value();
    }
    EXPECT_EQ(order, (std::vector<int>{2, 4, 3, 1, 5}));
}

}  // namespace
