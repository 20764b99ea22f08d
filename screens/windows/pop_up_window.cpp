/*
 * Holds a tooltip's lines until the next draw. AddLine appends a line to the shared popUpWindow
 * and measures it again. Draw places the box beside the cursor, draws the frame and the lines, and
 * then clears them, so lines must be added again before each Draw for the tooltip to stay visible.
 */
#include "screens/windows/pop_up_window.h"

#include <algorithm>
#include <utility>

#include "engine/font_handles.h"
#include "engine/general_information.h"
#include "engine/graph_mng.h"
#include "engine/mouse.h"
#include "engine/screen_size.h"
#include "kit/kit.h"
#include "text/via_string.h"

namespace {

// Space between the box's edges and its text.
constexpr int kMargin = 5;
// How far right of and below the cursor the box's corner lies.
constexpr int kCursorGap = 15;

}  // namespace

PopUpWindow::PopUpWindow() = default;

PopUpWindow::~PopUpWindow() {
    lines.clear();
}

void PopUpWindow::AddLine(int font, int color, std::string text) {
    // The line goes to GeneralInformation::popUpWindow rather than to this object. When that
    // window is not set, the line is dropped.
    PopUpWindow* tooltip = GeneralInformation::popUpWindow;
    if (tooltip == nullptr) {
        return;
    }
    Vosh::sp<ViaString> line(new ViaString());
    line->text = std::move(text);
    line->font = font;
    line->color = color;
    tooltip->lines.push_back(line);
    tooltip->Measure();
}

void PopUpWindow::Measure() {
    width = 0.0;
    height = 0.0;
    for (const Vosh::sp<ViaString>& line : lines) {
        const double lineWidth = MeasureFormattedText(line->font, line->text.c_str()) + 2 * kMargin;
        width = std::max(width, lineWidth);
        height += GetFontSize(line->font);
    }
    height += 2 * kMargin;
}

void PopUpWindow::Draw() {
    if (lines.empty()) {
        return;
    }
    x = mouseX + kCursorGap;
    y = mouseY + kCursorGap;
    // If the box would pass the screen's right edge, it flips to the cursor's left, with its right
    // edge 5 pixels past the cursor. For example, with the cursor at 700, width 150 and a screen
    // 800 wide, x becomes 555.
    if (x + width > ScreenSize.width) {
        x = mouseX + kMargin - width;
    }
    const int left = static_cast<int>(x);
    const int top = static_cast<int>(y);
    // The frame image is stretched between the box's top-left and bottom-right corners.
    DrawImageStretched(left, top, static_cast<int>(width) + left, static_cast<int>(height) + top,
                       GraphMng::GetInstance().windowFrame, 0);
    int lineTop = top + kMargin;
    for (const Vosh::sp<ViaString>& line : lines) {
        line->Draw(left + kMargin, lineTop);
        lineTop += GetFontSize(line->font);
    }
    // The lines are cleared after drawing, so a tooltip whose lines are not added again is gone on
    // the next Draw.
    lines.clear();
}
