#include "screens/windows/opening_story_window.h"

#include "app/general_information.h"
#include "screens/effects/remove_opening_story_window_effect.h"
#include "screens/windows/window_list.h"

void OpeningStoryWindow::Draw() {
    if (DrawStory()) {
        new RemoveOpeningStoryWindowEffect();
    }
}

void WindowList::CreateOpeningStoryWindow(std::vector<Vosh::sp<Object>>& lines) {
    WindowList& list = *GeneralInformation::windowList;
    const Vosh::sp<StoryWindow> story(new OpeningStoryWindow());
    list.storyWindow = story;
    list.AddWindow(story);
    story->AddObjects(lines);
}
