/*
 * Tests a single Window: the rectangle hit test it shares with IsMouseOver, picking an object
 * under the cursor relative to the window origin, and forwarding input to the object InputMng
 * marks as hovered. It also covers refusing only left clicks while a fade runs, clamping the wheel
 * scroll, and drawing the background and then the objects. The fade step's tint and end are
 * checked as well. The mouse position comes from the mouseX and mouseY globals, and drawing goes
 * to the fake kit. The fixture loads a font and a background image there, and its destructor
 * resets process state so the dispatcher drops any hovered object before it dies.
 */
#include "screens/windows/window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input_mng.h"
#include "engine/mouse.h"
#include "kit/kit.h"
#include "screens/objects/clickable_string_object.h"
#include "screens/objects/string_object.h"
#include "screens/position.h"
#include "tests/support/fake_kit.h"
#include "tests/support/process_state.h"

namespace {

// One hit-test row: the rectangle as doubles, the integer mouse point and whether it should count
// as inside.
struct RectangleCase {
    double x, y, width, height;
    int mouseX, mouseY;
    bool inside;
};

// Edges are inclusive: with x 10 and width 105 both 10 and 115 hit, 116 does not. A zero width or
// height never hits. When both sizes are negative the rectangle spans back from its position, so
// 100,100 with −50,−50 covers 50 to 100. A single negative size never hits.
TEST(RectangleTest, EdgesAreInsideAndZeroSizesNeverHit) {
    const std::vector<RectangleCase> cases = {
        {10, 20, 105, 20, 10, 20, true},       // top left corner
        {10, 20, 105, 20, 115, 40, true},      // bottom right corner (x + width, y + height)
        {10, 20, 105, 20, 115, 20, true},      // top right corner
        {10, 20, 105, 20, 10, 40, true},       // bottom left corner
        {10, 20, 105, 20, 9, 30, false},       // left of the left edge
        {10, 20, 105, 20, 116, 30, false},     // right of the right edge
        {10, 20, 105, 20, 50, 19, false},      // above
        {10, 20, 105, 20, 50, 41, false},      // below
        {10, 20, 0, 20, 10, 20, false},        // zero width, on the position
        {10, 20, 105, 0, 10, 20, false},       // zero height, on the position
        {10, 20, 0, 0, 10, 20, false},         // zero size
        {100, 100, -50, -50, 75, 75, true},    // both negative: spanned the other way
        {100, 100, -50, -50, 50, 50, true},    // its far corner
        {100, 100, -50, -50, 101, 75, false},  // outside it
        {100, 100, -50, 50, 75, 125, false},   // one negative: never
        {100, 100, 50, -50, 125, 75, false},   // one negative: never
        {0.5, 0.5, 10, 10, 0, 5, false},       // fractional edge: 0 < 0.5
        {0.5, 0.5, 10, 10, 10, 10, true},      // 10 <= 10.5
    };
    for (const RectangleCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x << "," << c.y << " " << c.width << "x" << c.height
                                          << " mouse " << c.mouseX << "," << c.mouseY);
        // Each case is checked twice: directly, and through a window whose IsMouseOver reads the
        // global mouse position.
        EXPECT_EQ(IsPointInRectangle(c.x, c.y, c.width, c.height, c.mouseX, c.mouseY), c.inside);
        Window window;
        window.x = c.x;
        window.y = c.y;
        window.width = c.width;
        window.height = c.height;
        mouseX = c.mouseX;
        mouseY = c.mouseY;
        EXPECT_EQ(window.IsMouseOver(), c.inside);
    }
}

// An object that writes down the origin it is handed.
class OriginObject : public Object {
  public:
    // Position and size are set outright, and pickable is turned on so PickObject may choose it.
    OriginObject(std::vector<std::string>& log, double x, double y, double w, double h)
        : log_(log) {
        position.Reset(new Position{x, y});
        size.Reset(new Position{w, h});
        pickable = true;
    }
    void OnLeftClick(double ox, double oy) override { Write("left", ox, oy); }
    void OnRightClick(double ox, double oy) override { Write("right", ox, oy); }
    void OnDragStart(double ox, double oy) override { Write("drag start", ox, oy); }
    void OnDrag(double ox, double oy) override { Write("drag", ox, oy); }
    void OnDragEnd(double ox, double oy) override { Write("drop", ox, oy); }

