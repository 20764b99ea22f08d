/*
 * Plays the game from a list of named steps, each a function that the player runs once per frame
 * from the fake backend's pump until it returns true. PlayOn hooks OnFrame to the pump, so every
 * frame first logs changes and then either releases a pending press, waits out settle frames, or
 * tries the current step. A click is a press in one frame and a release in the next, followed by
 * kSettleFrames frames of waiting. Idle is true only with no click pending and no window
 * animating, and most steps act only then. A step that does not finish within kFramesPerStep tried
 * frames marks the player stuck and closes the game window.
 */
#include "tests/e2e/scripted_player.h"

#include "engine/general_information.h"
#include "kit/fake/fake_backend.h"
#include "kit/kit.h"
#include "model/player_mng.h"
#include "model/source.h"
#include "model/source_list.h"
#include "screens/objects/category_object.h"
#include "screens/objects/day_progress_object.h"
#include "screens/objects/save_object.h"
#include "screens/objects/yes_object.h"
#include "screens/position.h"
#include "screens/scenes/main_scene.h"
#include "screens/scenes/scene_mng.h"
#include "screens/windows/check_yes_no_window.h"
#include "screens/windows/conversation_window.h"
#include "screens/windows/main_window.h"
#include "screens/windows/select_config_window.h"
#include "screens/windows/source_window.h"
#include "screens/windows/story_window.h"
#include "screens/windows/window_list.h"
#include "text/via_string.h"

namespace {

// Frames after a release before the next step looks: the click's effects run in the release
// frame and the windows they open are first drawn in the frame after.
constexpr int kSettleFrames = 2;

// Steps run from OnFrame only after it has checked that the window list exists, so this
// dereference happens there with a list present.
WindowList& Windows() {
    return *GeneralInformation::windowList;
}

// Screen x of the object's middle is the window's x, plus the object's x inside the window, plus
// half its width: 100 + 20 + 80/2 gives 160.
int MiddleX(const Window& window, const Object& object) {
    return static_cast<int>(window.x) + static_cast<int>(object.position->x) +
           static_cast<int>(object.size->x / 2);
}

int MiddleY(const Window& window, const Object& object) {
    return static_cast<int>(window.y) + static_cast<int>(object.position->y) +
           static_cast<int>(object.size->y / 2);
}

// The first object of the window of type T that passes the test (any, without one), or null.
template <typename T>
T* Find(const Window* window, const std::function<bool(T&)>& test = {}) {
    // A null window gives null, so steps can pass the window of a slot that is not open and simply
    // wait.
    if (window == nullptr) {
        return nullptr;
    }
    for (const Vosh::sp<Object>& object : window->objects) {
        if (T* found = dynamic_cast<T*>(object.Get());
            found != nullptr && (!test || test(*found))) {
            return found;
        }
    }
    return nullptr;
}

// The source window and the icon bar are not checked here; steps that need the source window
// closed test it themselves.
bool InMainSceneAlone() {
    const WindowList& list = Windows();
    return list.mainWindow && !list.conversationWindow && !list.checkYesNoWindow &&
           !list.storyWindow;
}

// An unknown id gives an empty name, which ClickCategoryOf then looks for like any other label.
std::string CategoryOf(std::int32_t sourceId) {
    const Vosh::sp<Source> source = GeneralInformation::sourceList->GetSource(sourceId);
    return source ? source->category : std::string();
}

}  // namespace

// Clears the pending press, settle count and frame count but not the step index. The pump callback
// holds this, so the player must outlive the run.
void ScriptedPlayer::PlayOn(kit::FakeBackend& fake) {
    fake_ = &fake;
    releaseIn_ = 0;
    settle_ = 0;
    framesInStep_ = 0;
    log_.Watch(fake);
    fake.OnPump([this] { OnFrame(); });
}

void ScriptedPlayer::Add(std::string name, Step step) {
    steps_.emplace_back(std::move(name), std::move(step));
}

// False while a press or settle is pending, before the window list exists, or while any window in
// the draw order is animating.
bool ScriptedPlayer::Idle() const {
    if (releaseIn_ > 0 || settle_ > 0 || GeneralInformation::windowList == nullptr) {
        return false;
    }
    for (const Vosh::sp<Window>& window : Windows().drawOrder) {
        if (window->animating) {
            return false;
        }
    }
    return true;
}

