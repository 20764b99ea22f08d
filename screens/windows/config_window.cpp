/*
 * Builds the settings window in its constructor: a fixed frame, then rows stacked downward from a
 * running top. Each row has a label and clickable choices, and what the choices do lives in their
 * object types. Spacing follows the 18 font: rows advance by the font size plus 15, and sections
 * by twice the font size plus 15. A right click queues the window's removal and the refusal sound.
 */
#include "screens/windows/config_window.h"

#include "engine/font_handles.h"
#include "engine/named_colors.h"
#include "engine/screen_size.h"
#include "engine/sound_mng.h"
#include "screens/effects/play_se_effect.h"
#include "screens/effects/remove_config_window_effect.h"
#include "screens/objects/easy_mode_off_object.h"
#include "screens/objects/easy_mode_on_object.h"
#include "screens/objects/keyword_mode_off_object.h"
#include "screens/objects/keyword_mode_on_object.h"
#include "screens/objects/new_game_object.h"
#include "screens/objects/text_speed_config_object.h"
#include "screens/objects/volume_config_object.h"
#include "screens/objects/window_frame_object.h"
#include "screens/position.h"

namespace {

constexpr double kLeft = 255.0;
constexpr double kOnLeft = 405.0;
constexpr double kOffLeft = 455.0;
constexpr double kRowGap = 15.0;

// Text speeds, in frames per character, with their labels and places on the row.
struct SpeedChoice {
    int value;
    const char* label;
    double left;
};

// Each entry becomes a TextSpeedConfigObject built with its value. All four share one row.
constexpr SpeedChoice kSpeedChoices[] = {
    {0, "すごく速い", 255.0},
    {3, "速い", 355.0},
    {6, "普通", 430.0},
    {10, "遅い", 505.0},
};

}  // namespace

ConfigWindow::ConfigWindow() {
    width = ScreenSize.width;
    height = ScreenSize.height;
    const int font = FontHandles::font18;
    const double fontSize = GetFontSize(font);
    const double rowStep = fontSize + kRowGap;
    const double sectionStep = 2 * fontSize + kRowGap;
    const int plain = NamedColors::white;
    const int hover = NamedColors::lightGreen;

    Vosh::sp<Object> frame(new WindowFrameObject());
    frame->position->x = 250.0;
    frame->position->y = 105.0;
    frame->size->x = 350.0;
    frame->size->y = 360.0;
    objects.push_back(frame);

    // The heading sits at 110, 5 pixels below the frame's top at 105.
    AddText(new StringObject(), "テキストスピード", kLeft, 110.0, font, plain, false);
    // With a font size of 18, the rows fall at 143 for speeds, 194 for volume, 227 for the slider,
    // then 260, 293, 326, 359 and 392, and 443 for the new game. All of them stay above the
    // frame's bottom at 465.
    double top = 125.0 + fontSize;
    for (const SpeedChoice& choice : kSpeedChoices) {
        AddText(new TextSpeedConfigObject(choice.value), choice.label, choice.left, top, font,
                hover, true);
    }

    top += sectionStep;
    AddText(new StringObject(), "サウンドボリューム", kLeft, top, font, plain, false);
    top += rowStep;
    // The slider has no text to fit, so its 256 by 13 area is set by hand.
    Vosh::sp<Object> slider(new VolumeConfigObject());
    slider->position->x = kLeft;
    slider->position->y = top;
    slider->size->x = 256.0;
    slider->size->y = 13.0;
    objects.push_back(slider);

    top += rowStep;
    AddText(new StringObject(), "イージーモード", kLeft, top, font, plain, false);
    top += rowStep;
    AddText(new StringObject(), "組み合わせヒント", kLeft, top, font, plain, false);
    // ON and OFF share the label's row, at fixed x 405 and 455.
    AddText(new EasyModeOnObject(), "ON", kOnLeft, top, font, hover, true);
    AddText(new EasyModeOffObject(), "OFF", kOffLeft, top, font, hover, true);
    top += rowStep;
    AddText(new StringObject(), "組み合わせる必要のない資料が灰色で表示されます", kLeft, top, font,
            plain, false);
    top += rowStep;
    AddText(new StringObject(), "キーワードヒント", kLeft, top, font, plain, false);
    AddText(new KeywordModeOnObject(), "ON", kOnLeft, top, font, hover, true);
    AddText(new KeywordModeOffObject(), "OFF", kOffLeft, top, font, hover, true);
    top += rowStep;
    AddText(new StringObject(), "重要な文章が色つきで表示されます", kLeft, top, font, plain, false);
    top += sectionStep;
    // Unlike every other row, this entry uses the smaller 14 font and red as its hover colour.
    AddText(new NewGameObject(), "ニューゲーム", kLeft, top, FontHandles::font14, NamedColors::red,
            true);
}

void ConfigWindow::OnRightClick() {
    new RemoveConfigWindowEffect();
    new PlaySEEffect(SoundMng::kRefuseSe);
}

void ConfigWindow::AddText(StringObject* object, const char* text, double left, double top,
                           int font, int hoverColor, bool fitted) {
    Vosh::sp<Object> held(object);
    // The plain colour is always white. The labels pass white as the hover colour as well, so
    // hovering them changes nothing.
    object->SetText(text, font, NamedColors::white, hoverColor);
    object->position->x = left;
    object->position->y = top;
    // Unfitted labels keep whatever size they were created with.
    if (fitted) {
        object->FitSize();
    }
    objects.push_back(held);
}
