/*
 * Closes the conversation window: it removes the window from the list, empties the list's handle
 * to it and changes the music to the B003 track.
 */
#include "screens/remove_conversation_window_effect.h"

#include "engine/bgm_controller.h"
#include "engine/sound_mng.h"
#include "screens/conversation_window.h"
#include "screens/window_list.h"

void RemoveConversationWindowEffect::Execute() {
    WindowList& list = *windowList;
    list.RemoveWindow(list.conversationWindow);
    list.conversationWindow.Reset(nullptr);
    BGMController::GetInstance().GetImpl().ChangeBGM(
        SoundMng::GetInstance().GetHandle(SoundMng::kBgmB003));
}
