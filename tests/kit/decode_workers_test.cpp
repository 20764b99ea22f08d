#include "kit/sdl/decode_workers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>
#include <thread>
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

}  // namespace
