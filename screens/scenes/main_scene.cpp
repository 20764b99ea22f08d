/*
 * Starts the investigation by replacing every window with a fading-in main window. On a first
 * visit, it also fades in the start conversation over it.
 */
#include "screens/scenes/main_scene.h"

#include <vector>

#include "engine/graph_mng.h"
#include "engine/sound_mng.h"
#include "model/event_list.h"
#include "model/player_mng.h"
#include "screens/objects/object.h"
#include "screens/windows/conversation_window.h"
#include "screens/windows/fade.h"
#include "screens/windows/main_window.h"
#include "screens/windows/window_list.h"

void MainScene::Start() {
    WindowList::ClearWindows();
    WindowList::CreateMainWindow();
    const Vosh::sp<MainWindow> mainWindow = WindowList::GetMainWindow();
    mainWindow->backgroundImage = GraphMng::GetInstance().mainBackground;
    StartFadeIn(*mainWindow);
    // A set flag means the start conversation was already shown, so only the B003 music is played.
    if (playerMng->startConversationFlag) {
        ChangeMusic(SoundMng::kBgmB003);
        return;
    }
    std::vector<Vosh::sp<Object>> lines;
    eventList->CreateConversationObjects(lines, eventList->startData);
    WindowList::CreateConversationWindow(lines);
    StartFadeIn(*WindowList::GetConversationWindow());
    // The flag is set only after the conversation window exists. Later starts skip the
    // conversation while the flag stays set, and its music is B001 rather than B003.
    playerMng->startConversationFlag = true;
    ChangeMusic(SoundMng::kBgmB001);
}
