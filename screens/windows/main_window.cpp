/*
 * Builds the investigation screen in its constructor. It has a frame with the day display, a frame
 * with the category buttons one below another, and a frame for the day command, sized by that
 * command's longer label. Input handlers only queue effects. Draw watches the fade, and it queues
 * the ending once a fade-out has fully ended.
 */
#include "screens/windows/main_window.h"

#include <string>

#include "engine/font_handles.h"
#include "engine/graph_mng.h"
#include "engine/named_colors.h"
#include "engine/screen_size.h"
#include "kit/kit.h"
#include "model/source.h"
#include "screens/effects/main_window_wheel_down_effect.h"
#include "screens/effects/main_window_wheel_up_effect.h"
#include "screens/effects/remove_main_window_effect.h"
#include "screens/effects/right_click_main_window_effect.h"
#include "screens/objects/category_object.h"
#include "screens/objects/day_progress_object.h"
#include "screens/objects/show_day_object.h"
#include "screens/objects/window_frame_object.h"
#include "screens/position.h"

namespace {

const char* const kCategories[] = {"事件概要", "人物情報", "現場状況",        "物的証拠",
                                   "証言",     "推理",     kNewSourcesListing};
// Seven entries stepped by 27 from 50 put the buttons at 50 through 212, inside the frame that
// runs from 45 to 239.
constexpr double kCategoryTop = 50.0;
constexpr double kCategoryStep = 27.0;
constexpr double kTextLeft = 25.0;
// The day command's frame fits the longer of its two labels.
constexpr const char* kLongerDayLabel = "事件を解決する";
constexpr double kFrameMargin = 10.0;

// Returns a shared handle that owns a new frame with the given place and size.
Vosh::sp<Object> MakeFrame(double left, double top, double width, double height) {
    WindowFrameObject* frame = new WindowFrameObject();
    frame->position->x = left;
    frame->position->y = top;
    frame->size->x = width;
    frame->size->y = height;
    return Vosh::sp<Object>(frame);
}

// Gives a text button its text in the main font and fits its size to it.
Vosh::sp<Object> PlaceButton(ClickableStringObject* button, const std::string& label, double top) {
    button->SetText(label, FontHandles::font18, NamedColors::white, NamedColors::lightGreen);
    button->position->x = kTextLeft;
    button->position->y = top;
    button->FitSize();
    return Vosh::sp<Object>(button);
}

// The day display gets only a position, at y 5 inside the top frame, and its size is not fitted.
Vosh::sp<Object> MakeDayDisplay() {
    ShowDayObject* display = new ShowDayObject();
    display->position->x = kTextLeft;
    display->position->y = 5.0;
    return Vosh::sp<Object>(display);
}

}  // namespace

MainWindow::MainWindow() {
    width = ScreenSize.width;
    height = ScreenSize.height;
    backgroundImage = GraphMng::GetInstance().mainBackground;
    // Only a fade-out that has run to its end may lead to the ending.
    fadeIn = true;
    objects.push_back(MakeFrame(20.0, 0.0, 188.0, 32.0));
    objects.push_back(MakeFrame(20.0, 45.0, 170.0, 194.0));
    objects.push_back(MakeDayDisplay());
    double top = kCategoryTop;
    for (const char* category : kCategories) {
        objects.push_back(PlaceButton(new CategoryObject(), category, top));
        top += kCategoryStep;
    }
    // The frame fits whichever label the command shows. The command at y 251 sits 5 pixels below
    // the frame's top at 246, which is half of the 10-pixel margin.
    const double commandWidth = MeasureFormattedText(FontHandles::font18, kLongerDayLabel);
    const double commandHeight = GetFontSize(FontHandles::font18);
    objects.push_back(
        MakeFrame(20.0, 246.0, commandWidth + kFrameMargin, commandHeight + kFrameMargin));
    objects.push_back(PlaceButton(new DayProgressObject(), DayProgressObject::kRestLabel, 251.0));
}

void MainWindow::Draw() {
    Window::Draw();
    // A fade-out clears fadeIn. The ending is queued only once animating has also ended, and it is
    // queued on every Draw while both flags stay false.
    if (!animating && !fadeIn) {
        new RemoveMainWindowEffect();
    }
}

void MainWindow::OnWheelUp() {
    new MainWindowWheelUpEffect();
}

void MainWindow::OnWheelDown() {
    new MainWindowWheelDownEffect();
}

void MainWindow::OnRightClick() {
    new RightClickMainWindowEffect();
}

void MainWindow::DeselectCategories() {
    // Every object gets SetSelected(false), the frames and the day display included, not only the
    // categories.
    for (std::size_t index = 0; index < objects.size(); ++index) {
        const Vosh::sp<Object> object = objects[index];
        object->SetSelected(false);
    }
}