  private:
    // The origin is cut to an int before logging, so a window at 200.5 logs as 200.
    void Write(const std::string& what, double ox, double oy) {
        log_.push_back(what + " " + std::to_string(static_cast<int>(ox)) + "," +
                       std::to_string(static_cast<int>(oy)));
    }
    std::vector<std::string>& log_;
};

class WindowTest : public FakeKitTest {
  protected:
    WindowTest() {
        font = CreateFontToHandle("", 18, -1, 2, -1, -1, 0, -1);
        WriteFile("back.png");
        background = LoadImageFile("back.png", 0);
    }
    // The dispatcher lets go of this test's windows and objects before they die.
    ~WindowTest() override { ResetProcessState(); }

    // Colour 1 is the normal text colour and 2 the hover colour, as the draw test shows; FitSize
    // sizes the object to its text, and it is appended, so objects draw in the order added.
    Vosh::sp<Object> AddText(Window& window, const std::string& text, double x, double y) {
        Vosh::sp<ClickableStringObject> object(new ClickableStringObject());
        object->SetText(text, font, 1, 2);
        object->position->x = x;
        object->position->y = y;
        object->FitSize();
        window.objects.push_back(object);
        return object;
    }

    int font = -1;
    int background = -1;
};

// Mouse positions are taken relative to the window at 200,50. At 230,80, that is 30,30, hidden is
// skipped as unpickable, and both under (10–60) and over (20–70) contain the point; the first in
// the list, under, wins. At 265,95, that is 65,45, only over contains it. At 205,55 only hidden
// does, so nothing is picked.
TEST_F(WindowTest, PicksTheFirstPickableObjectUnderTheCursorAtTheWindowOrigin) {
    std::vector<std::string> log;
    Window window;
    window.x = 200;
    window.y = 50;
    Vosh::sp<Object> hidden(new OriginObject(log, 0, 0, 100, 100));
    hidden->pickable = false;
    Vosh::sp<Object> under(new OriginObject(log, 10, 10, 50, 50));
    Vosh::sp<Object> over(new OriginObject(log, 20, 20, 50, 50));
    window.objects = {hidden, under, over};

    mouseX = 230;
    mouseY = 80;
    EXPECT_EQ(window.PickObject().Get(), under.Get());
    mouseX = 265;
    mouseY = 95;
    EXPECT_EQ(window.PickObject().Get(), over.Get());
    mouseX = 205;
    mouseY = 55;
    EXPECT_FALSE(window.PickObject());
}

TEST_F(WindowTest, ForwardsInputToTheHoveredObjectWithTheOrigin) {
    std::vector<std::string> log;
    Window window;
    window.x = 200.5;
    window.y = 50;
    Vosh::sp<Object> object(new OriginObject(log, 0, 0, 10, 10));
    window.objects.push_back(object);

    // The window forwards only to InputMng's hovered object, so before one is set nothing is
    // called.
    window.OnLeftClick();
    EXPECT_TRUE(log.empty());
    InputMng::GetInstance().hoveredObject = object;
    // Every handler passes the window origin, not the mouse position, and the window does not
    // check that the mouse is over the object.
    window.OnLeftClick();
    window.OnRightClick();
    window.OnDragStart();
    window.OnDrag();
    window.OnDragEnd();
    EXPECT_EQ(log, (std::vector<std::string>{"left 200,50", "right 200,50", "drag start 200,50",
                                             "drag 200,50", "drop 200,50"}));
}

// animating blocks the left click alone; the right click and drag still reach the object.
TEST_F(WindowTest, OnlyTheLeftClickIsRefusedWhileFading) {
    std::vector<std::string> log;
    Window window;
    Vosh::sp<Object> object(new OriginObject(log, 0, 0, 10, 10));
    window.objects.push_back(object);
    InputMng::GetInstance().hoveredObject = object;
    window.animating = true;

    window.OnLeftClick();
    window.OnRightClick();
    window.OnDrag();
    EXPECT_EQ(log, (std::vector<std::string>{"right 0,0", "drag 0,0"}));
}

