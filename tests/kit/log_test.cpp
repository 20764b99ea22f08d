#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "kit/kit.h"
#include "kit/log.h"
#include "tests/support/fake_kit.h"

namespace {

class KitLogTest : public FakeKitTest {};

TEST_F(KitLogTest, NothingIsWrittenWhileTheLogIsOff) {
    kit::Log("quiet");
    EXPECT_EQ(LoadImageFile("missing.png", 0), -1);
    EXPECT_FALSE(std::filesystem::exists(tempDir() / "Log.txt"));
}

TEST_F(KitLogTest, LinesAreAppendedOnceEnabled) {
    EnableKitLog(1);
    kit::Log("first");
    kit::Log("second");
    EXPECT_EQ(ReadFile("Log.txt"), "first\nsecond\n");
    EnableKitLog(0);
    kit::Log("third");
    EXPECT_EQ(ReadFile("Log.txt"), "first\nsecond\n");
}

TEST_F(KitLogTest, FailedLoadsAreLoggedWithTheirPath) {
    EnableKitLog(1);
    EXPECT_EQ(LoadImageFile("data\\graph\\missing.png", 0), -1);
    EXPECT_EQ(LoadSoundFile("data\\sound\\missing.ogg", 3, -1), -1);
    EXPECT_EQ(LoadImageFile(nullptr, 0), -1);
    const std::string log = ReadFile("Log.txt");
    EXPECT_NE(log.find("data/graph/missing.png"), std::string::npos) << log;
    EXPECT_NE(log.find("data/sound/missing.ogg"), std::string::npos) << log;
}

TEST_F(KitLogTest, LinesFromManyThreadsStayWhole) {
    EnableKitLog(1);
    const int threads = 8;
    const int linesEach = 100;
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([t] {
            for (int i = 0; i < linesEach; ++i) {
                kit::Log("thread " + std::to_string(t) + " line " + std::to_string(i));
            }
        });
    }
    for (std::thread& worker : workers) {
        worker.join();
    }
    std::istringstream log(ReadFile("Log.txt"));
    std::vector<int> counts(threads, 0);
    std::string line;
    int total = 0;
    while (std::getline(log, line)) {
        int t = -1;
        int i = -1;
        ASSERT_EQ(std::sscanf(line.c_str(), "thread %d line %d", &t, &i), 2) << line;
        ASSERT_GE(t, 0);
        ASSERT_LT(t, threads);
        EXPECT_EQ(i, counts[t]++);
        ++total;
    }
    EXPECT_EQ(total, threads * linesEach);
}

}  // namespace