void ScriptedPlayer::OnFrame() {
    if (GeneralInformation::windowList == nullptr) {
        return;
    }
    // Logging comes before acting, so changes from earlier frames are written before the note of
    // this frame's click.
    log_.Observe();
    // The release frame: for a press at frame N, the buttons go up at N+1, settle runs through
    // N+3, and the step is tried again at N+4.
    if (releaseIn_ > 0) {
        fake_->SetMouseButtons(0);
        releaseIn_ = 0;
        settle_ = kSettleFrames;
        return;
    }
    if (settle_ > 0) {
        --settle_;
        return;
    }
    if (finished() || !stuckAt_.empty()) {
        return;
    }
    // Only frames in which the step is tried count, since settle frames return earlier. The count
    // resets only when a step completes, so a step that clicks many times, like reading a
    // conversation, spends a single budget.
    if (++framesInStep_ > kFramesPerStep) {
        stuckAt_ = steps_[next_].first;
        log_.Note("stuck at: " + stuckAt_);
        CloseGameWindow();
        return;
    }
    if (steps_[next_].second(*this)) {
        ++next_;
        framesInStep_ = 0;
    }
}

// The action is noted before the mouse moves, and the release is left to OnFrame's next frame.
void ScriptedPlayer::Press(int x, int y, int buttons, const std::string& what) {
    log_.Note(what);
    fake_->SetMousePosition(x, y);
    fake_->SetMouseButtons(buttons);
    releaseIn_ = 1;
}

void ScriptedPlayer::Click(const Window& window, const Object& object, const std::string& what) {
    Press(MiddleX(window, object), MiddleY(window, object), kMouseLeft, what);
}

void ScriptedPlayer::ClickAt(int x, int y, const std::string& what) {
    Press(x, y, kMouseLeft, what);
}

void ScriptedPlayer::RightClickAt(int x, int y, const std::string& what) {
    Press(x, y, kMouseRight, what);
}

// A wheel notch needs no release, so it goes straight to settling; -1 turns one notch down.
void ScriptedPlayer::WheelDownAt(int x, int y, const std::string& what) {
    log_.Note(what);
    fake_->SetMousePosition(x, y);
    fake_->QueueWheel(-1);
    settle_ = kSettleFrames;
}

void ScriptedPlayer::CloseGameWindow() {
    log_.Note("close the game window");
    fake_->CloseWindow();
}

// Clicks while the conversation window is there; waits for it when it has not opened yet.
ScriptedPlayer::Step ScriptedPlayer::ReadConversation() {
    // opened belongs to this step instance. The step waits while the window has not appeared yet
    // and completes only once it has been seen and has then closed, clicking at most once per
    // settle cycle in between.
    return [opened = false](ScriptedPlayer& player) mutable {
        const Vosh::sp<ConversationWindow> window = Windows().conversationWindow;
        if (!window) {
            return opened;
        }
        opened = true;
        if (player.Idle()) {
            player.ClickAt(400, 300, "click the conversation");
        }
        return false;
    };
}

// Completes when the current scene is the main scene, clicking the story window whenever the
// player is idle.
ScriptedPlayer::Step ScriptedPlayer::ReadStoryUntilMainScene() {
    return [](ScriptedPlayer& player) {
        const SceneMng& scenes = *GeneralInformation::sceneMng;
        if (dynamic_cast<MainScene*>(scenes.currentScene.Get()) != nullptr) {
            return true;
        }
        if (Windows().storyWindow && player.Idle()) {
            player.ClickAt(400, 300, "click the story");
        }
        return false;
    };
}

// The last story: clicks until the message box ends the game, so it never completes.
ScriptedPlayer::Step ScriptedPlayer::ReadStoryToTheEnd() {
    // Clicks only while the story window holds objects; the run itself ends through the closing
    // message box.
    return [](ScriptedPlayer& player) {
        const Vosh::sp<StoryWindow> story = Windows().storyWindow;
        if (story && !story->objects.empty() && player.Idle()) {
            player.ClickAt(400, 300, "click the story");
        }
        return false;
    };
}

// Matches the category object's text with the category recorded for the source.
ScriptedPlayer::Step ScriptedPlayer::ClickCategoryOf(std::int32_t sourceId) {
    return [sourceId](ScriptedPlayer& player) {
        if (!InMainSceneAlone() || !player.Idle()) {
            return false;
        }
        const std::string category = CategoryOf(sourceId);
        const MainWindow* window = Windows().mainWindow.Get();
        CategoryObject* object = Find<CategoryObject>(
            window, [&](CategoryObject& found) { return found.text->text == category; });
        if (object == nullptr) {
            return false;
        }
        player.Click(*window, *object, "click category " + GameLog::Readable(category));
        return true;
    };
}

