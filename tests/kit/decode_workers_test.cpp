#include "kit/sdl/decode_workers.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <future>
#include <latch>
#include <memory>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "kit/sdl/child_process.h"

namespace {

TEST(DecodeWorkersTest, EveryJobRunsOnceOffTheCallingThread) {
    constexpr int kJobs = 200;
    std::vector<std::atomic<int>> runs(kJobs);
    std::mutex mutex;
    std::set<std::thread::id> threads;
    std::latch done(kJobs);
    {
        kit::sdl::DecodeWorkers workers(2);
        for (int job = 0; job < kJobs; ++job) {
            workers.Run([&, job] {
                std::this_thread::sleep_for(std::chrono::microseconds(50));
                ++runs[static_cast<std::size_t>(job)];
                {
                    const std::lock_guard lock(mutex);
                    threads.insert(std::this_thread::get_id());
                }
                done.count_down();
            });
        }
        done.wait();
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
    std::latch done(5);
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
            workers.Run(
                [&order, &done, name = name] {
                    order.push_back(name);
                    done.count_down();
                },
                size);
        }
        release.set_value();
        done.wait();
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
    std::latch done(3);
    {
        kit::sdl::DecodeWorkers workers(1);
        const auto holding = workers.Run([&started, released] {
            started.set_value();
            released.wait();
        });
        started.get_future().wait();
        workers.Run(
            [&order, &done] {
                order.push_back(1);
                done.count_down();
            },
            480000);
        workers.Run(
            [&order, &done] {
                order.push_back(2);
                done.count_down();
            },
            480000);
        const auto small = workers.Run(
            [&order, &ranOn, &done] {
                order.push_back(3);
                ranOn = std::this_thread::get_id();
                done.count_down();
            },
            10);
        EXPECT_FALSE(workers.RunHereIfWaiting(holding)) << "taken by the worker";
        EXPECT_TRUE(workers.RunHereIfWaiting(small));
        EXPECT_FALSE(workers.RunHereIfWaiting(small)) << "run already";
        release.set_value();
        done.wait();
    }
    EXPECT_EQ(order, (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

// Marks its promise when the last copy of it goes: when every job that holds it is destroyed.
struct GoneSignal {
    explicit GoneSignal(std::promise<void>& gone) : gone_(gone) {}
    ~GoneSignal() { gone_.set_value(); }
    GoneSignal(const GoneSignal&) = delete;
    GoneSignal& operator=(const GoneSignal&) = delete;

  private:
    std::promise<void>& gone_;
};

// The jobs no thread has begun are dropped: none of them runs, then or later, and none can be run
// here any more; the job running goes on to its end, and the workers take new jobs.
TEST(DecodeWorkersTest, JobsDroppedBeforeTheyBeginNeverRun) {
    constexpr int kWaiting = 50;
    std::promise<void> started;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<int> runs = 0;
    std::atomic<bool> heldRanToItsEnd = false;
    std::promise<void> later;
    {
        kit::sdl::DecodeWorkers workers(1);
        workers.Run([&started, &heldRanToItsEnd, released] {
            started.set_value();
            released.wait();
            heldRanToItsEnd = true;
        });
        started.get_future().wait();
        std::vector<kit::sdl::DecodeWorkers::Ticket> tickets;
        for (int job = 0; job < kWaiting; ++job) {
            tickets.push_back(workers.Run([&runs] { ++runs; }, static_cast<std::uint64_t>(job)));
        }
        EXPECT_EQ(workers.DropWaiting(), static_cast<std::size_t>(kWaiting));
        for (const auto ticket : tickets) {
            EXPECT_FALSE(workers.RunHereIfWaiting(ticket));
        }
        release.set_value();
        workers.Run([&later] { later.set_value(); });
        later.get_future().wait();
    }
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(heldRanToItsEnd);
}

// Ending the workers drops the jobs still waiting instead of running them, and waits only for the
// one running: here that job ends as soon as the waiting ones are gone. Before, every job queued
// was run first (a game quitting with 200 portraits queued waited 11 to 45 s).
TEST(DecodeWorkersTest, EndingTheWorkersRunsNoJobStillWaiting) {
    constexpr int kWaiting = 50;
    std::promise<void> started;
    std::promise<void> gone;
    std::future<void> waitingGone = gone.get_future();
    std::atomic<int> runs = 0;
    std::atomic<bool> heldSawThemGone = false;
    {
        kit::sdl::DecodeWorkers workers(1);
        workers.Run([&started, &waitingGone, &heldSawThemGone] {
            started.set_value();
            heldSawThemGone =
                waitingGone.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
        });
        started.get_future().wait();
        const auto signal = std::make_shared<GoneSignal>(gone);
        for (int job = 0; job < kWaiting; ++job) {
            workers.Run([&runs, signal] { ++runs; });
        }
    }
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(heldSawThemGone) << "the jobs waiting were kept until the one running ended";
}

// The workers run below the thread that made them, which draws: a decode of an image the frame
// does not show takes the processor only when the drawing thread leaves it. Before, they ran at
// the same priority and slowed the decodes of what the first frame draws.
TEST(DecodeWorkersTest, WorkersRunAtALowerPriorityThanTheirMaker) {
    errno = 0;
    const int mine = getpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)));
    ASSERT_EQ(errno, 0);
    if (mine >= 19) {
        GTEST_SKIP() << "this thread already runs at the lowest priority";
    }
    std::promise<int> theirs;
    {
        kit::sdl::DecodeWorkers workers(1);
        workers.Run([&theirs] {
            theirs.set_value(getpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid))));
        });
        EXPECT_GT(theirs.get_future().get(), mine);
    }
    EXPECT_EQ(getpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid))), mine)
        << "the caller's own priority is unchanged";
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
