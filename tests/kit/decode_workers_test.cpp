#include "kit/sdl/decode_workers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <future>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "kit/sdl/child_process.h"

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

// A job needed at once is run by the thread that needs it, ahead of larger ones waiting; one a
// worker has taken, or that has run, is left to it.
TEST(DecodeWorkersTest, AJobStillWaitingIsRunHereAheadOfLargerOnes) {
    std::promise<void> started;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::vector<int> order;
    std::thread::id ranOn;
    {
        kit::sdl::DecodeWorkers workers(1);
        const auto holding = workers.Run([&started, released] {
            started.set_value();
            released.wait();
        });
        started.get_future().wait();
        workers.Run([&order] { order.push_back(1); }, 480000);
        workers.Run([&order] { order.push_back(2); }, 480000);
        const auto small = workers.Run(
            [&order, &ranOn] {
                order.push_back(3);
                ranOn = std::this_thread::get_id();
            },
            10);
        EXPECT_FALSE(workers.RunHereIfWaiting(holding)) << "taken by the worker";
        EXPECT_TRUE(workers.RunHereIfWaiting(small));
        EXPECT_FALSE(workers.RunHereIfWaiting(small)) << "run already";
        release.set_value();
    }
    EXPECT_EQ(order, (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

// Runs the probe in a process of its own; its answers, one for each line.
std::vector<std::string> ProbeCpuFeatures(const std::string& mode) {
    std::string output;
    std::string error;
    const int status =
        kit::sdl::RunAndCapture({QUENMOOR_CPU_FEATURES_PROBE, mode}, output, error, [] {});
    EXPECT_EQ(status, 0) << error;
    std::vector<std::string> answers;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        answers.push_back(line);
    }
    return answers;
}

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// The race is inside SDL, which no sanitizer watches; there the processes only run slower.
constexpr bool kInSanitizerBuild = true;
#else
constexpr bool kInSanitizerBuild = false;
#endif

// SDL works out the processor's features once, without a lock, and its blitters keep the first
// answer they get. Workers and the drawing thread asking at the same moment got a partial answer
// in about one process in two or more often, so that 20 trials all miss it less than once in
// 100000 runs. Each trial is a process of its own, as SDL keeps its answer for the process's life.
TEST(DecodeWorkersTest, SdlFeaturesAskedWhileWorkersRunMatchThoseAskedBeforeAnyThread) {
    if (kInSanitizerBuild) {
        GTEST_SKIP() << "run in the build without sanitizers";
    }
    constexpr int kTrials = 20;
    const std::vector<std::string> alone = ProbeCpuFeatures("alone");
    ASSERT_EQ(alone.size(), 1U);
    for (int trial = 0; trial < kTrials; ++trial) {
        const std::vector<std::string> answers = ProbeCpuFeatures("workers");
        ASSERT_FALSE(answers.empty());
        for (const std::string& answer : answers) {
            ASSERT_EQ(answer, alone.front()) << "trial " << trial;
        }
    }
}

}  // namespace
