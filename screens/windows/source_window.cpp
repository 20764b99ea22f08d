/*
 * Lists the player's owned sources of one category as rows and tracks up to two chosen rows.
 * SetCategory rebuilds the rows. Draw frames them, places the visible page through PlaceRows, and
 * adds the scroll marks. SelectSource fills firstSelection and then secondSelection, and the
 * second choice creates the yes/no question effect with both ids. CancelSelection undoes the
 * latest choice, or creates the window's removal effect when no choice is left. The selections are
 * pointers to rows and can still be held after a category change has replaced the rows.
 */
#include "screens/windows/source_window.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>

#include "engine/config_mng.h"
#include "engine/error_mng.h"
#include "engine/font_handles.h"
#include "engine/general_information.h"
#include "engine/graph_mng.h"
#include "engine/named_colors.h"
#include "engine/screen_size.h"
#include "engine/sound_mng.h"
#include "kit/kit.h"
#include "model/event_list.h"
#include "model/player_mng.h"
#include "model/source.h"
#include "screens/effects/create_check_yes_no_thinking_source_effect.h"
#include "screens/effects/play_se_effect.h"
#include "screens/effects/remove_source_window_effect.h"
#include "screens/objects/source_object.h"
#include "screens/position.h"
#include "text/via_string.h"

namespace {

constexpr double kLeft = 200.0;
constexpr double kTop = 50.0;
// Rows that are off the current page are moved here, above and to the left of the list origin,
// instead of being removed from objects.
constexpr double kParked = -100.0;
constexpr int kFramePadding = 5;

// The scroll marks, relative to the window origin: a box above the list and one below the
// page, each with its arrow.
constexpr int kMarkBoxLeft = 95;
constexpr int kMarkBoxRight = 135;
constexpr int kMarkArrowLeft = 100;
constexpr int kMarkBoxHeight = 24;
constexpr int kUpMarkTop = -29;
constexpr int kUpArrowTop = -25;
constexpr int kDownMarkTop = 216;
constexpr int kDownArrowTop = 221;

// Gives false for a row without a source, so such a row never matches any id.
bool HoldsSource(const Vosh::sp<Object>& row, int id) {
    const Vosh::sp<Source> source = row->GetSource();
    return source && source->id == id;
}

// Expects the row to hold a source. It is only called on selection rows.
int IdOf(const Vosh::sp<Object>& row) {
    return row->GetSource()->id;
}

}  // namespace

SourceWindow::SourceWindow() {
    x = kLeft;
    y = kTop;
    width = ScreenSize.width;
    height = ScreenSize.height;
}

SourceWindow::~SourceWindow() {
    secondSelection.Reset(nullptr);
    firstSelection.Reset(nullptr);
}

void SourceWindow::Draw() {
    const int left = static_cast<int>(x);
    const int top = static_cast<int>(y);
    const int rows = static_cast<int>(objects.size());
    // The frame's height covers at most one page. With 12 rows it is 27 * 8 = 216 pixels below the
    // top, which is where the down mark's box starts.
    DrawImageStretched(
        left - kFramePadding, top - kFramePadding, left + GetListWidth() + kFramePadding,
        top + kRowHeight * std::min(rows, kRowsPerPage), GraphMng::GetInstance().windowFrame, 1);
    // A first choice from another category keeps its description on the screen.
    if (firstSelection && !ContainsObject(firstSelection)) {
        firstSelection->DrawDetail();
    }
    // Rows are placed again every frame just before drawing, so a wheel step or a new category
    // shows in the same frame.
    PlaceRows();
    DrawObjects();
    DrawScrollMarks();
}

void SourceWindow::PlaceRows() {
    const int rows = static_cast<int>(objects.size());
    for (int index = 0; index < rows; ++index) {
        Position& place = *objects[static_cast<std::size_t>(index)]->position;
        // Paging starts at eight rows. With fewer rows, each row sits at its index and
        // scrollOffset is ignored. Example: 10 rows at offset 2 show rows 2 to 9 at y 0 to 189 (7
        // * 27), and rows 0 and 1 are parked.
        const bool paged = rows >= kRowsPerPage;
        if (paged && (index < scrollOffset || index > scrollOffset + kRowsPerPage - 1)) {
            place.x = kParked;
            place.y = kParked;
            continue;
        }
        place.x = 0.0;
        place.y = kRowHeight * (paged ? index - scrollOffset : index);
    }
}

// With fewer rows than a page this leaves a negative offset, which placing the rows ignores.
void SourceWindow::OnWheelDown() {
    ++scrollOffset;
    // The last offset shows a full final page. For example, 10 rows give a last offset of 2, so at
    // most two wheel steps have an effect.
    const int last = static_cast<int>(objects.size()) - kRowsPerPage;
    if (scrollOffset > last) {
        scrollOffset = last;
    }
}

// A right click anywhere over this window steps back one choice. Unlike the base Window, it does
// not pass the click to the hovered row.
void SourceWindow::OnRightClick() {
    CancelSelection();
}

