/*
 * Checks the Win32-style file choosers and MessageBoxA that the kit provides on its SDL backend by
 * running zenity. The fixture writes a stub zenity under bin, puts it first on PATH and points the
 * stub's record files into the temp folder. Each test then reads back the arguments zenity got,
 * the charmap of its locale, and the kit's Log.txt. The Real tests restore the real zenity and run
 * the dialog on its own thread, answering its window from outside with xdotool key presses.
 * CloseUntilAnswered and EndWithDialogOpen keep a window left open from hanging the program.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <future>
#include <optional>
#include <string>
#include <vector>

#include "kit/backend.h"
#include "kit/kit.h"
#include "kit/log.h"
#include "kit/sdl/sdl_backend.h"
#include "kit/win32.h"
#include "tests/window/kit_window_test.h"
#include "tests/window/scoped_env.h"
#include "tests/window/temp_folder.h"
#include "tests/window/test_media.h"
#include "tests/window/x_desktop.h"

namespace window_test {
namespace {

std::string Utf8(const char8_t* text) {
    // u8 literals are char8_t arrays in C++20; reading the same bytes as char lets them join
    // std::string.
    return reinterpret_cast<const char*>(text);
}

// A stand-in for zenity on PATH: it records its arguments and the character set of its locale,
// prints STUB_OUTPUT, and exits with STUB_STATUS (or, asked a question, with STUB_ANSWER).
constexpr const char* kStubZenity = R"(#!/bin/sh
for argument in "$@"; do printf '%s\n' "$argument"; done >> "$STUB_ARGUMENTS"
echo --- >> "$STUB_ARGUMENTS"
locale charmap > "$STUB_CHARMAP" 2>/dev/null
if [ "$1" = --question ]; then exit "${STUB_ANSWER:-0}"; fi
[ -n "$STUB_OUTPUT" ] && printf '%s\n' "$STUB_OUTPUT"
exit "${STUB_STATUS:-0}"
)";

// The kit on an SDL backend that has not opened a window, with a stub zenity first on PATH.
class DialogsTest : public ::testing::Test {
  protected:
    DialogsTest() {
        kit::ResetKitSettings();
        kit::SetLogEnabled(true);
        kit::InstallBackend(std::make_unique<kit::sdl::SdlBackend>());
        // bin and data/save are made relative to the working directory, while PATH and the record
        // files use folder_'s path. The two agree only while the working directory is that folder.
        std::filesystem::create_directories("bin");
        std::filesystem::create_directories("data/save");
        WriteBytes("bin/zenity", kStubZenity);
        // Mode 0755 makes the stub runnable; without it, PATH would find no zenity that can run.
        chmod("bin/zenity", 0755);
        path_.emplace("PATH", (folder_.path() / "bin").string() + ":" + originalPath_);
        arguments_.emplace("STUB_ARGUMENTS", (folder_.path() / "arguments.txt").string());
        charmap_.emplace("STUB_CHARMAP", (folder_.path() / "charmap.txt").string());
    }
    // The backend goes first; the ScopedEnv members then restore PATH and the stub variables as
    // the object is taken down.
    ~DialogsTest() override {
        kit::InstallBackend(nullptr);
        kit::ResetKitSettings();
    }

    // Runs the save dialog as the game sets it up; the path chosen, or nullopt when cancelled.
    std::optional<std::string> Save() { return Run(true, OFN_OVERWRITEPROMPT); }
    std::optional<std::string> Open() { return Run(false, OFN_FILEMUSTEXIST); }

    std::string Arguments() const { return ReadBytes("arguments.txt"); }
    // The character set zenity last ran under.
    std::string Charmap() const { return ReadBytes("charmap.txt"); }
    std::string Log() const { return ReadBytes("Log.txt"); }
    std::string InFolder(const std::string& name) const { return (folder_.path() / name).string(); }
    // Puts the real zenity back in place of the stand-in.
    ScopedEnv RealZenity() const { return ScopedEnv("PATH", originalPath_); }

  private:
    std::optional<std::string> Run(bool save, DWORD flags) {
        // A cancelled dialog must leave this buffer empty, as checked below.
        char file[MAX_PATH] = "";
        OPENFILENAMEA dialog{};
        dialog.lStructSize = sizeof dialog;
        // The filter list is pairs of strings ended by an empty one; only the "*.sav" pattern
        // reaches zenity, as --file-filter.
        dialog.lpstrFilter = "セーブデータ\0*.sav\0\0";
        dialog.nFilterIndex = 1;
        dialog.lpstrFile = file;
        dialog.nMaxFile = MAX_PATH;
        // Given with a backslash, yet zenity is asked for <folder>/data/save/ with slashes.
        dialog.lpstrInitialDir = "data\\save";
        dialog.lpstrTitle = save ? "セーブ" : "ロード";
        dialog.Flags = flags;
        // Added to a chosen name that has no extension: slot2 becomes slot2.sav.
        dialog.lpstrDefExt = "sav";
        const BOOL chosen = save ? GetSaveFileNameA(&dialog) : GetOpenFileNameA(&dialog);
        if (chosen == 0) {
            EXPECT_STREQ(file, "");
            return std::nullopt;
        }
        return std::string(file);
    }

    TempFolder folder_;
    // Declared after folder_ and before the ScopedEnv members, so it is read before any of them
    // changes PATH; RealZenity and the stub's own commands rely on it.
    const std::string originalPath_ = std::getenv("PATH");
    std::optional<ScopedEnv> path_;
    std::optional<ScopedEnv> arguments_;
    std::optional<ScopedEnv> charmap_;
};

TEST_F(DialogsTest, SaveChooserIsAskedForWhatTheGameWants) {
    ScopedEnv output("STUB_OUTPUT", InFolder("data/save/slot1.sav"));
    EXPECT_EQ(Save(), InFolder("data/save/slot1.sav"));
    // --save and --confirm-overwrite come from the save call and OFN_OVERWRITEPROMPT; the '---'
    // line ends this run's record.
    const std::string expected = "--file-selection\n" + Utf8(u8"--title=セーブ") +
                                 "\n--filename=" + InFolder("data/save") +
                                 "/\n--file-filter=*.sav\n--save\n--confirm-overwrite\n---\n";
    EXPECT_EQ(Arguments(), expected);
}

TEST_F(DialogsTest, NameWithoutExtensionGetsTheDefaultOne) {
    ScopedEnv output("STUB_OUTPUT", InFolder("data/save/slot2"));
    EXPECT_EQ(Save(), InFolder("data/save/slot2.sav"));
    // No slot2.sav exists, so no overwrite question is asked.
    EXPECT_EQ(Arguments().find("--question"), std::string::npos) << "nothing to overwrite";
}

TEST_F(DialogsTest, ExtensionAddedOntoAnExistingFileAsksBeforeOverwriting) {
    // The stub returns slot3, so the existing slot3.sav shows up only once the extension is added.
    // The kit then asks with a --question run of its own that names slot3.sav.
    WriteBytes("data/save/slot3.sav", "old save");
    ScopedEnv output("STUB_OUTPUT", InFolder("data/save/slot3"));
    {
        // An answer of 1 means no, so the save counts as cancelled.
        ScopedEnv answer("STUB_ANSWER", "1");
        EXPECT_EQ(Save(), std::nullopt) << "no: cancelled";
    }
    EXPECT_NE(Arguments().find("--question"), std::string::npos);
    EXPECT_NE(Arguments().find("slot3.sav"), std::string::npos);
    ScopedEnv answer("STUB_ANSWER", "0");
    EXPECT_EQ(Save(), InFolder("data/save/slot3.sav")) << "yes: overwritten";
}

TEST_F(DialogsTest, OpenChooserGivesAnExistingFile) {
    WriteBytes("data/save/slot4.sav", "a save");
    {
        ScopedEnv output("STUB_OUTPUT", InFolder("data/save/slot4.sav"));
        EXPECT_EQ(Open(), InFolder("data/save/slot4.sav"));
    }
    EXPECT_NE(Arguments().find(Utf8(u8"--title=ロード")), std::string::npos);
    EXPECT_EQ(Arguments().find("--save"), std::string::npos);

    ScopedEnv output("STUB_OUTPUT", InFolder("data/save/gone.sav"));
    // With OFN_FILEMUSTEXIST, a chosen file that does not exist counts as a cancel, and its name
    // goes to the log.
    EXPECT_EQ(Open(), std::nullopt);
    EXPECT_NE(Log().find("gone.sav"), std::string::npos) << Log();
}

TEST_F(DialogsTest, CancelIsQuietButFailuresAreLogged) {
    {
        ScopedEnv status("STUB_STATUS", "1");
        EXPECT_EQ(Save(), std::nullopt);
        // Status 1 is the user's cancel; any other status, such as 5 below, is a failure that gets
        // a log line.
        EXPECT_EQ(Log(), "") << "the user's own cancel";
    }
    ScopedEnv status("STUB_STATUS", "5");
    EXPECT_EQ(Save(), std::nullopt);
    EXPECT_NE(Log().find("status 5"), std::string::npos) << Log();
}

TEST_F(DialogsTest, ZenityRunsUnderAUtf8LocaleWhateverOurs) {
    struct Case {
        const char* what;
        std::optional<std::string> lang;
        std::optional<std::string> lcAll;
        std::optional<std::string> lcCtype;
    };
    // Whatever LANG, LC_ALL and LC_CTYPE hold, zenity must see UTF-8. The cases include an LC_ALL
    // that overrides a UTF-8 LANG and a locale the machine lacks.
    const Case cases[] = {
        {"no locale at all", std::nullopt, std::nullopt, std::nullopt},
        {"the C locale", "C", std::nullopt, std::nullopt},
        {"a UTF-8 locale this machine lacks", "xx_NOWHERE.UTF-8", std::nullopt, std::nullopt},
        {"LC_ALL over a UTF-8 LANG", "C.UTF-8", "POSIX", std::nullopt},
        {"one category not UTF-8", "C.UTF-8", std::nullopt, "C"},
        {"a UTF-8 locale", "C.UTF-8", std::nullopt, std::nullopt},
    };
    ScopedEnv output("STUB_OUTPUT", InFolder("data/save/slot1.sav"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScopedEnv lang("LANG", c.lang);
        ScopedEnv lcAll("LC_ALL", c.lcAll);
        ScopedEnv lcCtype("LC_CTYPE", c.lcCtype);
        // Removed so that a charmap left by an earlier case cannot pass this one.
        std::filesystem::remove("charmap.txt");
        EXPECT_EQ(Save(), InFolder("data/save/slot1.sav"));
        EXPECT_EQ(Charmap(), "UTF-8\n");
    }
}

TEST_F(DialogsTest, NoZenityCountsAsCancelledWithALogLine) {
    std::filesystem::create_directories("empty");
    // Only an empty folder is on PATH, so no zenity can be found.
    ScopedEnv path("PATH", InFolder("empty"));
    EXPECT_EQ(Save(), std::nullopt);
    EXPECT_NE(Log().find("zenity"), std::string::npos) << Log();
}

TEST_F(DialogsTest, NoDisplayCountsAsCancelledWithALogLine) {
    // With neither display variable set, no chooser can be shown, so opening counts as cancelled.
    ScopedEnv display("DISPLAY", std::nullopt);
    ScopedEnv wayland("WAYLAND_DISPLAY", std::nullopt);
    ScopedEnv output("STUB_OUTPUT", InFolder("data/save/slot1.sav"));
    EXPECT_EQ(Open(), std::nullopt);
    EXPECT_NE(Log().find("no display"), std::string::npos) << Log();
}

// Answers the real chooser from outside: types a name and presses Return, or presses Escape.
void AnswerChooser(const std::string& title, const std::vector<std::string>& keys) {
    std::vector<WindowId> windows;
    // Up to 100 tries 100 ms apart, about 10 s, for a visible window whose name is exactly the
    // title; the anchors keep a longer name from matching.
    for (int tries = 0; tries < 100 && windows.empty(); ++tries) {
        usleep(100'000);
        windows = VisibleWindowsNamed("^" + title + "$");
    }
    ASSERT_FALSE(windows.empty()) << "no chooser titled " << title;
    // A chooser just mapped may not take the focus yet.
    usleep(500'000);
    Xdotool({"windowfocus", std::to_string(windows.front())});
    usleep(300'000);
    for (const std::string& key : keys) {
        if (key == "Return" || key == "Escape") {
            Xdotool({"key", key});
        } else {
            // Names are typed with 20 ms between keys, while Return and Escape are sent as key
            // presses.
            Xdotool({"type", "--delay", "20", key});
        }
        // The name entry's completion takes a moment; a Return too soon is lost.
        usleep(500'000);
    }
}

// How long any dialog may stay open after it is asked to close.
constexpr auto kDialogLimit = std::chrono::seconds(30);

// A dialog still open cannot be joined, so the test program could not end: it ends here, with
// the reason, well before ctest's limit would end it without one. The reason goes to standard
// output, as the test may be capturing standard error.
[[noreturn]] void EndWithDialogOpen(const std::string& dialog) {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::printf(
        "%s.%s: FAILED: %s is still open after %lld s, though asked to close; ending the "
        "test program\n",
        test->test_suite_name(), test->name(), dialog.c_str(),
        static_cast<long long>(kDialogLimit.count()));
    std::fflush(stdout);
    // _Exit skips destructors, including the future's, which would wait for the dialog's thread.
    std::_Exit(EXIT_FAILURE);
}

// The answer of a dialog running on its own thread, asking the windows that show it to close
// until it comes.
template <typename Answer>
Answer CloseUntilAnswered(std::future<Answer>& answer, const std::string& dialog,
                          const std::function<std::vector<WindowId>()>& windows) {
    const auto deadline = std::chrono::steady_clock::now() + kDialogLimit;
    // Every 250 ms without an answer, each window the callback lists is asked to close; past the
    // deadline the program ends.
    while (answer.wait_for(std::chrono::milliseconds(250)) != std::future_status::ready) {
        if (std::chrono::steady_clock::now() > deadline) {
            EndWithDialogOpen(dialog);
        }
        for (const WindowId window : windows()) {
            RequestClose(window);
        }
    }
    return answer.get();
}

// The dialog's result; a chooser the answer missed is closed so that the test cannot hang.
std::optional<std::string> Finish(std::future<std::optional<std::string>>& dialog) {
    // The keys sent normally end the chooser well within 10 s; only after that is it forced
    // closed.
    if (dialog.wait_for(std::chrono::seconds(10)) == std::future_status::ready) {
        return dialog.get();
    }
    ADD_FAILURE() << "the chooser is still open";
    // Windows are found by class because the chooser's title differs between save and open.
    return CloseUntilAnswered(dialog, "the chooser",
                              [] { return VisibleWindowsOfClass("^zenity$"); });
}

TEST_F(DialogsTest, RealChooserTakesATypedName) {
    const ScopedEnv path = RealZenity();
    // The dialog blocks, so it runs on another thread while this one answers it.
    auto dialog = std::async(std::launch::async, [this] { return Save(); });
    AnswerChooser(Utf8(u8"セーブ"), {"realsave", "Return"});
    // The typed name gains the default extension inside data/save.
    EXPECT_EQ(Finish(dialog), InFolder("data/save/realsave.sav")) << Log();
}

TEST_F(DialogsTest, RealChooserClosedWithEscapeIsCancelled) {
    const ScopedEnv path = RealZenity();
    auto dialog = std::async(std::launch::async, [this] { return Open(); });
    AnswerChooser(Utf8(u8"ロード"), {"Escape"});
    EXPECT_EQ(Finish(dialog), std::nullopt);
    // Escape is the user's own cancel, so nothing is logged.
    EXPECT_EQ(Log(), "");
}

constexpr const char* kClosingText = "お疲れ様でした。楽しんでいただけたら幸いです。";

TEST_F(DialogsTest, MessageBoxIsZenitysInfoBoxTitledAsTheWindow) {
    // A started kit has a window, and its caption, kTestCaption, becomes the box's title because
    // the box is given an empty caption.
    ASSERT_EQ(StartKit(), 0) << Log();
    const std::string started = Log();
    ScopedEnv lang("LANG", std::nullopt);
    EXPECT_EQ(MessageBoxA(nullptr, kClosingText, "", MB_OK), IDOK);
    // --no-markup keeps the text from being read as markup.
    const std::string expected =
        "--info\n--no-markup\n--title=" + std::string(kTestCaption) +
        "\n--text=" + Utf8(u8"お疲れ様でした。楽しんでいただけたら幸いです。") + "\n---\n";
    EXPECT_EQ(Arguments(), expected);
    EXPECT_EQ(Charmap(), "UTF-8\n");
    // Only the lines written while starting the kit may be in the log; the box adds none.
    EXPECT_EQ(Log(), started) << "nothing to say when zenity showed it";
}

TEST_F(DialogsTest, MessageBoxClosedByItsWindowIsClosedToo) {
    // Status 1 here is the box closed through its window: the call still returns IDOK, with
    // nothing printed or logged.
    ScopedEnv status("STUB_STATUS", "1");
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(MessageBoxA(nullptr, "読み込み失敗", "", MB_OK), IDOK);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_NE(Arguments().find(Utf8(u8"--text=読み込み失敗")), std::string::npos);
    EXPECT_EQ(Log(), "");
}

TEST_F(DialogsTest, MessageBoxWithoutZenityFallsBackAndSaysSo) {
    std::filesystem::create_directories("empty");
    ScopedEnv path("PATH", InFolder("empty"));
    ::testing::internal::CaptureStderr();
    // The box may wait for a user, so it runs on its own thread while this one closes any window
    // it shows.
    auto box = std::async(std::launch::async, [] {
        const int answer = MessageBoxA(nullptr, "remove failure", "remove failure title", MB_OK);
        // SDL frees the error message it keeps for each thread only for threads it started.
        SDL_TLSCleanup();
        return answer;
    });
    // Where SDL's own box can be shown it waits for the user: close it as one would.
    EXPECT_EQ(CloseUntilAnswered(box, "SDL's box",
                                 [] { return VisibleWindowsNamed("^remove failure title$"); }),
              IDOK);
    const std::string printed = ::testing::internal::GetCapturedStderr();
    const std::string log = Log();
    EXPECT_NE(log.find("zenity"), std::string::npos) << log;
    // The log says which fallback was used: SDL's box where it could be shown, otherwise the text
    // on standard error, which only the second leaves to find.
    if (log.find("shown by SDL instead") == std::string::npos) {
        EXPECT_NE(log.find("written to standard error"), std::string::npos) << log;
        EXPECT_NE(printed.find("remove failure"), std::string::npos) << printed;
    }
}

TEST_F(DialogsTest, RealMessageBoxWaitsUntilThePlayerClosesIt) {
    const ScopedEnv path = RealZenity();
    auto box = std::async(std::launch::async,
                          [] { return MessageBoxA(nullptr, kClosingText, "QuenmoorBox", MB_OK); });
    std::vector<WindowId> windows;
    for (int tries = 0; tries < 100 && windows.empty(); ++tries) {
        usleep(100'000);
        windows = VisibleWindowsNamed("^QuenmoorBox$");
    }
    EXPECT_FALSE(windows.empty()) << "no box titled QuenmoorBox";
    // Still no answer after 500 ms shows the box waits for the player.
    EXPECT_EQ(box.wait_for(std::chrono::milliseconds(500)), std::future_status::timeout)
        << "the box did not wait for the player";
    // Return answers the box as a player would; CloseUntilAnswered closes the window if that key
    // was lost.
    AnswerChooser("QuenmoorBox", {"Return"});
    EXPECT_EQ(
        CloseUntilAnswered(box, "the box", [] { return VisibleWindowsNamed("^QuenmoorBox$"); }),
        IDOK);
    EXPECT_EQ(Log(), "") << "zenity showed it";
}

TEST_F(DialogsTest, MessageBoxWithoutADisplayWritesToStandardError) {
    ScopedEnv display("DISPLAY", std::nullopt);
    ScopedEnv wayland("WAYLAND_DISPLAY", std::nullopt);
    ::testing::internal::CaptureStderr();
    const int answer = MessageBoxA(nullptr, "読み込み失敗", "", MB_OK);
    const std::string printed = ::testing::internal::GetCapturedStderr();
    // Without a display, the box writes its text to standard error and still returns IDOK.
    EXPECT_EQ(answer, IDOK);
    EXPECT_NE(printed.find(Utf8(u8"読み込み失敗")), std::string::npos) << printed;
}

}  // namespace
}  // namespace window_test
