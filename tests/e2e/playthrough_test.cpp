// The shipped case played through the real entry point on the fake backend, by a scripted
// player that clicks what the game lays out; the log of what happened is compared with a
// committed expected file (QUENMOOR_UPDATE_EXPECTED=1 rewrites it).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/win_main.h"
#include "engine/error_mng.h"
#include "engine/general_information.h"
#include "engine/graph_mng.h"
#include "kit/backend.h"
#include "kit/fake/fake_backend.h"
#include "model/player_mng.h"
#include "screens/objects/category_object.h"
#include "screens/windows/main_window.h"
#include "screens/windows/window_list.h"
#include "tests/e2e/game_log.h"
#include "tests/e2e/scripted_player.h"
#include "tests/support/fake_kit.h"
#include "tests/support/process_state.h"
#include "tests/support/smallest_story.h"
#include "text/via_string.h"

namespace fs = std::filesystem;

namespace {

using Player = ScriptedPlayer;

std::string ReadText(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::string Join(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\n";
    }
    return text;
}

// Two sources chosen and the question answered YES; ends back at the main window alone.
void Deduce(Player& player, std::int32_t first, std::int32_t second) {
    const std::string pair = std::to_string(first) + "+" + std::to_string(second);
    player.Add("open the category of " + std::to_string(first), Player::ClickCategoryOf(first));
    player.Add("choose " + std::to_string(first), Player::ClickSource(first));
    player.Add("open the category of " + std::to_string(second),
               Player::ClickCategoryOfUnlisted(second));
    player.Add("choose " + std::to_string(second), Player::ClickSource(second));
    player.Add("answer YES to " + pair, Player::AnswerYes());
    player.Add("back at the main window after " + pair, Player::WaitForMainWindowAlone());
}

// A pair tried before: the stock remark, then two right clicks close the source window.
void RepeatPair(Player& player, std::int32_t first, std::int32_t second) {
    player.Add("open the category of " + std::to_string(first), Player::ClickCategoryOf(first));
    player.Add("choose " + std::to_string(first), Player::ClickSource(first));
    player.Add("open the category of " + std::to_string(second),
               Player::ClickCategoryOfUnlisted(second));
    player.Add("choose " + std::to_string(second) + " again", Player::ClickSource(second));
    player.Add("read the remark on a repeated pair", Player::ReadConversation());
    player.Add("drop the first choice", Player::RightClickSourceWindow());
    player.Add("close the source window", Player::RightClickSourceWindow());
    player.Add("back at the main window", Player::WaitForMainWindowAlone());
}

void Rest(Player& player) {
    player.Add("rest until tomorrow", Player::ClickDayCommand());
    player.Add("answer YES to resting", Player::AnswerYes());
    player.Add("read the morning", Player::ReadConversation());
}

void PlayOpening(Player& player) {
    player.Add("read the opening story", Player::ReadStoryUntilMainScene());
    player.Add("read the first conversation", Player::ReadConversation());
}

// Day 1: three good pairs and a repeated one.
void PlayDayOne(Player& player) {
    Deduce(player, 401, 302);
    Deduce(player, 402, 403);
    RepeatPair(player, 401, 302);
    Deduce(player, 505, 301);
    Rest(player);
}

// Day 2 holds one pair too early to hand anything over, so day 3 makes it up.
void PlayDaysTwoToFour(Player& player) {
    Deduce(player, 503, 103);
    Deduce(player, 303, 504);
    Deduce(player, 404, 506);
    Rest(player);
    Deduce(player, 601, 602);
    Deduce(player, 509, 404);
    Deduce(player, 508, 402);
    Rest(player);
    Deduce(player, 101, 201);
    Deduce(player, 406, 303);
    Rest(player);
}

void PlayEnding(Player& player) {
    player.Add("solve the case", Player::ClickDayCommand());
    player.Add("read the ending", Player::ReadStoryToTheEnd());
}

class PlaythroughTest : public FakeKitTest {
  protected:
    PlaythroughTest() {
        fs::copy(QUENMOOR_DATA_DIR, tempDir() / "data", fs::copy_options::recursive);
        fs::remove_all(tempDir() / "data/save");
        fs::create_directories(tempDir() / "data/save");
        fs::remove(tempDir() / "config.ini");
    }

    // What a fresh process has: the players and timers made with new are made again, and the
    // settings and the pending message are as at start.
    static void StartAsAFreshProcess() {
        ResetProcessState();
        EXPECT_FALSE(ErrorMng::GetInstance().HasPendingMessage()) << "left by an earlier run";
    }