void SourceWindow::SetCategory(PlayerMng* player, std::string category) {
    // The rows are rebuilt from nothing. The scroll offset is left as it was; CreateSourceWindow
    // resets it before calling this.
    objects.clear();
    const ConfigMng& config = ConfigMng::GetInstance();
    for (const auto& [id, source] : player->ownedSources) {
        if (!source->IsListedUnder(category)) {
            continue;
        }
        Vosh::sp<SourceObject> row(new SourceObject());
        // A row is grey only when the combination hint setting is on and the event list reports
        // the source as exhausted for this player.
        const bool grey = config.combinationHint &&
                          GeneralInformation::eventList->IsSourceExhausted(source, player);
        row->SetText(source->GetTitle(), FontHandles::font18,
                     grey ? NamedColors::grey : NamedColors::white, NamedColors::lightGreen);
        row->source = source;
        row->FitSize();
        objects.push_back(row);
        // A first choice that is still listed under the new category is moved to the new row for
        // the same source, and that row's detail is reset. If the category lacks the source, the
        // old row stays the first choice, and Draw keeps showing its description.
        if (firstSelection && HoldsSource(firstSelection, source->id)) {
            firstSelection = row;
            ResetSourceDetail(source->id);
        }
    }
}

void SourceWindow::SelectSource(int id) {
    const Vosh::sp<Object> row = GetSelectedSource(id);
    if (!row) {
        return;
    }
    // The first valid pick is only recorded; nothing is asked until a second row is picked.
    if (!firstSelection) {
        firstSelection = row;
        return;
    }
    secondSelection = row;
    // The question gets the first choice's id and then the second's.
    new CreateCheckYesNoThinkingSourceEffect(IdOf(firstSelection), IdOf(secondSelection));
}

// A linear search: when several rows share an id, the first one wins. A miss goes to ErrorMng, and
// the progress tests show that a pending report makes the game loop quit after the message is
// shown.
Vosh::sp<Object> SourceWindow::GetSelectedSource(int id) {
    for (std::size_t index = 0; index < objects.size(); ++index) {
        if (HoldsSource(objects[index], id)) {
            return objects[index];
        }
    }
    ErrorMng::GetInstance().Report(
        "指定されたIDの資料が見つかりませんでした。SourceWindow::GetSelectedSource");
    return Vosh::sp<Object>();
}

void SourceWindow::CancelSelection() {
    // The reference selects the latest slot, so resetting it clears the right one. Example: with
    // both rows chosen, one right click drops the second, the next drops the first, and a third
    // creates the window's removal effect.
    Vosh::sp<Object>& last = secondSelection ? secondSelection : firstSelection;
    if (!last) {
        new RemoveSourceWindowEffect();
        return;
    }
    // The row's selected look is cleared before the slot is emptied, because IdOf needs the row to
    // get the id.
    DeselectSource(IdOf(last));
    last.Reset(nullptr);
    new PlaySEEffect(SoundMng::kRefuseSe);
}

Vosh::sp<Object> SourceWindow::GetFirstSelection() {
    return firstSelection;
}

// Compares by identity, not by source. A row for the same source that was built for an earlier
// category does not count as contained.
bool SourceWindow::ContainsObject(Vosh::sp<Object> object) {
    return std::any_of(objects.begin(), objects.end(), [&object](const Vosh::sp<Object>& row) {
        return row.Get() == object.Get();
    });
}

// Clears the selected flag on every row holding the id, not only on the first one.
void SourceWindow::DeselectSource(int id) {
    for (std::size_t index = 0; index < objects.size(); ++index) {
        const Vosh::sp<Object> row = objects[index];
        if (HoldsSource(row, id) && row->IsSelected()) {
            row->SetSelected(false);
        }
    }
}

void SourceWindow::ResetSourceDetail(int id) {
    for (std::size_t index = 0; index < objects.size(); ++index) {
        if (HoldsSource(objects[index], id)) {
            objects[index]->ResetDetail();
        }
    }
}

// Measured again on every call, and Draw calls it each frame. The result is 0 when the list is
// empty.
int SourceWindow::GetListWidth() {
    int widest = 0;
    for (const Vosh::sp<Object>& row : objects) {
        widest =
            std::max(widest, MeasureFormattedText(FontHandles::font18, row->text->text.c_str()));
    }
    return widest;
}

void SourceWindow::DrawScrollMarks() {
    const int left = static_cast<int>(x);
    const int top = static_cast<int>(y);
    // With eight rows or fewer and the offset at 0, neither mark is drawn. The up mark needs an
    // offset of at least 1, and the down mark needs an offset below the last one.
    const int lastOffset = static_cast<int>(objects.size()) - kRowsPerPage;
    const GraphMng& graphs = GraphMng::GetInstance();
    if (scrollOffset > 0) {
        DrawImageStretched(left + kMarkBoxLeft, top + kUpMarkTop, left + kMarkBoxRight,
                           top + kUpMarkTop + kMarkBoxHeight, graphs.windowFrame, 1);
        DrawImageAt(left + kMarkArrowLeft, top + kUpArrowTop, graphs.scrollUp, 1);
    }
    if (scrollOffset < lastOffset) {
        DrawImageStretched(left + kMarkBoxLeft, top + kDownMarkTop, left + kMarkBoxRight,
                           top + kDownMarkTop + kMarkBoxHeight, graphs.windowFrame, 1);
        DrawImageAt(left + kMarkArrowLeft, top + kDownArrowTop, graphs.scrollDown, 1);
    }
}
