#include "screens/windows/ending_story_window.h"

#include "app/general_information.h"
#include "engine/error_mng.h"
#include "screens/windows/window_list.h"

void EndingStoryWindow::Draw() {
    if (DrawStory()) {
        ErrorMng::GetInstance().Report("お疲れ様でした。楽しんでいただけたら幸いです。");
    }
}

void WindowList::CreateEndingStoryWindow(std::vector<Vosh::sp<Object>>& lines) {
    WindowList& list = *GeneralInformation::windowList;
    const Vosh::sp<StoryWindow> story(new EndingStoryWindow());
    list.storyWindow = story;
    list.AddWindow(story);
    story->AddObjects(lines);
}
