// The tooltip: a framed box of text beside the cursor.
#pragma once

#include <string>
#include <vector>

#include "engine/vosh_sp.h"

struct ViaString;

// The tooltip: a framed box of text lines beside the cursor, asked for anew in every frame by
// whatever is hovered and drawn once above all windows.
class PopUpWindow {
  public:
    PopUpWindow();
    PopUpWindow(const PopUpWindow&) = delete;
    PopUpWindow& operator=(const PopUpWindow&) = delete;
    virtual ~PopUpWindow();

    // Adds a line to the one tooltip of the game (GeneralInformation::popUpWindow).
    static void AddLine(int font, int color, std::string text);
    // Sizes the box to the widest line and the sum of the lines' point sizes, plus a margin.
    void Measure();
    // Draws the box and its lines near the cursor, then forgets the lines.
    void Draw();

    std::vector<Vosh::sp<ViaString>> lines;
    double x = 0.0;
    double y = 0.0;
    double width = 0.0;
    double height = 0.0;
};
