/*
 * A row of the source window: its title is a clickable string, and while the row is chosen or
 * under the cursor a description box is drawn in one of two columns. A click checks the deduction
 * points and whether the row is already the first choice. It then passes the id to
 * SetSelectSourceIDEffect and fixes the box's place in detailX and detailY. DrawDetail rebuilds
 * the description through MakeDetailText on each call and draws a title box and a text box around
 * it.
 */
#include "screens/objects/source_object.h"

#include <cstdint>

#include "engine/config_mng.h"
#include "engine/font_handles.h"
#include "engine/general_information.h"
#include "engine/graph_mng.h"
#include "engine/named_colors.h"
#include "engine/sound_mng.h"
#include "kit/kit.h"
#include "model/player_mng.h"
#include "model/source.h"
#include "screens/effects/play_se_effect.h"
#include "screens/effects/set_select_source_id_effect.h"
#include "screens/position.h"
#include "screens/windows/source_window.h"
#include "screens/windows/window_list.h"
#include "text/smart_string.h"
#include "text/via_string.h"

namespace {

constexpr int kBoxPadding = 5;
// The title box sits above the text box: its top 51 pixels and its bottom 23 above the text.
constexpr int kTitleBoxTop = 51;
constexpr int kTitleBoxBottom = 23;
// The title text's top sits 5 pixels inside the title box's top.
constexpr int kTitleTop = 46;

// False when the source window is closed or has no first selection.
bool WindowHasFirstChoice() {
    const Vosh::sp<SourceWindow> window = WindowList::GetSourceWindow();
    return window && window->GetFirstSelection();
}

}  // namespace

SourceObject::SourceObject() = default;

SourceObject::~SourceObject() = default;

void SourceObject::Draw(double ox, double oy) {
    // A chosen row keeps its hover look and description box even while the cursor is elsewhere.
    if (selected) {
        DrawHovered(ox, oy);
        return;
    }
    StringObject::Draw(ox, oy);
}

void SourceObject::DrawHovered(double ox, double oy) {
    ClickableStringObject::DrawHovered(ox, oy);
    DrawDetail();
}

void SourceObject::OnLeftClick(double, double) {
    const Vosh::sp<SourceWindow> window = WindowList::GetSourceWindow();
    const bool isFirstChoice = window && window->GetFirstSelection().Get() == this;
    // Refused when this row is already the first choice or no deduction points are left; the
    // points are only checked here, not spent.
    if (isFirstChoice || playerMng->deductionPoints <= 0) {
        new PlaySEEffect(SoundMng::kRefuseSe);
        return;
    }
    new SetSelectSourceIDEffect(source->id);
    selected = true;
    new PlaySEEffect(SoundMng::kConfirmSe);
    // The box goes to the right column (x 425) if the window already reports a first choice, and
    // to the left one (x 25) otherwise.
    detailX = WindowHasFirstChoice() ? kSecondDetailX : kFirstDetailX;
    detailY = kDetailY;
}

void SourceObject::SetSelected(bool isSelected) {
    selected = isSelected;
}

bool SourceObject::IsSelected() {
    return selected;
}

Vosh::sp<Source> SourceObject::GetSource() {
    return source;
}

void SourceObject::DrawDetail() {
    // Rebuilt, parsed and laid out on every call; only the first and only element is used.
    const Vosh::sp<SmartString> detail = MakeDetailText().front();
    double left = detailX;
    double top = detailY;
    // A row that is only hovered follows the window's current state instead of a stored place.
    if (!selected) {
        left = WindowHasFirstChoice() ? kSecondDetailX : kFirstDetailX;
        top = kDetailY;
    }
    const int dx = static_cast<int>(left);
    const int dy = static_cast<int>(top);
    const int windowFrame = GraphMng::GetInstance().windowFrame;
    const std::string title = source->GetTitle();
    const int titleWidth = MeasureFormattedText(FontHandles::font18, title.c_str());
    // With dx 25, dy 350 and a title 100 pixels wide, the title box spans x 20 to 130 and y 299 to
    // 327.
    DrawImageStretched(dx - kBoxPadding, dy - kTitleBoxTop, dx + titleWidth + kBoxPadding,
                       dy - kTitleBoxBottom, windowFrame, 1);
    DrawTextWithFont(dx, dy - kTitleTop, title.c_str(),
                     static_cast<std::uint32_t>(NamedColors::lightGreen), FontHandles::font18, 0,
                     0);
    const int textHeight = static_cast<int>(detail->Measure().second);
    // With dx 25 the text box runs from x 20 to 380, the 360-pixel width shifted 5 left, and from
    // 5 above dy down to the text's measured height below it.
    DrawImageStretched(dx - kBoxPadding, dy - kBoxPadding,
                       dx + static_cast<int>(kDetailWidth) - kBoxPadding, dy + textHeight,
                       windowFrame, 1);
    // The flag is set after MakeDetailText has already laid the text out, so Layout runs again
    // before drawing; the height above comes from the earlier layout.
    detail->useTagColors = ConfigMng::GetInstance().keywordHint;
    detail->Layout();
    // Drawn from the text box's top-left corner, 5 pixels up and left of the detail position.
    detail->Draw(left - kBoxPadding, top - kBoxPadding);
}

void SourceObject::ResetDetail() {
    // Marks the row chosen and sends its box back to the left column.
    selected = true;
    detailX = kFirstDetailX;
    detailY = kDetailY;
}

std::vector<Vosh::sp<SmartString>> SourceObject::MakeDetailText() {
    // The font, colour and wrap width are set before Parse and Layout, which work from them.
    Vosh::sp<SmartString> detail(new SmartString());
    detail->font = FontHandles::font18;
    detail->defaultColor = NamedColors::white;
    detail->wrapWidth = kDetailWidth;
    detail->text = source->GetText();
    detail->Parse();
    detail->Layout();
    return {detail};
}
