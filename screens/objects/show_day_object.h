// The day and the deduction points left, shown on the main window.
#pragma once

#include "engine/vosh_sp.h"
#include "screens/objects/string_object.h"

// The day and the deduction points left, read from the player's counters at every draw.
class ShowDayObject : public StringObject {
  public:
    // Gap between the end of the day text and the points text.
    static constexpr int kPointsGap = 15;

    ShowDayObject();
    ~ShowDayObject() override;

    void Draw(double ox, double oy) override;

  private:
    Vosh::sp<int*> day_;
    Vosh::sp<int*> points_;
};
