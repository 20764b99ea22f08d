/*
 * Turns the running game's global state into lines of text by comparing it, on each Observe call,
 * with copies kept from the call before. Watch resets every copy and counter, so the first Observe
 * reports the current scene, open windows, day and points, and occurred events as new. Observe
 * then walks scene, windows, player, events, sounds and dialogs in that fixed order, so the lines
 * of one frame always come in that order. Sounds, message boxes and file dialogs are read from the
 * fake backend's call lists through indexes that only move forward. Note folds equal consecutive
 * lines into one counted entry, and lines() spells the count out.
 */
#include "tests/e2e/game_log.h"

#include <optional>

#include "engine/general_information.h"
#include "kit/encoding.h"
#include "kit/fake/fake_backend.h"
#include "model/event_list.h"
#include "model/player_mng.h"
#include "model/source.h"
#include "model/thinking_source.h"
#include "screens/objects/conversation_object.h"
#include "screens/scenes/ending_scene.h"
#include "screens/scenes/main_scene.h"
#include "screens/scenes/opening_scene.h"
#include "screens/scenes/scene_mng.h"
#include "screens/windows/check_yes_no_window.h"
#include "screens/windows/config_window.h"
#include "screens/windows/conversation_window.h"
#include "screens/windows/help_window.h"
#include "screens/windows/main_window.h"
#include "screens/windows/select_config_window.h"
#include "screens/windows/source_window.h"
#include "screens/windows/story_window.h"
#include "screens/windows/window_list.h"
#include "text/via_string.h"

