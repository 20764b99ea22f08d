// The day command of the main window: rest until tomorrow, or the ending.
#pragma once

#include "screens/objects/clickable_string_object.h"

// The day command: asks whether to rest until tomorrow or, once the case is solved, fades the
// main window out towards the ending. It is still while a source window is open.
class DayProgressObject : public ClickableStringObject {
  public:
    static constexpr const char* kRestLabel = "明日まで休む";
    static constexpr const char* kSolveLabel = "事件を解決する";
    static constexpr int kCaseSolvedEvent = 999999;

    // Shows the label that the case-solved event calls for, in its own colour.
    void Draw(double ox, double oy) override;
    // The label as it is, lit while no source window is open; it changes only in a frame in which
    // the cursor is off it.
    void DrawHovered(double ox, double oy) override;
    void OnLeftClick(double ox, double oy) override;

  private:
    static bool IsCaseSolved();
    // Puts the label in place and fits the click area to it when it changes.
    void ShowLabel(const char* label);
};