    // Runs the entry point on a new fake backend with this player; the backend's random numbers
    // are seeded so the bursts are the same every run.
    int Run(Player& player) {
        auto backend = std::make_unique<kit::FakeBackend>();
        kit::FakeBackend& fake = *backend;
        kit::InstallBackend(std::move(backend));
        fake.SeedRandom(1);
        for (const std::string& path : pendingDialogAnswers_) {
            fake.QueueFileDialogAnswer(path);
        }
        pendingDialogAnswers_.clear();
        StartAsAFreshProcess();
        player.PlayOn(fake);
        const int status = WinMain();
        last_ = &fake;
        return status;
    }

    void AnswerNextFileDialog(const std::string& path) { pendingDialogAnswers_.push_back(path); }

    kit::FakeBackend& lastBackend() { return *last_; }

    // Compares the log with the expected file, or rewrites the file when asked to.
    static void ExpectLog(const GameLog& log, const std::string& name) {
        const std::string actual = Join(log.lines());
        const fs::path expected = fs::path(QUENMOOR_E2E_EXPECTED_DIR) / name;
        const char* update = std::getenv("QUENMOOR_UPDATE_EXPECTED");
        if (update != nullptr && std::string(update) == "1") {
            std::ofstream(expected, std::ios::binary) << actual;
            return;
        }
        if (ReadText(expected) == actual) {
            return;
        }
        fs::create_directories(QUENMOOR_E2E_ACTUAL_DIR);
        const fs::path written = fs::path(QUENMOOR_E2E_ACTUAL_DIR) / name;
        std::ofstream(written, std::ios::binary) << actual;
        ADD_FAILURE() << "the play's log differs from the expected one; compare with\n  diff -u "
                      << expected << " " << written
                      << "\nand rerun with QUENMOOR_UPDATE_EXPECTED=1 if the change is intended";
    }

