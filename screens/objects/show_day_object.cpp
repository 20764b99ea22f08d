/*
 * Draws the day and the deduction points on one line. Both values are read through pointers to the
 * player's counters, so each frame shows the current values without the object being told of
 * changes.
 */
#include "screens/objects/show_day_object.h"

#include <cstdint>
#include <string>

#include "engine/font_handles.h"
#include "engine/named_colors.h"
#include "kit/kit.h"
#include "model/player_mng.h"
#include "screens/position.h"

ShowDayObject::ShowDayObject() {
    // The addresses are taken once here, so playerMng must exist before this object is made and
    // its counters must outlive it.
    day_.Reset(new int*(&playerMng->dayCounter));
    points_.Reset(new int*(&playerMng->deductionPoints));
}

ShowDayObject::~ShowDayObject() = default;

void ShowDayObject::Draw(double ox, double oy) {
    const int left = static_cast<int>(position->x) + static_cast<int>(ox);
    const int top = static_cast<int>(position->y) + static_cast<int>(oy);
    // Converted whole: a value of any length is shown with all its digits.
    const std::string dayText = std::to_string(**day_) + "日目";
    DrawTextWithFont(left, top, dayText.c_str(), static_cast<std::uint32_t>(NamedColors::white),
                     FontHandles::font18, 0, 0);
    const int dayWidth = MeasureFormattedText(FontHandles::font18, dayText.c_str());
    const std::string pointsText = "推理ポイント " + std::to_string(**points_);
    // The points text starts after the measured day text plus the gap: a day text 40 pixels wide
    // at left 10 puts it at x 65.
    DrawTextWithFont(left + dayWidth + kPointsGap, top, pointsText.c_str(),
                     static_cast<std::uint32_t>(NamedColors::white), FontHandles::font18, 0, 0);
}
