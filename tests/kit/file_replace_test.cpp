/*
 * Tests kit::ReplaceFile, which writes a file through a callback and puts it in place of a target,
 * returning a ReplaceOutcome. The test program defines its own fsync, which reports each synced
 * descriptor to the fixture's watcher before calling the C library's version. From those reports
 * the tests check the order of the syncs: the part file is synced while the target still holds its
 * old bytes, and the folder is synced once the target holds the new ones. Other tests check the
 * outcome of each failing path and what is left in the folder afterwards.
 */
#include "kit/file_replace.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/fake_kit.h"

namespace {

namespace fs = std::filesystem;

// Watches fsync: the test program's own definition stands in front of the C library's.
std::function<void(int)> fsyncWatcher;

}  // namespace

// A definition with C linkage in the program comes before the C library's, so every fsync call
// lands here; the real function is found once, through RTLD_NEXT.
extern "C" int fsync(int file) {
    using Fsync = int (*)(int);
    static const Fsync real = reinterpret_cast<Fsync>(dlsym(RTLD_NEXT, "fsync"));
    if (fsyncWatcher) {
        fsyncWatcher(file);
    }
    return real(file);
}

namespace {

// What was synced, and what the target held at that moment.
struct SyncSeen {
    fs::path synced;
    std::string target;
};

class FileReplaceTest : public FakeKitTest {
  protected:
    // The watcher is a global that captures this fixture, so it is cleared before the fixture
    // goes; otherwise a later fsync would call into a destroyed object.
    ~FileReplaceTest() override { fsyncWatcher = nullptr; }

    static std::function<void(std::FILE*)> Writing(const std::string& bytes) {
        return [bytes](std::FILE* file) { std::fwrite(bytes.data(), 1, bytes.size(), file); };
    }

    void WatchSyncs(const std::string& target) {
        fsyncWatcher = [this, target](int file) {
            char path[PATH_MAX] = {};
            const std::string link = "/proc/self/fd/" + std::to_string(file);
            // The /proc/self/fd link names the path behind the descriptor; readlink adds no
            // terminating zero, which the zeroed buffer one byte short supplies. A failed read
            // gives an empty path.
            const ssize_t length = readlink(link.c_str(), path, sizeof path - 1);
            syncs.push_back({length > 0 ? fs::path(path) : fs::path(), ReadFile(target)});
        };
    }

    std::vector<SyncSeen> syncs;
};

TEST_F(FileReplaceTest, TheFileIsSyncedBeforeTheRenameAndTheFolderAfterIt) {
    WriteFile("data/save/slot.sav", "old");
    WatchSyncs("data/save/slot.sav");

    // Backslashes in the target path act as separators.
    ASSERT_EQ(kit::ReplaceFile("data\\save\\slot.sav", Writing("new bytes")),
              kit::ReplaceOutcome::Replaced);

    EXPECT_EQ(ReadFile("data/save/slot.sav"), "new bytes");
    ASSERT_EQ(syncs.size(), 2u);
    const fs::path folder = fs::canonical(tempDir() / "data" / "save");
    EXPECT_EQ(syncs[0].synced.parent_path(), folder);
    EXPECT_TRUE(syncs[0].synced.filename().string().starts_with(".quenmoor-part-"))
        << syncs[0].synced;
    EXPECT_EQ(syncs[0].target, "old") << "the file is synced before it replaces the target";
    EXPECT_EQ(syncs[1].synced, folder);
    EXPECT_EQ(syncs[1].target, "new bytes") << "the folder is synced after the rename";
    // Once the target is in place, the folder holds the target alone, with no part file left.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

TEST_F(FileReplaceTest, ABareNameIsReplacedInTheWorkingFolder) {
    ASSERT_EQ(kit::ReplaceFile("config.ini", Writing("0123456789")), kit::ReplaceOutcome::Replaced);
    EXPECT_EQ(ReadFile("config.ini"), "0123456789");
}

// Every failure leaves the target as it was and no temporary file; only our own leftovers go.
TEST_F(FileReplaceTest, FailuresKeepTheTargetAndLeaveNothingBehind) {
    WriteFile("kept", "kept");
    WriteFile("stranger.part", "someone else's");
    fs::create_directories(tempDir() / "a-folder" / "inside");
    WriteFile(".quenmoor-part-left", "left by a kill");
    fs::create_symlink("/dev/full", tempDir() / ".quenmoor-part-link");

    // A missing folder, an empty name and kept/.. each fail with NotCreated, while a folder as the
    // target gives NotReplaced. Both part-named leftovers, the symlink to /dev/full included, are
    // removed, and stranger.part stays.
    EXPECT_EQ(kit::ReplaceFile("no-folder/file", Writing("x")), kit::ReplaceOutcome::NotCreated);
    EXPECT_EQ(kit::ReplaceFile("", Writing("x")), kit::ReplaceOutcome::NotCreated);
    EXPECT_EQ(kit::ReplaceFile("a-folder", Writing("x")), kit::ReplaceOutcome::NotReplaced);
    EXPECT_EQ(kit::ReplaceFile("kept/..", Writing("x")), kit::ReplaceOutcome::NotCreated);

    EXPECT_EQ(ReadFile("kept"), "kept");
    EXPECT_TRUE(fs::is_directory(tempDir() / "a-folder" / "inside"));
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(tempDir())) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"a-folder", "kept", "stranger.part"}));
}

}  // namespace
