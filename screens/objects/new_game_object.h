// The new-game command of the settings window.
#pragma once

#include "screens/objects/clickable_string_object.h"

// The "ニューゲーム" command of the settings window: starts a new game without a question.
class NewGameObject : public ClickableStringObject {
  public:
    void OnLeftClick(double ox, double oy) override;
};
