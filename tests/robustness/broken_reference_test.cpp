// The game started with story and source files whose references dangle, or with a newest save
// that this story cannot hold: the first is refused at start-up with a message that names file
// and id, the second is passed over as a damaged save and the game plays on. A source file with
// no sources dangles nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "kit/encoding.h"
#include "kit/fake/fake_backend.h"
#include "kit/kit.h"
#include "tests/robustness/game_run.h"

namespace fs = std::filesystem;

namespace {

constexpr int kFramesOfPlay = 120;

std::string Int32(std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    return {static_cast<char>(bits & 0xFF), static_cast<char>(bits >> 8 & 0xFF),
            static_cast<char>(bits >> 16 & 0xFF), static_cast<char>(bits >> 24 & 0xFF)};
}

std::int32_t Int32At(const std::string& bytes, std::size_t offset) {
    std::uint32_t bits = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        bits |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[offset + i])) << 8 * i;
    }
    return static_cast<std::int32_t>(bits);
}

// An event without a pair, lines or lists: it fires on its own at the first rest.
std::string EventRecord(std::int32_t id, std::int32_t reward) {
    return Int32(id) + Int32(0) + Int32(0) + Int32(-1) + Int32(-1) + Int32(1) + Int32(reward) +
           Int32(0) + Int32(0) + Int32(0);
}

class BrokenReferenceTest : public GameRunTest {
  protected:
    void Write(const std::string& file, const std::string& bytes) {
        std::ofstream(tempDir() / file, std::ios::binary | std::ios::trunc) << bytes;
    }

    std::string Read(const std::string& file) {
        std::ifstream in(tempDir() / file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    void ExpectRefusedAtStartUp(const std::string& message) {
        EXPECT_EQ(RunGame(kFramesOfPlay), 0);
        ASSERT_FALSE(game().messageBoxes().empty());
        EXPECT_EQ(game().messageBoxes()[0].text, message);
        EXPECT_EQ(framesRun(), 1);
    }

    // Plays, clicking the middle of the picture now and then, until the frames run out.
    int RunClicking() {
        return RunGame(kFramesOfPlay, [this](int frame) {
            game().SetMousePosition(400, 300);
            game().SetMouseButtons(frame % 8 == 0 ? kMouseLeft : 0);
        });
    }

    // Runs the game from a save patched by change; it must play on without a message and say
    // in the log why the save was not loaded.
    void ExpectSavePassedOver(const std::function<void(std::string&)>& change,
                              const std::string& reason) {
        MakeSave("seed.sav");
        std::string save = Read("data/save/seed.sav");
        change(save);
        Write("data/save/seed.sav", save);
        fs::remove(tempDir() / "Log.txt");
        EXPECT_EQ(RunClicking(), 0);
        EXPECT_TRUE(game().messageBoxes().empty()) << game().messageBoxes().front().text;
        EXPECT_EQ(framesRun(), kFramesOfPlay);
        EXPECT_NE(
            Read("Log.txt").find("save file not loaded: seed.sav: " + *kit::SjisToUtf8(reason)),
            std::string::npos)
            << Read("Log.txt");
    }
};

// No sources is no broken reference: a story that names none plays.
TEST_F(BrokenReferenceTest, ASourceFileWithoutSourcesPlaysAStoryThatNamesNone) {
    Write("data/sourcedata.dat", Int32(0));
    Write("data/eventdata.dat", Int32(1) + EventRecord(999999, -1));
    EXPECT_EQ(RunClicking(), 0);
    EXPECT_TRUE(game().messageBoxes().empty()) << game().messageBoxes().front().text;
    EXPECT_EQ(framesRun(), kFramesOfPlay);
}

TEST_F(BrokenReferenceTest, AStoryWithoutTheCaseSolvedEventIsRefusedAtStartUp) {
    Write("data/eventdata.dat", Int32(1) + EventRecord(5, -1));
    ExpectRefusedAtStartUp("eventdata.dat: 事件解決のイベント999999がありません");
}

TEST_F(BrokenReferenceTest, AnEventHandingOverAMissingSourceIsRefusedAtStartUp) {
    Write("data/eventdata.dat", Int32(2) + EventRecord(5, 424242) + EventRecord(999999, -1));
    ExpectRefusedAtStartUp(
        "eventdata.dat: イベント5が名指す資料424242がsourcedata.datにありません");
}

TEST_F(BrokenReferenceTest, ASaveOwningASourceTheStoryLacksIsPassedOver) {
    ExpectSavePassedOver(
        [](std::string& save) {
            const std::size_t history = static_cast<std::size_t>(Int32At(save, 33));
            const std::size_t owned = 37 + 8 * history;
            ASSERT_GT(Int32At(save, owned), 0);
            save.replace(owned + 4, 4, Int32(424242));
        },
        "資料ID424242はsourcedata.datにありません");
}

TEST_F(BrokenReferenceTest, ASaveNamingAnEventTheStoryLacksIsPassedOver) {
    ExpectSavePassedOver(
        [](std::string& save) {
            // The last event entry: its id and its flag byte end the file.
            save.replace(save.size() - 5, 4, Int32(4242));
        },
        "イベントID4242はeventdata.datにありません");
}

TEST_F(BrokenReferenceTest, ASaveOnADayThatCannotAdvanceIsPassedOver) {
    ExpectSavePassedOver([](std::string& save) { save.replace(0, 4, Int32(2147483647)); },
                         "日数2147483647はありえない値です");
}

}  // namespace
