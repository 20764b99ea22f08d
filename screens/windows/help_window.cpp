/*
 * Builds the help page in its constructor: a frame at 200,200 measuring 450 by 175, with five
 * lines stacked inside it. White is given for both colours, so hovering changes nothing. A right
 * click queues the page's removal and the refusal sound.
 */
#include "screens/windows/help_window.h"

#include <array>

#include "engine/font_handles.h"
#include "engine/named_colors.h"
#include "engine/screen_size.h"
#include "engine/sound_mng.h"
#include "screens/effects/play_se_effect.h"
#include "screens/effects/remove_help_window_effect.h"
#include "screens/objects/string_object.h"
#include "screens/objects/window_frame_object.h"
#include "screens/position.h"

namespace {

constexpr std::array<const char*, 5> kHelpLines = {
    "決定・文字送りはクリック。キャンセルは右クリック。",
    "関係がありそうな資料を二つ組み合わせて推理して下さい。",
    "一日に三回まで推理できます。",
    "推理の結果は、日付を進めると明らかになります。",
    "資料一覧の表示数が増えたら、マウスホイールでページをめくれます。",
};

constexpr double kTextLeft = 205.0;
constexpr double kFirstLineTop = 205.0;
constexpr double kLineGap = 15.0;

}  // namespace

HelpWindow::HelpWindow() {
    width = ScreenSize.width;
    height = ScreenSize.height;

    Vosh::sp<Object> frame(new WindowFrameObject());
    frame->position->x = 200.0;
    frame->position->y = 200.0;
    frame->size->x = 450.0;
    frame->size->y = 175.0;
    objects.push_back(frame);

    double top = kFirstLineTop;
    for (const char* line : kHelpLines) {
        StringObject* text = new StringObject();
        Vosh::sp<Object> object(text);
        text->SetText(line, FontHandles::font18, NamedColors::white, NamedColors::white);
        text->position->x = kTextLeft;
        text->position->y = top;
        objects.push_back(object);
        // With a font size of 18, the lines sit at 205, 238, 271, 304 and 337. The last one ends
        // near 355, inside the frame's bottom at 375.
        top += GetFontSize(FontHandles::font18) + kLineGap;
    }
}

void HelpWindow::OnRightClick() {
    new RemoveHelpWindowEffect();
    new PlaySEEffect(SoundMng::kRefuseSe);
}
