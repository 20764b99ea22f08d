/*
 * Builds the YES/NO question window. The constructor makes it cover the screen, and Build lays out
 * a frame sized to the measured question, the question centred on x 400, and two buttons at fixed
 * places. Each button carries the caller's callbacks. A right click queues the window's removal
 * together with the refusal sound.
 */
#include "screens/windows/check_yes_no_window.h"

#include "engine/delegate.h"
#include "engine/font_handles.h"
#include "engine/named_colors.h"
#include "engine/screen_size.h"
#include "engine/sound_mng.h"
#include "kit/kit.h"
#include "screens/effects/play_se_effect.h"
#include "screens/effects/remove_check_yes_no_window_effect.h"
#include "screens/objects/no_object.h"
#include "screens/objects/string_object.h"
#include "screens/objects/window_frame_object.h"
#include "screens/objects/yes_object.h"
#include "screens/position.h"

namespace {

// The question is centred on x 400; the buttons keep their places whatever its width.
constexpr double kCentreX = 400.0;
constexpr double kQuestionTop = 200.0;
constexpr double kFramePadding = 5.0;
// If GetFontSize gives 24, the frame runs from y 195 to 279, and the buttons at y 250 sit inside
// it.
constexpr double kFrameExtraHeight = 60.0;
constexpr double kButtonTop = 250.0;
constexpr double kYesLeft = 330.0;
constexpr double kNoLeft = 420.0;

// Makes the window's list own a button, laid out in the 24 font. The button is sized with FitSize
// only after its text and position are set.
void AddButton(Window& window, DelegateObject* button, const char* label, double left,
               const std::vector<Vosh::sp<DelegateBase>>& delegates) {
    // The shared handle takes the button before any setup, so the button is owned from the start.
    Vosh::sp<Object> object(button);
    button->SetText(label, FontHandles::font24, NamedColors::white, NamedColors::lightGreen);
    button->position->x = left;
    button->position->y = kButtonTop;
    button->FitSize();
    // Each button keeps its own copy of the list, so the caller's vectors can change afterwards.
    button->delegates = delegates;
    window.objects.push_back(object);
}

}  // namespace

CheckYesNoWindow::CheckYesNoWindow() {
    width = ScreenSize.width;
    height = ScreenSize.height;
}

void CheckYesNoWindow::OnRightClick() {
    new RemoveCheckYesNoWindowEffect();
    new PlaySEEffect(SoundMng::kRefuseSe);
}

void CheckYesNoWindow::Build(const std::vector<Vosh::sp<DelegateBase>>& yesList,
                             const std::vector<Vosh::sp<DelegateBase>>& noList,
                             std::string question) {
    const int questionWidth = MeasureFormattedText(FontHandles::font24, question.c_str());
    // Halving uses integer division. A 301-pixel question gives half 150, so the frame starts at
    // 245 with width 311 and the text starts at 250.
    const int half = questionWidth / 2;

    WindowFrameObject* frame = new WindowFrameObject();
    Vosh::sp<Object> frameObject(frame);
    frame->position->x = kCentreX - kFramePadding - half;
    frame->position->y = kQuestionTop - kFramePadding;
    frame->size->x = questionWidth + 2 * kFramePadding;
    frame->size->y = GetFontSize(FontHandles::font24) + kFrameExtraHeight;
    objects.push_back(frameObject);

    StringObject* text = new StringObject();
    Vosh::sp<Object> textObject(text);
    // The question was measured before this move, and it is not read again afterwards.
    text->SetText(std::move(question), FontHandles::font24, NamedColors::white,
                  NamedColors::lightGreen);
    text->position->x = kCentreX - half;
    text->position->y = kQuestionTop;
    objects.push_back(textObject);

    AddButton(*this, new YesObject(), "YES", kYesLeft, yesList);
    AddButton(*this, new NoObject(), "NO", kNoLeft, noList);
}
