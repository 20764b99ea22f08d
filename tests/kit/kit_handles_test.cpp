// The same kit calls on the fake backend and on the SDL backend (dummy video and audio drivers)
// give the same answers: handles in a range per kind, none of them 0, and a handle of one kind
// refused by the calls of another.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kit/backend.h"
#include "kit/fake/fake_backend.h"
#include "kit/kit.h"
#include "kit/sdl/sdl_backend.h"
#include "kit/win32.h"
#include "tests/support/fake_kit.h"

namespace {

// Picks which backend RunScript installs before starting the kit.
enum class BackendKind { Fake, Sdl };

// The data files of the script are named from this folder with forward slashes; QUENMOOR_HOME_DIR
// comes from the build.
const std::string kData = std::string(QUENMOOR_HOME_DIR) + "/data/";

// The handles the script has been given so far.
struct Handles {
    // Each field stays -1 until its load step runs, then holds whatever that load returned, so
    // later steps pass on the kit's own answer.
    int image = -1;
    int secondImage = -1;
    int sound = -1;
    int clone = -1;
    int font = -1;
};

// `what` labels the answer when the backends disagree; `call` returns the kit's int answer and may
// record a handle in the Handles it is given.
struct KitCall {
    const char* what;
    std::function<int(Handles&)> call;
};

// Every call of the table, in order; each answer is compared between the backends.
std::vector<KitCall> Script() {
    // Order matters: later steps read handles that earlier loads stored, and the last two steps
    // ask about a clone and an image after their source sound and the image were deleted.
    return {
        {"load an image",
         [](Handles& h) { return h.image = LoadImageFile((kData + "graph/G001.jpg").c_str(), 0); }},
        {"load a second image",
         [](Handles& h) {
             // Being the second image loaded, it is expected one past the first in the image
             // range.
             return h.secondImage = LoadImageFile((kData + "graph/bar.png").c_str(), 0);
         }},
        {"load a missing image", [](Handles&) { return LoadImageFile("no such.png", 0); }},
        {"load a sound",
         [](Handles& h) {
             return h.sound = LoadSoundFile((kData + "sound/S002.ogg").c_str(), 3, -1);
         }},
        {"load a missing sound", [](Handles&) { return LoadSoundFile("no such.ogg", 3, -1); }},
        {"register the font file",
         [](Handles&) {
             // The font file is registered before CreateFontToHandle, which is given an empty
             // name; only the answers are compared between backends.
             return AddFontResourceExA((kData + "font/ipaexm.ttf").c_str(), FR_PRIVATE, nullptr);
         }},
        {"make a font",
         [](Handles& h) { return h.font = CreateFontToHandle("", 14, -1, 2, -1, -1, 0, -1); }},
        {"draw image 0", [](Handles&) { return DrawImageAt(0, 0, 0, 1); }},
        {"draw the image", [](Handles& h) { return DrawImageAt(0, 0, h.image, 1); }},
        {"draw the second image stretched",
         [](Handles& h) { return DrawImageStretched(0, 0, 10, 10, h.secondImage, 1); }},
        {"draw the sound as an image", [](Handles& h) { return DrawImageAt(0, 0, h.sound, 1); }},
        {"draw the font as an image",
         [](Handles& h) { return DrawImageRotoZoom(50, 50, 1.0, 0.0, h.font, 1, 0); }},
        {"draw text with the font",
         [](Handles& h) { return DrawTextWithFont(0, 0, "a", 0, h.font, 0, 0); }},
        {"draw text with font 0", [](Handles&) { return DrawTextWithFont(0, 0, "a", 0, 0, 0, 0); }},
        {"draw text with the image",
         [](Handles& h) { return DrawTextWithFont(0, 0, "a", 0, h.image, 0, 0); }},
        {"measure text with the sound",
         [](Handles& h) { return MeasureFormattedText(h.sound, "a"); }},
        {"start sound 0", [](Handles&) { return StartSound(0, kPlayBackground, 1); }},
        {"start the image as a sound",
         [](Handles& h) { return StartSound(h.image, kPlayBackground, 1); }},
        {"start the font as a sound",
         [](Handles& h) { return StartSound(h.font, kPlayBackground, 1); }},
        {"start the sound", [](Handles& h) { return StartSound(h.sound, kPlayLoop, 1); }},
        {"is sound 0 playing", [](Handles&) { return IsSoundPlaying(0); }},
        {"is the image playing", [](Handles& h) { return IsSoundPlaying(h.image); }},
        {"is the sound playing", [](Handles& h) { return IsSoundPlaying(h.sound); }},
        {"clone the image", [](Handles& h) { return CloneSound(h.image, 3); }},
        {"clone the sound", [](Handles& h) { return h.clone = CloneSound(h.sound, 3); }},
        {"set the image's level", [](Handles& h) { return SetSoundLevel(100, h.image); }},
        {"set the clone's loop start", [](Handles& h) { return SetSoundLoopStart(10, h.clone); }},
        {"halt sound 0", [](Handles&) { return HaltSound(0); }},
        {"halt the sound", [](Handles& h) { return HaltSound(h.sound); }},
        {"delete the image", [](Handles& h) { return DeleteKitHandle(h.image, 0); }},
        {"delete the font", [](Handles& h) { return DeleteKitHandle(h.font, 0); }},
        {"delete handle 0", [](Handles&) { return DeleteKitHandle(0, 0); }},
        {"delete the sound", [](Handles& h) { return DeleteKitHandle(h.sound, 0); }},
        {"delete the sound again", [](Handles& h) { return DeleteKitHandle(h.sound, 0); }},
        {"the clone plays on", [](Handles& h) { return SetSoundLevel(100, h.clone); }},
        {"the image is still drawn", [](Handles& h) { return DrawImageAt(0, 0, h.image, 1); }},
    };
}

struct ScriptRun {
    std::vector<int> answers;
    Handles handles;
};

// The answers of the script on a started backend of the kind.
ScriptRun RunScript(BackendKind kind) {
    // Each run installs a new backend object, so the two runs of one test do not share one
    // backend.
    if (kind == BackendKind::Fake) {
        kit::InstallBackend(std::make_unique<kit::FakeBackend>());
    } else {
        // The SDL backend is built without an audio device; the fixture has also set the dummy
        // video and audio drivers.
        kit::sdl::SdlBackend::Options options;
        options.useAudioDevice = false;
        kit::InstallBackend(std::make_unique<kit::sdl::SdlBackend>(options));
    }
    // Settings are reset before this run sets the window mode, screen mode and title.
    kit::ResetKitSettings();
    ChangeWindowMode(1);
    ConfigureScreenMode(800, 600, 32, 60);
    // Adding the process id gives each test process its own window title.
    const std::string title = "QuenmoorHandles" + std::to_string(getpid());
    SetWindowTitle(title.c_str());
    ScriptRun run;
    // A nonzero answer means the kit did not start; the run comes back with no answers, and the
    // size checks of the comparing test then fail.
    if (StartupKit() != 0) {
        ADD_FAILURE() << "the kit did not start";
        return run;
    }
    for (const KitCall& call : Script()) {
        run.answers.push_back(call.call(run.handles));
    }
    // Shutting down and then installing no backend leaves nothing behind for the next run.
    ShutdownKit();
    kit::InstallBackend(nullptr);
    return run;
}

// The constructor runs before any test body, so both drivers are set before either run starts SDL;
// the third argument to setenv overwrites values already set.
class KitHandlesTest : public FakeKitTest {
  protected:
    KitHandlesTest() {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
};

TEST_F(KitHandlesTest, BothBackendsAnswerTheSameCallsAlike) {
    // Fake first, then SDL; each run starts and stops its own kit.
    const std::vector<int> fake = RunScript(BackendKind::Fake).answers;
    const std::vector<int> sdl = RunScript(BackendKind::Sdl).answers;
    // Built again only for its labels, in the same order the runs used.
    const std::vector<KitCall> script = Script();
    // Both sizes are asserted first so that the loop below indexes within each vector.
    ASSERT_EQ(fake.size(), script.size());
    ASSERT_EQ(sdl.size(), script.size());
    for (std::size_t i = 0; i < script.size(); ++i) {
        EXPECT_EQ(sdl[i], fake[i]) << script[i].what;
    }
}

// Only the SDL run is checked. The first image, font and sound each take the first handle of their
// own range, and the second image and the clone take the next one.
TEST_F(KitHandlesTest, HandlesOfEachKindLieInTheirOwnRangeAndNoneIsZero) {
    const Handles handles = RunScript(BackendKind::Sdl).handles;
    EXPECT_EQ(handles.image, kit::kImageHandles.first);
    EXPECT_EQ(handles.secondImage, kit::kImageHandles.first + 1);
    EXPECT_EQ(handles.font, kit::kFontHandles.first);
    EXPECT_EQ(handles.sound, kit::kSoundHandles.first);
    EXPECT_EQ(handles.clone, kit::kSoundHandles.first + 1);
}

}  // namespace
