// The generators' thread count follows the build's parallelism.
#include <gtest/gtest.h>

#include "tools/jobs/file_jobs.h"

namespace {

TEST(FileJobsThreads, FollowMakeThenTheParallelLevelThenTheCores) {
    struct Case {
        const char* makeFlags;
        const char* parallelLevel;
        unsigned cores;
        std::size_t jobs;
        unsigned threads;
    };
    const Case cases[] = {
        {" -j3 --jobserver-auth=3,4", "6", 8, 29, 3},  // make's -j wins
        {"-j2", nullptr, 8, 29, 2},
        {"-k -j12", nullptr, 8, 29, 12},
        {"--jobserver-auth=3,4 -j", "5", 8, 29, 5},  // an unbounded -j says nothing
        {nullptr, "4", 8, 29, 4},
        {"", "", 8, 29, 8},
        {nullptr, nullptr, 0, 29, 1},  // the cores unknown
        {"-j16", nullptr, 8, 12, 12},  // never more threads than files
        {nullptr, nullptr, 8, 0, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(jobs::ThreadCount(c.makeFlags, c.parallelLevel, c.cores, c.jobs), c.threads)
            << (c.makeFlags ? c.makeFlags : "(none)") << " / "
            << (c.parallelLevel ? c.parallelLevel : "(none)");
    }
}

}  // namespace
