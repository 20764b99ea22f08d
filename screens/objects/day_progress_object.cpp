/*
 * A text button whose label follows the case-solved event. Draw sets the label through ShowLabel,
 * which refits the click area only when the text changes. A click either asks about resting or
 * fades the main window out. Hover and clicks are both held back while a source window is open.
 */
#include "screens/objects/day_progress_object.h"

#include "engine/sound_mng.h"
#include "model/event.h"
#include "model/event_list.h"
#include "screens/effects/create_check_yes_no_day_progress_effect.h"
#include "screens/effects/play_se_effect.h"
#include "screens/windows/fade.h"
#include "screens/windows/main_window.h"
#include "screens/windows/source_window.h"
#include "screens/windows/window_list.h"
#include "text/via_string.h"

namespace {

bool IsSourceWindowOpen() {
    return static_cast<bool>(WindowList::GetSourceWindow());
}

}  // namespace

void DayProgressObject::Draw(double ox, double oy) {
    ShowLabel(IsCaseSolved() ? kSolveLabel : kRestLabel);
    StringObject::Draw(ox, oy);
}

void DayProgressObject::DrawHovered(double ox, double oy) {
    // Drawn plain while a source window is open, so the button shows no hover response.
    if (IsSourceWindowOpen()) {
        Draw(ox, oy);
        return;
    }
    ClickableStringObject::DrawHovered(ox, oy);
}

void DayProgressObject::OnLeftClick(double, double) {
    // The click is dropped silently, with no sound.
    if (IsSourceWindowOpen()) {
        return;
    }
    if (IsCaseSolved()) {
        if (const Vosh::sp<MainWindow> mainWindow = WindowList::GetMainWindow()) {
            StartFadeOut(*mainWindow);
        }
    } else {
        new CreateCheckYesNoDayProgressEffect();
    }
    // Played in both branches, even when no main window was found.
    new PlaySEEffect(SoundMng::kConfirmSe);
}

bool DayProgressObject::IsCaseSolved() {
    const Vosh::sp<Event> caseSolved = eventList->GetEvent(kCaseSolvedEvent);
    // A missing event counts as unsolved.
    return caseSolved && caseSolved->occurred;
}

void DayProgressObject::ShowLabel(const char* label) {
    // Returning early on the same text keeps FitSize's measurement out of every frame in which the
    // label does not change.
    if (text->text == label) {
        return;
    }
    text->text = label;
    FitSize();
}