namespace {

// Names the scene by its dynamic type; any other type, or a null scene, gives "unknown".
std::string SceneName(Scene* scene) {
    if (dynamic_cast<OpeningScene*>(scene) != nullptr) {
        return "opening";
    }
    if (dynamic_cast<MainScene*>(scene) != nullptr) {
        return "main";
    }
    if (dynamic_cast<EndingScene*>(scene) != nullptr) {
        return "ending";
    }
    return "unknown";
}

// Every one of the eight slots is present and holds null when its window is closed, so a closing
// shows up as a slot going from a window to null. With no window list the map is empty.
std::map<std::string, Window*> OpenWindows() {
    std::map<std::string, Window*> open;
    const WindowList* list = GeneralInformation::windowList;
    if (list == nullptr) {
        return open;
    }

    // The keys are the words that appear in the log, as in "open question" or "close icon bar".
    open["main window"] = list->mainWindow.Get();
    open["conversation window"] = list->conversationWindow.Get();
    open["source window"] = list->sourceWindow.Get();
    open["question"] = list->checkYesNoWindow.Get();
    open["story window"] = list->storyWindow.Get();
    open["icon bar"] = list->selectConfigWindow.Get();
    open["settings window"] = list->configWindow.Get();
    open["help window"] = list->helpWindow.Get();
    return open;
}

int CountLines(Window* window) {
    int count = 0;
    for (const Vosh::sp<Object>& object : window->objects) {
        if (dynamic_cast<ConversationObject*>(object.Get()) != nullptr) {
            ++count;
        }
    }
    return count;
}

// Keeps the text after the last slash or backslash, so "data/se/click.wav" gives "click.wav"; a
// path with neither comes back whole.
std::string BaseName(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

// Resets every comparison copy for the new run but keeps lines_, so two runs can share one record.
// points_ starts at -1 so that even day 0 with 0 points differs and gives a first "day" line.
void GameLog::Watch(kit::FakeBackend& fake) {
    fake_ = &fake;
    soundCalls_ = 0;
    messageBoxes_ = 0;
    fileDialogs_ = 0;
    scene_ = nullptr;
    windows_.clear();
    listed_.clear();
    day_ = 0;
    points_ = -1;
    history_ = 0;
    owned_.clear();
    occurred_.clear();
}

// A text that does not convert gives a fixed placeholder instead of failing.
std::string GameLog::Readable(const std::string& sjis) {
    const std::optional<std::string> utf8 = kit::SjisToUtf8(sjis);
    return utf8 ? *utf8 : "<not Shift-JIS>";
}

// Compares only with the last entry: A, A, B, A gives "A" counted twice, then "B", then "A".
void GameLog::Note(const std::string& line) {
    if (!lines_.empty() && lines_.back().first == line) {
        ++lines_.back().second;
        return;
    }
    lines_.emplace_back(line, 1);
}

std::vector<std::string> GameLog::lines() const {
    std::vector<std::string> text;
    for (const auto& [line, count] : lines_) {
        text.push_back(count == 1 ? line : line + " (x" + std::to_string(count) + ")");
    }
    return text;
}

void GameLog::Observe() {
    ObserveScene();
    ObserveWindows();
    ObservePlayer();
    ObserveEvents();
    ObserveSounds();
    ObserveDialogs();
}

// Only a change to a non-null scene is logged. A scene going to null is stored silently, so the
// next scene that appears is reported as starting.
void GameLog::ObserveScene() {
    const SceneMng* scenes = GeneralInformation::sceneMng;
    Scene* scene = scenes == nullptr ? nullptr : scenes->currentScene.Get();
    if (scene != scene_ && scene != nullptr) {
        Note("scene " + SceneName(scene) + " starts");
    }
    scene_ = scene;
}

// windows_[slot] inserts null for a slot not seen yet, so on the first call after Watch every open
// window counts as newly opened.
void GameLog::ObserveWindows() {
    const std::map<std::string, Window*> open = OpenWindows();
    for (const auto& [slot, window] : open) {
        Window* before = windows_[slot];
        if (window == before) {
            continue;
        }
        // The close line comes before the open line, so a slot whose window is replaced logs
        // "close X" and then "open X".
        if (before != nullptr) {
            Note("close " + slot);
        }
        if (window != nullptr) {
            Note("open " + DescribeWindow(slot, window));
        }
    }
    windows_ = open;
    ObserveListing();
}

// The source window lists another category without being opened again.
void GameLog::ObserveListing() {
    std::vector<std::int32_t> listed;
    if (const SourceWindow* window = GeneralInformation::windowList->sourceWindow.Get()) {
        for (const Vosh::sp<Object>& row : window->objects) {
            if (const Vosh::sp<Source> source = row->GetSource()) {
                listed.push_back(source->id);
            }
        }
    }
    // Logs only when both the old and the new listing are non-empty and differ. A window that
    // opens is left to DescribeWindow's open line, and one that closes to the close line. For
    // example, rows 401 302 becoming 403 gives "source window lists: 403".
    if (listed != listed_ && !listed.empty() && !listed_.empty()) {
        std::string text = "source window lists:";
        for (std::int32_t id : listed) {
            // Appended, not a literal + a string, here and below: GCC 12 gives a false
            // -Wrestrict on the inlined insert.
            text.append(" ").append(std::to_string(id));
        }
        Note(text);
    }
    listed_ = listed;
}

// The source window gives the ids of its rows that hold a source, the question its non-empty texts
// in brackets, the icon bar every icon's text, and the conversation and story windows their count
// of conversation lines. Other slots give just the name.
std::string GameLog::DescribeWindow(const std::string& slot, Window* window) const {
    std::string text = slot;
    if (auto* sources = dynamic_cast<SourceWindow*>(window)) {
        text += ":";
        for (const Vosh::sp<Object>& row : sources->objects) {
            if (const Vosh::sp<Source> source = row->GetSource()) {
                text.append(" ").append(std::to_string(source->id));
            }
        }
    } else if (dynamic_cast<CheckYesNoWindow*>(window) != nullptr) {
        for (const Vosh::sp<Object>& object : window->objects) {
            if (object->text && !object->text->text.empty()) {
                text += " [" + Readable(object->text->text) + "]";
            }
        }
    } else if (dynamic_cast<SelectConfigWindow*>(window) != nullptr) {
        text += ":";
        for (const Vosh::sp<Object>& icon : window->objects) {
            text.append(" ").append(Readable(icon->text->text));
        }
    } else if (dynamic_cast<ConversationWindow*>(window) != nullptr ||
               dynamic_cast<StoryWindow*>(window) != nullptr) {
        text += ": " + std::to_string(CountLines(window)) + " lines";
    }
    return text;
}

void GameLog::ObservePlayer() {
    const PlayerMng* player = GeneralInformation::playerMng;
    if (player == nullptr) {
        return;
    }
    // Day and points share one line, written whenever either of them changes.
    if (player->dayCounter != day_ || player->deductionPoints != points_) {
        day_ = player->dayCounter;
        points_ = player->deductionPoints;
        Note("day " + std::to_string(day_) + ", points " + std::to_string(points_));
    }
    // A history shorter than what was already read restarts reading from its start, so all of its
    // pairs are logged again.
    if (player->deductionHistory.size() < history_) {
        history_ = 0;
    }
    for (; history_ < player->deductionHistory.size(); ++history_) {
        const ThinkingSource& pair = *player->deductionHistory[history_];
        Note("deduction recorded: " + std::to_string(pair.firstId) + " + " +
             std::to_string(pair.secondId));
    }
    // Individual sources are named only against an earlier non-empty set. When the set was empty,
    // one count line is written instead: 12 sources at the start give "sources owned: 12", and 405
    // added in a later frame gives "source handed over: 405" and its title.
    std::set<std::int32_t> owned;
    for (const auto& [id, source] : player->ownedSources) {
        owned.insert(id);
        if (owned_.count(id) == 0 && !owned_.empty()) {
            Note("source handed over: " + std::to_string(id) + " " + Readable(source->title));
        }
    }
    if (owned_.empty() && !owned.empty()) {
        Note("sources owned: " + std::to_string(owned.size()));
    }
    owned_ = owned;
}

// Logs each event that is occurred now but was not at the last call. An event that stops being
// occurred and later occurs again is logged a second time.
void GameLog::ObserveEvents() {
    const EventList* events = GeneralInformation::eventList;
    if (events == nullptr) {
        return;
    }
    std::set<std::int32_t> occurred;
    for (const auto& [id, event] : events->eventData) {
        if (!event->occurred) {
            continue;
        }
        occurred.insert(id);
        if (occurred_.count(id) == 0) {
            Note("event occurred: " + std::to_string(id));
        }
    }
    occurred_ = occurred;
}

// Follows cloneOf links back to the loaded sound, so a clone is named by its original's file. An
// unknown handle gives "sound" and the handle number.
std::string GameLog::SoundName(int handle) const {
    const kit::FakeSound* sound = fake_->sound(handle);
    while (sound != nullptr && sound->cloneOf != -1) {
        sound = fake_->sound(sound->cloneOf);
    }
    return sound == nullptr ? "sound " + std::to_string(handle) : BaseName(sound->path);
}

void GameLog::ObserveSounds() {
    const std::vector<kit::SoundCall>& calls = fake_->soundCalls();
    for (; soundCalls_ < calls.size(); ++soundCalls_) {
        const kit::SoundCall& call = calls[soundCalls_];
        // Only Start calls are logged; one whose value is 1 is written as music and any other as
        // sound.
        if (call.kind != kit::SoundCallKind::Start) {
            continue;
        }
        Note((call.value == 1 ? "music " : "sound ") + SoundName(call.sound));
    }
}

// Each message box and file dialog is logged once, because the indexes persist across calls and
// are reset only by Watch.
void GameLog::ObserveDialogs() {
    const std::vector<kit::MessageBoxCall>& boxes = fake_->messageBoxes();
    for (; messageBoxes_ < boxes.size(); ++messageBoxes_) {
        Note("message box: " + Readable(boxes[messageBoxes_].text));
    }
    const std::vector<kit::FileDialogRequest>& dialogs = fake_->fileDialogs();
    for (; fileDialogs_ < dialogs.size(); ++fileDialogs_) {
        const kit::FileDialogRequest& dialog = dialogs[fileDialogs_];
        Note(std::string(dialog.save ? "save" : "open") + " dialog in " + dialog.initialFolder);
    }
}
