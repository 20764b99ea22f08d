// Fixture of the whole-game checks: the real entry point on the fake backend, with a copy of the
// shipped home directory as its home, run for a bounded number of frames.
#pragma once

#include <functional>
#include <string>

#include "kit/fake/fake_backend.h"
#include "tests/support/fake_kit.h"

class GameRunTest : public FakeKitTest {
  protected:
    GameRunTest();

    // The backend of the next or last run (a closed fake window cannot be opened again).
    kit::FakeBackend& game() { return *game_; }
    // Installs a fresh fake backend for the next run; the last run's record is dropped.
    void StartNewBackend();

    // Runs WinMain. perFrame runs at the start of frames 1 to maxFrames; the window is closed
    // before frame maxFrames + 1. The fake's recorded draws are dropped every frame.
    int RunGame(int maxFrames, const std::function<void(int frame)>& perFrame = {});
    // Frames the last RunGame ran to their end.
    int framesRun() const { return framesRun_; }

    // Makes the save file "data/save/<name>" of the opening's state in a run of its own, then
    // starts a new backend.
    void MakeSave(const std::string& name);

  private:
    kit::FakeBackend* game_ = nullptr;
    int framesRun_ = 0;
};
