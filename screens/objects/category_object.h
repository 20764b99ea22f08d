// A category entry of the main window; a click opens its sources.
#pragma once

#include "screens/objects/clickable_string_object.h"

// One category of the main window; a click opens its sources, and the category whose sources
// are open is marked: moved right and drawn yellow.
class CategoryObject : public ClickableStringObject {
  public:
    static constexpr double kLeft = 25.0;
    static constexpr double kMarkedLeft = 100.0;

    CategoryObject();
    ~CategoryObject() override;

    void Draw(double ox, double oy) override;
    void OnLeftClick(double ox, double oy) override;
    void SetSelected(bool selected) override;

  private:
    bool selected_ = false;
};