// Used while a source window is open. When the source's row is already listed, the step completes
// without a click; otherwise it runs a ClickCategoryOf step kept inside this one.
ScriptedPlayer::Step ScriptedPlayer::ClickCategoryOfUnlisted(std::int32_t sourceId) {
    return [sourceId, clickCategory = ClickCategoryOf(sourceId)](ScriptedPlayer& player) {
        const SourceWindow* window = Windows().sourceWindow.Get();
        if (window == nullptr || !player.Idle()) {
            return false;
        }
        const bool listed = Find<Object>(window, [&](Object& found) {
                                const Vosh::sp<Source> source = found.GetSource();
                                return source && source->id == sourceId;
                            }) != nullptr;
        return listed || clickCategory(player);
    };
}

// Turns the wheel over the source window until the row is on the page, then clicks it.
ScriptedPlayer::Step ScriptedPlayer::ClickSource(std::int32_t sourceId) {
    // A row with a negative position is taken as off the page. A wheel notch 10 pixels inside the
    // window's corner scrolls it, and the step looks again after settling.
    return [sourceId](ScriptedPlayer& player) {
        const SourceWindow* window = Windows().sourceWindow.Get();
        if (window == nullptr || !player.Idle()) {
            return false;
        }
        Object* row = Find<Object>(window, [&](Object& found) {
            const Vosh::sp<Source> source = found.GetSource();
            return source && source->id == sourceId;
        });
        if (row == nullptr) {
            return false;
        }
        if (row->position->x < 0 || row->position->y < 0) {
            player.WheelDownAt(static_cast<int>(window->x) + 10, static_cast<int>(window->y) + 10,
                               "wheel down over the source window");
            return false;
        }
        player.Click(*window, *row,
                     "click source " + std::to_string(sourceId) + " " +
                         GameLog::Readable(row->GetSource()->title));
        return true;
    };
}

// Waits until the question window holds a YES object and the player is idle.
ScriptedPlayer::Step ScriptedPlayer::AnswerYes() {
    return [](ScriptedPlayer& player) {
        const CheckYesNoWindow* window = Windows().checkYesNoWindow.Get();
        YesObject* yes = Find<YesObject>(window);
        if (yes == nullptr || !player.Idle()) {
            return false;
        }
        player.Click(*window, *yes, "click YES");
        return true;
    };
}

// Unlike the category steps, this one also waits for the source window to close.
ScriptedPlayer::Step ScriptedPlayer::ClickDayCommand() {
    return [](ScriptedPlayer& player) {
        if (!InMainSceneAlone() || Windows().sourceWindow || !player.Idle()) {
            return false;
        }
        const MainWindow* window = Windows().mainWindow.Get();
        DayProgressObject* command = Find<DayProgressObject>(window);
        if (command == nullptr) {
            return false;
        }
        player.Click(*window, *command,
                     "click day command " + GameLog::Readable(command->text->text));
        return true;
    };
}

// Waits while a conversation, such as the remark on a repeated pair, is open, then right clicks 5
// pixels inside the window's top-left corner.
ScriptedPlayer::Step ScriptedPlayer::RightClickSourceWindow() {
    return [](ScriptedPlayer& player) {
        const SourceWindow* window = Windows().sourceWindow.Get();
        if (window == nullptr || Windows().conversationWindow || !player.Idle()) {
            return false;
        }
        player.RightClickAt(static_cast<int>(window->x) + 5, static_cast<int>(window->y) + 5,
                            "right click the source window");
        return true;
    };
}

// Completes without acting once only the main window is left and the player is idle.
ScriptedPlayer::Step ScriptedPlayer::WaitForMainWindowAlone() {
    return [](ScriptedPlayer& player) {
        return InMainSceneAlone() && !Windows().sourceWindow && player.Idle();
    };
}

// Clicks the icon bar's SaveObject, only while the main window stands alone.
ScriptedPlayer::Step ScriptedPlayer::ClickSaveIcon() {
    return [](ScriptedPlayer& player) {
        const SelectConfigWindow* bar = Windows().selectConfigWindow.Get();
        SaveObject* icon = Find<SaveObject>(bar);
        if (icon == nullptr || !InMainSceneAlone() || !player.Idle()) {
            return false;
        }
        player.Click(*bar, *icon, "click the save icon");
        return true;
    };
}
