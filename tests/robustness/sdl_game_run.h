// Fixture of whole-game checks on the real SDL backend with SDL's dummy video and audio drivers:
// the real entry point, a copy of the shipped home, a bounded number of frames, and the message
// boxes recorded instead of shown.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "tests/support/fake_kit.h"

// An image the game loaded, and how its draws went.
struct ImageRecord {
    std::string path;  // as the game named it
    int handle = -1;
    int draws = 0;
    int failedDraws = 0;  // answered other than 0
};

class SdlGameRunTest : public FakeKitTest {
  protected:
    SdlGameRunTest();
    ~SdlGameRunTest() override;

    // Runs WinMain on a fresh SDL backend; the window closes before frame maxFrames + 1. Clicks
    // the middle of the picture every few frames, so the story and the lines move on.
    int RunGame(int maxFrames);
    int framesRun() const { return framesRun_; }
    // The texts of the message boxes of the last run, in order.
    const std::vector<std::string>& messageBoxes() const { return messageBoxes_; }
    // The images of the last run, in the order loaded.
    const std::vector<ImageRecord>& images() const { return images_; }
    // What the kit has written to Log.txt in the home.
    std::string LogText() const;

  private:
    int framesRun_ = 0;
    std::vector<std::string> messageBoxes_;
    std::vector<ImageRecord> images_;
};