  private:
    std::vector<std::string> pendingDialogAnswers_;
    kit::FakeBackend* last_ = nullptr;
};

TEST_F(PlaythroughTest, TheShippedCaseIsPlayedFromTheOpeningToTheClosingMessage) {
    GameLog log;
    Player player(log);
    PlayOpening(player);
    PlayDayOne(player);
    PlayDaysTwoToFour(player);
    PlayEnding(player);

    EXPECT_EQ(Run(player), 0);
    EXPECT_EQ(player.stuckAt(), "");
    ASSERT_EQ(lastBackend().messageBoxes().size(), 1u);
    EXPECT_EQ(lastBackend().messageBoxes()[0].text,
              "お疲れ様でした。楽しんでいただけたら幸いです。");
    EXPECT_FALSE(lastBackend().closed()) << "the message, not the window, ended the game";
    ExpectLog(log, "playthrough.txt");
}

// The player's day, points and owned sources, as the save keeps them.
struct PlayerSnapshot {
    std::int32_t day = 0;
    std::int32_t points = 0;
    std::vector<std::int32_t> owned;
    std::size_t deductions = 0;
    bool operator==(const PlayerSnapshot&) const = default;
};

Player::Step TakeSnapshot(PlayerSnapshot& snapshot) {
    return [&snapshot](Player& player) {
        if (!player.Idle()) {
            return false;
        }
        const PlayerMng& state = *GeneralInformation::playerMng;
        snapshot.day = state.dayCounter;
        snapshot.points = state.deductionPoints;
        snapshot.owned.clear();
        for (const auto& [id, source] : state.ownedSources) {
            snapshot.owned.push_back(id);
        }
        snapshot.deductions = state.deductionHistory.size();
        return true;
    };
}

// Every portrait names an image that this run's kit loaded from the key's file.
Player::Step CheckPortraits(std::vector<std::string>& wrong) {
    return [&wrong](Player& player) {
        for (const auto& [key, handle] : GraphMng::GetInstance().portraits) {
            const kit::FakeImage* image = player.fake().image(handle);
            if (image == nullptr || fs::path(image->path).filename() != key + ".png") {
                wrong.push_back(key);
            }
        }
        return true;
    };
}

Player::Step CloseTheGame() {
    return [](Player& player) {
        if (!player.Idle()) {
            return false;
        }
        player.CloseGameWindow();
        return true;
    };
}

TEST_F(PlaythroughTest, AGameSavedMidwayIsResumedAtTheNextStartAndFinished) {
    const fs::path saveFile = tempDir() / "data/save/midway.sav";
    GameLog log;
    PlayerSnapshot saved;
    Player first(log);
    PlayOpening(first);
    PlayDayOne(first);
    first.Add("save", Player::ClickSaveIcon());
    first.Add("note the state saved", TakeSnapshot(saved));
    first.Add("close the game", CloseTheGame());
    AnswerNextFileDialog(saveFile.string());
    ASSERT_EQ(Run(first), 0);
    ASSERT_TRUE(first.finished()) << "stuck at: " << first.stuckAt();
    ASSERT_TRUE(fs::exists(saveFile));
    EXPECT_TRUE(fs::exists(tempDir() / "config.ini")) << "a save writes the settings too";
    EXPECT_TRUE(lastBackend().messageBoxes().empty());
    EXPECT_EQ(saved.day, 2);
    EXPECT_EQ(saved.points, 3);

    log.Note("--- the program starts again");
    PlayerSnapshot resumed;
    Player second(log);
    std::vector<std::string> wrongPortraits;
    second.Add("note the state resumed", TakeSnapshot(resumed));
    second.Add("check the portraits", CheckPortraits(wrongPortraits));
    PlayDaysTwoToFour(second);
    PlayEnding(second);
    EXPECT_EQ(Run(second), 0);
    EXPECT_EQ(second.stuckAt(), "");
    EXPECT_EQ(resumed, saved);
    EXPECT_EQ(wrongPortraits, std::vector<std::string>{}) << "portraits of the first run's kit";
    ASSERT_EQ(lastBackend().messageBoxes().size(), 1u);
    EXPECT_EQ(lastBackend().messageBoxes()[0].text,
              "お疲れ様でした。楽しんでいただけたら幸いです。");
    ExpectLog(log, "resume.txt");
}

std::string DatString(const std::string& text) {
    return SmallestStoryInt32(static_cast<std::int32_t>(text.size())) + text;
}

// A case with no sources at all: its one event, the case solved, comes on day 2 by itself with
// one line, and the shipped opening and ending stories frame it.
void WriteCaseWithoutSources(const fs::path& data) {
    std::string caseSolved =
        SmallestStoryInt32(1) + SmallestStoryInt32(999999) + SmallestStoryInt32(0) + DatString("");
    // No pair, day 2, no reward, no prerequisites or marks, one line.
    for (const std::int32_t field : {-1, -1, 2, -1, 0, 0, 1}) {
        caseSolved += SmallestStoryInt32(field);
    }
    caseSolved += SmallestStoryInt32(0) + DatString("orvel01") + DatString("solved");
    std::ofstream(data / "eventdata.dat", std::ios::binary | std::ios::trunc) << caseSolved;
    std::ofstream(data / "sourcedata.dat", std::ios::binary | std::ios::trunc)
        << SmallestStoryInt32(0);
}

// Clicks the category of the main window with this label.
Player::Step ClickCategory(const std::string& label) {
    return [label](Player& player) {
        const Vosh::sp<MainWindow> window = WindowList::GetMainWindow();
        if (!window || GeneralInformation::windowList->conversationWindow || !player.Idle()) {
            return false;
        }
        for (const Vosh::sp<Object>& object : window->objects) {
            if (dynamic_cast<CategoryObject*>(object.Get()) != nullptr &&
                object->text->text == label) {
                player.Click(*window, *object, "click category " + GameLog::Readable(label));
                return true;
            }
        }
        return false;
    };
}

// With no sources every category, the new ones too, is refused and no source window opens; the
// days still pass, the case-solved event comes on its day, and a save made then is resumed at
// the next start and played to the end.
TEST_F(PlaythroughTest, ACaseWithoutSourcesIsPlayedThroughASaveToTheEnd) {
    WriteCaseWithoutSources(tempDir() / "data");
    const fs::path saveFile = tempDir() / "data/save/nosources.sav";
    GameLog log;
    Player first(log);
    PlayOpening(first);
    for (const char* category :
         {"事件概要", "人物情報", "現場状況", "物的証拠", "証言", "推理", "新規資料"}) {
        first.Add(std::string("click category ") + category, ClickCategory(category));
    }
    first.Add("no source window opened", Player::WaitForMainWindowAlone());
    Rest(first);
    first.Add("save", Player::ClickSaveIcon());
    first.Add("close the game", CloseTheGame());
    AnswerNextFileDialog(saveFile.string());
    ASSERT_EQ(Run(first), 0);
    ASSERT_TRUE(first.finished()) << "stuck at: " << first.stuckAt();
    EXPECT_TRUE(lastBackend().messageBoxes().empty()) << lastBackend().messageBoxes()[0].text;
    ASSERT_TRUE(fs::exists(saveFile));

    log.Note("--- the program starts again");
    Player second(log);
    PlayEnding(second);
    EXPECT_EQ(Run(second), 0);
    EXPECT_EQ(second.stuckAt(), "");
    ASSERT_EQ(lastBackend().messageBoxes().size(), 1u);
    EXPECT_EQ(lastBackend().messageBoxes()[0].text,
              "お疲れ様でした。楽しんでいただけたら幸いです。");
    ExpectLog(log, "no_sources.txt");
}

}  // namespace
