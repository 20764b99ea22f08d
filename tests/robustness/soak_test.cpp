// Long random play: seeded clicks, drags, wheel turns and right clicks over every screen, new
// games included, with no crash, no report and no pile-up of objects, windows or effects.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/general_information.h"
#include "engine/instance_count.h"
#include "engine/vosh_sp.h"
#include "kit/kit.h"
#include "screens/effects/effect.h"
#include "screens/objects/object.h"
#include "screens/position.h"
#include "screens/windows/window.h"
#include "screens/windows/window_list.h"
#include "tests/robustness/game_run.h"

namespace {

// This is the total across all runs: a run that ends early, such as at the story's close, is
// followed by another run for the frames still owed.
constexpr int kSoakFrames = 200000;
// The game's own closing text: the end of the story, not a fault.
constexpr const char* kClosingMessage = "お疲れ様でした。楽しんでいただけたら幸いです。";

// A seeded player: each action spans a few frames of pointer and button changes.
class RandomPlayer {
  public:
    // A fixed seed makes every soak repeat the same choices, as long as the game offers the same
    // windows to aim at.
    explicit RandomPlayer(unsigned seed) : random_(seed) {}

    // Sets the mouse of the coming frame.
    void Step(kit::FakeBackend& fake) {
        // A new action starts when the last one's frames are spent. framesLeft_ is decremented
        // before the switch, so each case sees the frames left after this one.
        if (framesLeft_ == 0) {
            StartAction(fake);
        }
        --framesLeft_;
        switch (action_) {
            case Action::LeftClick:
            case Action::RightClick:
                // For a three-frame click, framesLeft_ goes 2, 1, 0: the button is up, then down,
                // then up, so each click ends with a release.
                fake.SetMouseButtons(framesLeft_ == 1 ? ButtonOfAction() : 0);
                break;
            case Action::Drag:
                // A drag moves at most 12 pixels per axis per frame, kept within 0..799 and
                // 0..599. It holds the left button until its last frame, which releases it in
                // place.
                if (framesLeft_ > 0) {
                    x_ = std::clamp(x_ + Uniform(-12, 12), 0, 799);
                    y_ = std::clamp(y_ + Uniform(-12, 12), 0, 599);
                    fake.SetMousePosition(x_, y_);
                }
                fake.SetMouseButtons(framesLeft_ > 0 ? kMouseLeft : 0);
                break;
            case Action::Wheel:
            case Action::Wait:
                fake.SetMouseButtons(0);
                break;
        }
    }

  private:
    enum class Action { LeftClick, RightClick, Drag, Wheel, Wait };

    int Uniform(int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random_);
    }

    int ButtonOfAction() const { return action_ == Action::RightClick ? kMouseRight : kMouseLeft; }

    void StartAction(kit::FakeBackend& fake) {
        // One action in five tries to aim at an object. On the other four, or when aiming finds
        // nothing, a uniform point is picked.
        if (Uniform(0, 4) != 0 || !AimAtAnObject()) {
            x_ = Uniform(0, 799);
            y_ = Uniform(0, 599);
        }
        fake.SetMousePosition(x_, y_);
        // Rolls of 0..99 split 60% left click, 10% right click, 10% drag, 10% wheel and 10% wait;
        // a roll of 65, for example, is a right click.
        const int roll = Uniform(0, 99);
        if (roll < 60) {
            action_ = Action::LeftClick;
            framesLeft_ = 3;
        } else if (roll < 70) {
            action_ = Action::RightClick;
            framesLeft_ = 3;
        } else if (roll < 80) {
            action_ = Action::Drag;
            framesLeft_ = Uniform(3, 12);
        } else if (roll < 90) {
            action_ = Action::Wheel;
            framesLeft_ = 1;
            // The wheel turns 1 to 3 notches either way, never 0.
            fake.QueueWheel(Uniform(0, 1) == 0 ? -Uniform(1, 3) : Uniform(1, 3));
        } else {
            action_ = Action::Wait;
            // A wait leaves the game untouched for 1 to 90 frames.
            framesLeft_ = Uniform(1, 90);
        }
    }

    // Points at the middle of an object of an open window, mostly of the topmost one, so that
    // deep screens are reached as often as a player would reach them.
    bool AimAtAnObject() {
        const WindowList* list = GeneralInformation::windowList;
        if (list == nullptr || list->drawOrder.empty()) {
            return false;
        }
        const std::vector<Vosh::sp<Window>>& order = list->drawOrder;
        // Three times in four the topmost window, the last in draw order, is chosen. Otherwise any
        // window is chosen, the top one included.
        const std::size_t top = order.size() - 1;
        const Window& window =
            *order[Uniform(0, 3) == 0 ? static_cast<std::size_t>(Uniform(0, static_cast<int>(top)))
                                      : top];
        std::vector<const Object*> targets;
        for (const Vosh::sp<Object>& object : window.objects) {
            // Only objects with a position and a positive size are aimed at, so the middle point
            // lies inside them.
            if (object && object->position && object->size && object->size->x > 0 &&
                object->size->y > 0) {
                targets.push_back(object.Get());
            }
        }
        if (targets.empty()) {
            return false;
        }
        const Object& target = *targets[Uniform(0, static_cast<int>(targets.size()) - 1)];
        // The middle is the window origin plus the object position plus half the size. A window at
        // x 100 and an object at 20 with width 60 give x 150, which is then clamped to the
        // picture.
        x_ = std::clamp(static_cast<int>(window.x + target.position->x + target.size->x / 2), 0,
                        799);
        y_ = std::clamp(static_cast<int>(window.y + target.position->y + target.size->y / 2), 0,
                        599);
        return true;
    }

