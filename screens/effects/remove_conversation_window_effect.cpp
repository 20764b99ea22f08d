/*
 * Removes the conversation window and clears the list's pointer to it. Then it switches the music
 * through BGMController to the handle SoundMng holds for kBgmB003.
 */
#include "screens/effects/remove_conversation_window_effect.h"

#include "engine/bgm_controller.h"
#include "engine/sound_mng.h"
#include "screens/windows/conversation_window.h"
#include "screens/windows/window_list.h"

void RemoveConversationWindowEffect::Execute() {
    WindowList& list = *windowList;
    list.RemoveWindow(list.conversationWindow);
    list.conversationWindow.Reset(nullptr);
    BGMController::GetInstance().GetImpl().ChangeBGM(
        SoundMng::GetInstance().GetHandle(SoundMng::kBgmB003));
}