TEST_F(WindowTest, TheWheelScrollsNotAboveTheFirstRow) {
    Window window;
    // Scrolling up at 0 stays at 0; three downs and one up then give 2.
    window.OnWheelUp();
    EXPECT_EQ(window.scrollOffset, 0);
    window.OnWheelDown();
    window.OnWheelDown();
    window.OnWheelDown();
    window.OnWheelUp();
    EXPECT_EQ(window.scrollOffset, 2);
}

TEST_F(WindowTest, DrawsTheBackgroundOpaqueThenTheObjectsWithTheHoveredOneHighlighted) {
    Window window;
    window.x = 199.9;
    window.y = -0.5;
    window.backgroundImage = background;
    AddText(window, "one", 10, 10);
    const Vosh::sp<Object> second = AddText(window, "two", 10, 40);
    AddText(window, "three", 10, 70);
    InputMng::GetInstance().hoveredObject = second;

    // The window position is cut toward zero before offsets are added: 199.9 gives 199 and −0.5
    // gives 0, so the text at 10,10 lands at 209,10.
    window.Draw();

    const auto& draws = fake().draws();
    ASSERT_EQ(draws.size(), 4u);
    EXPECT_EQ(draws[0].kind, kit::DrawKind::Image);
    EXPECT_EQ(draws[0].handle, background);
    EXPECT_EQ(draws[0].x, 199);
    EXPECT_EQ(draws[0].y, 0);
    EXPECT_FALSE(draws[0].transparent);
    EXPECT_EQ(fake().DrawnTexts(), (std::vector<std::string>{"one", "two", "three"}));
    // Only the hovered second object is drawn in its hover colour 2; the others use colour 1.
    EXPECT_EQ(draws[1].colour, 1u);
    EXPECT_EQ(draws[2].colour, 2u);
    EXPECT_EQ(draws[3].colour, 1u);
    EXPECT_EQ(draws[1].x, 209);
    EXPECT_EQ(draws[1].y, 10);
}

TEST_F(WindowTest, AFadingWindowShowsItsBackgroundOnly) {
    Window window;
    window.backgroundImage = background;
    AddText(window, "hidden", 0, 0);
    window.animating = true;
    // While animating only the background is drawn; the objects wait until the fade ends.
    window.Draw();
    ASSERT_EQ(fake().draws().size(), 1u);
    EXPECT_EQ(fake().draws()[0].kind, kit::DrawKind::Image);
}

TEST_F(WindowTest, AWindowWithoutBackgroundDrawsNone) {
    Window window;
    AddText(window, "text", 0, 0);
    // With the default background nothing but the text is drawn, a single call.
    window.Draw();
    EXPECT_EQ(fake().DrawnTexts(), std::vector<std::string>{"text"});
    EXPECT_EQ(fake().draws().size(), 1u);
}

TEST_F(WindowTest, AFadeStepTintsByThreeTimesTheCounterAndEndsAtItsLimit) {
    Window fading;
    fading.fadeCounter = 84;
    fading.animating = true;
    fading.fadeIn = true;
    // The tint is three times the counter before the step: 3 × 84 = 252. The counter then reaches
    // its fade-in limit of 85, which ends the animation; fadeIn is left as it was.
    fading.StepFade();
    EXPECT_EQ(fake().tint(), (kit::FakeTint{252, 252, 252}));
    EXPECT_EQ(fading.fadeCounter, 85);
    EXPECT_FALSE(fading.animating);
    EXPECT_TRUE(fading.fadeIn);

    fading.fadeCounter = 1;
    fading.animating = true;
    fading.fadeIn = false;
    // Fading out from 1 tints 3 × 1 and counts down to 0, where the fade ends.
    fading.StepFade();
    EXPECT_EQ(fake().tint(), (kit::FakeTint{3, 3, 3}));
    EXPECT_EQ(fading.fadeCounter, 0);
    EXPECT_FALSE(fading.animating);
    EXPECT_FALSE(fading.fadeIn);
}

}  // namespace