    std::mt19937 random_;
    Action action_ = Action::Wait;
    int framesLeft_ = 0;
    int x_ = 0;
    int y_ = 0;
};

// The most objects, windows and effects alive at once.
struct LiveCounts {
    long objects = 0;
    long windows = 0;
    long effects = 0;

    // This is called every frame, so the fields hold peaks over the whole soak, across all runs.
    void KeepMost() {
        objects = std::max(objects, InstanceCount<Object>::Live());
        windows = std::max(windows, InstanceCount<Window>::Live());
        effects = std::max(effects, InstanceCount<Effect>::Live());
    }
};

class SoakTest : public GameRunTest {
  protected:
    // Keeps a file-dialog answer queued: cancel, or one of two save files.
    void KeepDialogAnswered() {
        // A new answer is queued only once the fake has recorded as many dialogs as answers were
        // queued, so at most one answer waits unused.
        if (answersQueued_ > game().fileDialogs().size()) {
            return;
        }
        // A separate generator seeded 7 keeps dialog answers apart from the player's draws: 0
        // cancels, and 1 or 2 name soak1.sav or soak2.sav.
        const int pick = dialogChoice_(dialogRandom_);
        if (pick == 0) {
            game().QueueFileDialogAnswer(std::nullopt);
        } else {
            game().QueueFileDialogAnswer(
                (tempDir() / "data/save" / ("soak" + std::to_string(pick) + ".sav")).string());
        }
        ++answersQueued_;
    }

    // Notes the window kinds open in this frame.
    void NoteScreens() {
        const WindowList* list = GeneralInformation::windowList;
        if (list == nullptr) {
            return;
        }
        const std::map<std::string, bool> open = {
            {"main", bool(list->mainWindow)},
            {"conversation", bool(list->conversationWindow)},
            {"source", bool(list->sourceWindow)},
            {"question", bool(list->checkYesNoWindow)},
            {"story", bool(list->storyWindow)},
            {"select settings", bool(list->selectConfigWindow)},
            {"settings", bool(list->configWindow)},
            {"help", bool(list->helpWindow)}};
        for (const auto& [name, isOpen] : open) {
            if (isOpen) {
                ++framesOpen_[name];
            }
        }
        // storyAfterMain_ is set only when a story window is open with no main window after a main
        // window has been seen, which the test takes as a new game started from play.
        if (list->mainWindow) {
            mainSeen_ = true;
        } else if (list->storyWindow && mainSeen_) {
            storyAfterMain_ = true;
        }
    }

    std::map<std::string, int> framesOpen_;
    bool mainSeen_ = false;
    bool storyAfterMain_ = false;

  private:
    std::size_t answersQueued_ = 0;
    std::mt19937 dialogRandom_{7};
    std::uniform_int_distribution<int> dialogChoice_{0, 2};
};

TEST_F(SoakTest, LongRandomPlayStaysWellAndBounded) {
    // The counts before the first run are the baseline that each finished run must return to.
    const long objectsBefore = InstanceCount<Object>::Live();
    const long windowsBefore = InstanceCount<Window>::Live();
    RandomPlayer player(20261214);
    LiveCounts most;
    int framesPlayed = 0;
    int runs = 0;
    while (framesPlayed < kSoakFrames) {
        ++runs;
        // Each run gets only the frames still owed, so the soak ends at kSoakFrames in total.
        ASSERT_EQ(RunGame(kSoakFrames - framesPlayed,
                          [&](int) {
                              most.KeepMost();
                              NoteScreens();
                              KeepDialogAnswered();
                              player.Step(game());
                          }),
                  0);
        framesPlayed += framesRun();
        // Any message box other than the closing text is a report, and it stops the test.
        for (const kit::MessageBoxCall& box : game().messageBoxes()) {
            ASSERT_EQ(box.text, kClosingMessage) << "a report after " << framesPlayed << " frames";
        }
        EXPECT_EQ(InstanceCount<Effect>::Live(), 0) << "effects outlive the game";
        EXPECT_EQ(InstanceCount<Window>::Live(), windowsBefore) << "windows outlive the game";
        EXPECT_EQ(InstanceCount<Object>::Live(), objectsBefore) << "objects outlive the game";
        // A fresh backend for each run also drops the last run's message boxes, so they are not
        // checked twice.
        StartNewBackend();
    }
    RecordProperty("runs", runs);
    RecordProperty("most_objects", static_cast<int>(most.objects));
    RecordProperty("most_windows", static_cast<int>(most.windows));
    RecordProperty("most_effects", static_cast<int>(most.effects));
    for (const auto& [name, frames] : framesOpen_) {
        RecordProperty("frames_" + name, frames);
    }
    // These bound the peaks: more than 200 objects, 10 windows or 8 effects alive at once counts
    // as a pile-up.
    EXPECT_LE(most.objects, 200);
    EXPECT_LE(most.windows, 10);
    EXPECT_LE(most.effects, 8);
    // Each of the eight kinds must have been open for at least one frame somewhere in the soak.
    for (const char* screen : {"main", "conversation", "source", "question", "story",
                               "select settings", "settings", "help"}) {
        EXPECT_GT(framesOpen_[screen], 0) << screen << " never opened";
    }
    EXPECT_TRUE(storyAfterMain_) << "no new game was started";
}

}  // namespace
