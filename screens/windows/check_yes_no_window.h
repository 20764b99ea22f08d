// A YES/NO question over the whole screen.
#pragma once

#include <string>
#include <vector>

#include "engine/vosh_sp.h"
#include "screens/windows/window.h"

class DelegateBase;

// A question with a YES and a NO button over the whole screen; what the buttons do is the
// asker's list of callbacks, and a right click anywhere cancels.
class CheckYesNoWindow : public Window {
  public:
    CheckYesNoWindow();

    void OnRightClick() override;

    // Lays out the frame, the question and the two buttons, each button with a copy of its list.
    void Build(const std::vector<Vosh::sp<DelegateBase>>& yesList,
               const std::vector<Vosh::sp<DelegateBase>>& noList, std::string question);
};
