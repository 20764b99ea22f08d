// A row of the source window: a source's title, and its description while chosen.
#pragma once

#include <vector>

#include "engine/vosh_sp.h"
#include "screens/objects/clickable_string_object.h"

class Source;
class SmartString;

// One row of the source window: a source's title, and its description box while it is chosen
// or under the cursor.
class SourceObject : public ClickableStringObject {
  public:
    static constexpr double kFirstDetailX = 25.0;
    static constexpr double kSecondDetailX = 425.0;
    static constexpr double kDetailY = 350.0;
    static constexpr double kDetailWidth = 360.0;

    SourceObject();
    ~SourceObject() override;

    void Draw(double ox, double oy) override;
    void DrawHovered(double ox, double oy) override;
    void OnLeftClick(double ox, double oy) override;
    void SetSelected(bool isSelected) override;
    bool IsSelected() override;
    Vosh::sp<Source> GetSource() override;
    void DrawDetail() override;
    void ResetDetail() override;

    // The source's description, parsed and laid out in the box's width.
    std::vector<Vosh::sp<SmartString>> MakeDetailText();

    bool selected = false;
    double detailX = 0.0;
    double detailY = 0.0;
    Vosh::sp<Source> source;
};
