// Fixture of the deduction tests: owned sources and story events made in place, the main window
// with its categories, and the source list clicked through the real input path.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/vosh_sp.h"
#include "kit/fake/fake_backend.h"
#include "tests/screens/screen_fixture.h"

class Event;
class Object;
class Source;
class SourceWindow;

class DeductionTest : public ScreenTest {
  protected:
    DeductionTest();
    ~DeductionTest() override;

    // A source the player owns, without the new mark.
    Source& Own(std::int32_t id, const std::string& category, const std::string& title,
                const std::string& body = "説明");
    // A story event that the pair (a, b) fires from day 1 on.
    Event& AddEvent(std::int32_t id, std::int32_t a, std::int32_t b);

    void OpenMainWindow();
    Object& Category(const std::string& name);
    void ClickCategory(const std::string& name);

    // The open source window; the test fails when none is open.
    SourceWindow& List();
    // The row of the source in the open list; empty when not listed.
    Vosh::sp<Object> Row(std::int32_t id);
    // The rows take their places when the list is drawn: a frame first, then the click.
    void ClickRow(std::int32_t id);
    void HoverRow(std::int32_t id);
    // A wheel notch at (x, y): towards the user scrolls the list down.
    void WheelDown(int x, int y);
    void WheelUp(int x, int y);

    // Texts drawn in the list's column on its page in the last frame, top to bottom.
    std::vector<std::string> PageTitles();
    // Stretched draws of the window frame in the last frame.
    std::vector<kit::DrawCall> FrameBoxes();
    bool HasFrameBox(int x1, int y1, int x2, int y2);
    // Played sound effects, without the music.
    std::vector<int> PlayedSounds();
    void ForgetSounds();
    // Bursts alive now.
    std::size_t BurstCount();

  private:
    int RowScreenX(std::int32_t id);
    int RowScreenY(std::int32_t id);
};
