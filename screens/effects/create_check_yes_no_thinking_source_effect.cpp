/*
 * Checks the chosen pair of sources against the pairs already tried, then either answers at once
 * or opens a yes/no question whose two buttons carry lists of delegates. On yes the deduction
 * runs, the question and the source window close and the categories are unmarked. On no only the
 * question closes, and the source window drops its last choice.
 */
#include "screens/effects/create_check_yes_no_thinking_source_effect.h"

#include <vector>

#include "engine/delegate.h"
#include "model/player_mng.h"
#include "screens/windows/main_window.h"
#include "screens/windows/source_window.h"
#include "screens/windows/window_list.h"

CreateCheckYesNoThinkingSourceEffect::CreateCheckYesNoThinkingSourceEffect(std::int32_t sourceA,
                                                                           std::int32_t sourceB)
    : sourceA_(sourceA), sourceB_(sourceB) {}

void CreateCheckYesNoThinkingSourceEffect::Execute() {
    const Vosh::sp<SourceWindow> sourceWindow = WindowList::GetSourceWindow();
    // A pair tried before never reaches the question: the stock answer plays and the selection is
    // cancelled, so the player can pick again.
    if (playerMng->IsAlreadyTried(sourceA_, sourceB_)) {
        playerMng->SayAlreadyTried();
        if (sourceWindow) {
            sourceWindow->CancelSelection();
        }
        return;
    }
    const Vosh::sp<MainWindow> mainWindow = WindowList::GetMainWindow();

    std::vector<Vosh::sp<DelegateBase>> yesList;
    // Think comes first in the list, so it runs before the windows are removed.
    yesList.emplace_back(
        new DelegateWithIntInt<PlayerMng>(playerMng, &PlayerMng::Think, sourceA_, sourceB_));
    yesList.emplace_back(new Delegate<WindowList>(windowList, &WindowList::RemoveCheckYesNoWindow));
    yesList.emplace_back(new Delegate<WindowList>(windowList, &WindowList::RemoveSourceWindow));
    // Each window delegate is added only when that window exists at the time of asking.
    if (mainWindow) {
        yesList.emplace_back(
            new Delegate<MainWindow>(mainWindow.Get(), &MainWindow::DeselectCategories));
    }

    std::vector<Vosh::sp<DelegateBase>> noList;
    noList.emplace_back(new Delegate<WindowList>(windowList, &WindowList::RemoveCheckYesNoWindow));
    if (sourceWindow) {
        noList.emplace_back(
            new Delegate<SourceWindow>(sourceWindow.Get(), &SourceWindow::CancelSelection));
    }

    WindowList::CreateCheckYesNoWindow(yesList, noList, "この組み合わせで推理しますか");
}
