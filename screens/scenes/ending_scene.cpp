/*
 * Starts the ending: it clears every window, turns the ending data into conversation objects and
 * builds the story window from them.
 */
#include "screens/scenes/ending_scene.h"

#include <vector>

#include "engine/sound_mng.h"
#include "model/event_list.h"
#include "screens/objects/object.h"
#include "screens/windows/window_list.h"

void EndingScene::Start() {
    WindowList::ClearWindows();
    std::vector<Vosh::sp<Object>> lines;
    eventList->CreateConversationObjects(lines, eventList->endingData);
    WindowList::CreateEndingStoryWindow(lines);
    ShowStoryWindow(SoundMng::kBgmB005);
}
