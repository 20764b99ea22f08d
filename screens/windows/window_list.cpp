#include "screens/windows/window_list.h"

#include <algorithm>

#include "app/general_information.h"
#include "screens/objects/object.h"
#include "screens/windows/check_yes_no_window.h"
#include "screens/windows/config_window.h"
#include "screens/windows/conversation_window.h"
#include "screens/windows/help_window.h"
#include "screens/windows/main_window.h"
#include "screens/windows/select_config_window.h"
#include "screens/windows/source_window.h"
#include "screens/windows/story_window.h"
#include "screens/windows/window.h"

namespace {

bool HoldsSame(const Vosh::sp<Window>& first, const Vosh::sp<Window>& second) {
    return first.Get() == second.Get();
}

}  // namespace

WindowList::WindowList() = default;

WindowList::~WindowList() = default;

void WindowList::AddWindow(Vosh::sp<Window> window) {
    const Vosh::sp<Window> iconBar = selectConfigWindow;
    if (iconBar && !HoldsSame(window, iconBar) && !HoldsSame(window, configWindow) &&
        !HoldsSame(window, helpWindow)) {
        RemoveWindow(iconBar);
        drawOrder.push_back(window);
        AddWindow(iconBar);
        return;
    }
    drawOrder.push_back(window);
}

void WindowList::RemoveWindow(Vosh::sp<Window> window) {
    std::erase_if(drawOrder,
                  [&window](const Vosh::sp<Window>& entry) { return HoldsSame(entry, window); });
}

void WindowList::DrawWindows() {
    for (std::size_t index = 0; index < drawOrder.size(); ++index) {
        const Vosh::sp<Window> window = drawOrder[index];
        if (window->animating) {
            window->StepFade();
        }
        window->Draw();
    }
}

void WindowList::ClearWindows() {
    WindowList& list = *GeneralInformation::windowList;
    list.drawOrder.clear();
    list.mainWindow.Reset(nullptr);
    list.conversationWindow.Reset(nullptr);
    list.sourceWindow.Reset(nullptr);
    list.checkYesNoWindow.Reset(nullptr);
    list.storyWindow.Reset(nullptr);
    list.selectConfigWindow.Reset(nullptr);
    list.configWindow.Reset(nullptr);
    list.helpWindow.Reset(nullptr);
}

Vosh::sp<MainWindow> WindowList::GetMainWindow() {
    return GeneralInformation::windowList->mainWindow;
}

Vosh::sp<ConversationWindow> WindowList::GetConversationWindow() {
    return GeneralInformation::windowList->conversationWindow;
}

Vosh::sp<SourceWindow> WindowList::GetSourceWindow() {
    return GeneralInformation::windowList->sourceWindow;
}

Vosh::sp<StoryWindow> WindowList::GetStoryWindow() {
    return GeneralInformation::windowList->storyWindow;
}

void EraseEqualObjects(Vosh::sp<Object> object, std::vector<Vosh::sp<Object>>& list) {
    std::erase_if(list,
                  [&object](const Vosh::sp<Object>& entry) { return entry.Get() == object.Get(); });
}
