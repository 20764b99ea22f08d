/*
 * Keeps the open windows: one slot per window kind for direct access, and drawOrder for painting,
 * bottom first. The static Create and Get functions work on the single list in
 * GeneralInformation::windowList, so that pointer must be set before any of them is called.
 * AddWindow keeps the icon bar above every window except the settings and help windows, which go
 * above it. Taking a window out of drawOrder and emptying its slot are separate steps;
 * RemoveSourceWindow and RemoveCheckYesNoWindow do both.
 */
#include "screens/windows/window_list.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/general_information.h"
#include "screens/objects/object.h"
#include "screens/windows/check_yes_no_window.h"
#include "screens/windows/config_window.h"
#include "screens/windows/conversation_window.h"
#include "screens/windows/ending_story_window.h"
#include "screens/windows/help_window.h"
#include "screens/windows/main_window.h"
#include "screens/windows/opening_story_window.h"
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

// Example: with the order [main, bar], adding a conversation window gives [main, conversation,
// bar]. The recursive call adds the bar again, and since the bar matches itself it is simply
// appended. Adding the settings window instead gives [main, bar, settings].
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
    // Erases every entry that holds the window, so a window added twice is removed entirely.
    std::erase_if(drawOrder,
                  [&window](const Vosh::sp<Window>& entry) { return HoldsSame(entry, window); });
}

void WindowList::DrawWindows() {
    // Each animating window takes its fade step just before its own Draw, so the tint set by
    // StepFade applies to that window's drawing.
    for (std::size_t index = 0; index < drawOrder.size(); ++index) {
        const Vosh::sp<Window> window = drawOrder[index];
        if (window->animating) {
            window->StepFade();
        }
        window->Draw();
    }
}

void WindowList::RemoveSourceWindow() {
    RemoveWindow(sourceWindow);
    // The draw-order entry is removed first, while the slot still names the window to remove.
    sourceWindow.Reset(nullptr);
}

void WindowList::RemoveCheckYesNoWindow() {
    RemoveWindow(checkYesNoWindow);
    checkYesNoWindow.Reset(nullptr);
}

void WindowList::ClearWindows() {
    // Empties the draw order and every slot, including the icon bar's, so the next scene must
    // create its windows again.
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

void WindowList::CreateMainWindow() {
    WindowList& list = *GeneralInformation::windowList;
    list.mainWindow.Reset(new MainWindow());
    list.AddWindow(list.mainWindow);
}

Vosh::sp<MainWindow> WindowList::GetMainWindow() {
    return GeneralInformation::windowList->mainWindow;
}

void WindowList::CreateConversationWindow(std::vector<Vosh::sp<Object>>& lines) {
    WindowList& list = *GeneralInformation::windowList;
    list.conversationWindow.Reset(new ConversationWindow());
    list.AddWindow(list.conversationWindow);
    for (const Vosh::sp<Object>& line : lines) {
        list.conversationWindow->objects.push_back(line);
    }
}

Vosh::sp<ConversationWindow> WindowList::GetConversationWindow() {
    return GeneralInformation::windowList->conversationWindow;
}

void WindowList::CreateSourceWindow(std::string category) {
    WindowList& list = *GeneralInformation::windowList;
    // An open source window is reused. Only its scroll offset is reset and its rows are rebuilt,
    // so its selections carry over into SetCategory.
    if (list.sourceWindow) {
        list.sourceWindow->scrollOffset = 0;
    } else {
        list.sourceWindow.Reset(new SourceWindow());
        list.AddWindow(list.sourceWindow);
    }
    list.sourceWindow->SetCategory(GeneralInformation::playerMng, std::move(category));
}

Vosh::sp<SourceWindow> WindowList::GetSourceWindow() {
    return GeneralInformation::windowList->sourceWindow;
}

void WindowList::CreateCheckYesNoWindow(std::vector<Vosh::sp<DelegateBase>>& yesList,
                                        std::vector<Vosh::sp<DelegateBase>>& noList,
                                        std::string question) {
    WindowList& list = *GeneralInformation::windowList;
    // Replaces whatever window the slot held; only RemoveCheckYesNoWindow takes a question window
    // out of the draw order.
    list.checkYesNoWindow.Reset(new CheckYesNoWindow());
    list.AddWindow(list.checkYesNoWindow);
    list.checkYesNoWindow->Build(yesList, noList, std::move(question));
}

void WindowList::CreateOpeningStoryWindow(std::vector<Vosh::sp<Object>>& lines) {
    WindowList& list = *GeneralInformation::windowList;
    // The opening and ending stories share the storyWindow slot.
    const Vosh::sp<StoryWindow> story(new OpeningStoryWindow());
    list.storyWindow = story;
    list.AddWindow(story);
    story->AddObjects(lines);
}

void WindowList::CreateEndingStoryWindow(std::vector<Vosh::sp<Object>>& lines) {
    WindowList& list = *GeneralInformation::windowList;
    const Vosh::sp<StoryWindow> story(new EndingStoryWindow());
    list.storyWindow = story;
    list.AddWindow(story);
    story->AddObjects(lines);
}

Vosh::sp<StoryWindow> WindowList::GetStoryWindow() {
    return GeneralInformation::windowList->storyWindow;
}

void WindowList::CreateSelectConfigWindow() {
    WindowList& list = *GeneralInformation::windowList;
    // Whether the bar gets the full icon set depends only on a main window existing when the bar
    // is made. The progress tests see one icon in the opening and four once the main scene runs.
    const bool full = static_cast<bool>(list.mainWindow);
    list.selectConfigWindow.Reset(new SelectConfigWindow(full));
    list.AddWindow(list.selectConfigWindow);
}

void WindowList::CreateConfigWindow() {
    WindowList& list = *GeneralInformation::windowList;
    // There is at most one settings window in the slot: a request while one is open does nothing.
    if (list.configWindow) {
        return;
    }
    list.configWindow.Reset(new ConfigWindow());
    list.AddWindow(list.configWindow);
}

// A help window still in the slot leaves the draw order with its slot, so that no help window
// stays on the screen that nothing can close.
void WindowList::CreateHelpWindow() {
    WindowList& list = *GeneralInformation::windowList;
    if (list.helpWindow) {
        list.RemoveWindow(list.helpWindow);
    }
    list.helpWindow.Reset(new HelpWindow());
    list.AddWindow(list.helpWindow);
}

// Compares by identity, so only entries holding this very object are erased.
void EraseEqualObjects(Vosh::sp<Object> object, std::vector<Vosh::sp<Object>>& list) {
    std::erase_if(list,
                  [&object](const Vosh::sp<Object>& entry) { return entry.Get() == object.Get(); });
}
