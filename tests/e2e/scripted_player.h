// A player that clicks through the game from inside the fake backend's message pump: one
// step at a time, each aimed at the objects the game has laid out, with a press in one frame
// and the release in the next.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/vosh_sp.h"
#include "tests/e2e/game_log.h"

namespace kit {
class FakeBackend;
}
class Object;
class Window;

class ScriptedPlayer {
  public:
    // A step looks at the game, may act once through the player, and returns true when it is
    // complete; it is asked again in a later frame otherwise.
    using Step = std::function<bool(ScriptedPlayer&)>;

    // Frames after which a step that never completes fails the play.
    static constexpr int kFramesPerStep = 3000;

    explicit ScriptedPlayer(GameLog& log) : log_(log) {}

    // Makes the player act in the frames of this backend, from its next message pump on.
    void PlayOn(kit::FakeBackend& fake);
    void Add(std::string name, Step step);

    bool finished() const { return next_ >= steps_.size(); }
    // Name of the step that did not complete in time; empty when none.
    const std::string& stuckAt() const { return stuckAt_; }

    // --- What a step can do ---
    // False while a window fades or the last action has not settled yet.
    bool Idle() const;
    // Left or right click on the object's middle, logged under this description.
    void Click(const Window& window, const Object& object, const std::string& what);
    void ClickAt(int x, int y, const std::string& what);
    void RightClickAt(int x, int y, const std::string& what);
    // One wheel notch towards the user.
    void WheelDownAt(int x, int y, const std::string& what);
    // Lets the window close as a player would close it.
    void CloseGameWindow();

    GameLog& log() { return log_; }
    kit::FakeBackend& fake() { return *fake_; }

    // --- Steps that the plays are made of ---
    static Step ReadConversation();
    static Step ReadStoryUntilMainScene();
    static Step ReadStoryToTheEnd();
    static Step ClickCategoryOf(std::int32_t sourceId);
    // As ClickCategoryOf, but nothing when the open source window already lists the source.
    static Step ClickCategoryOfUnlisted(std::int32_t sourceId);
    static Step ClickSource(std::int32_t sourceId);
    static Step AnswerYes();
    static Step ClickDayCommand();
    static Step RightClickSourceWindow();
    static Step WaitForMainWindowAlone();
    static Step ClickSaveIcon();

  private:
    void OnFrame();
    void Press(int x, int y, int buttons, const std::string& what);

    GameLog& log_;
    kit::FakeBackend* fake_ = nullptr;
    std::vector<std::pair<std::string, Step>> steps_;
    std::size_t next_ = 0;
    int framesInStep_ = 0;
    int releaseIn_ = 0;
    int settle_ = 0;
    std::string stuckAt_;
};
