// The open windows, one slot per kind, and their draw order.
#pragma once

#include <string>
#include <vector>

#include "engine/vosh_sp.h"

class Window;
class Object;
class DelegateBase;
class MainWindow;
class ConversationWindow;
class SourceWindow;
class CheckYesNoWindow;
class StoryWindow;
class SelectConfigWindow;
class ConfigWindow;
class HelpWindow;

// The open windows: one named slot per window kind and the draw order, bottom to top, with
// the icon bar kept above every window but the settings and help windows.
class WindowList {
  public:
    WindowList();
    virtual ~WindowList();

    void AddWindow(Vosh::sp<Window> window);
    void RemoveWindow(Vosh::sp<Window> window);
    void DrawWindows();
    void RemoveSourceWindow();
    void RemoveCheckYesNoWindow();

    static void ClearWindows();
    static void CreateMainWindow();
    static Vosh::sp<MainWindow> GetMainWindow();
    static void CreateConversationWindow(std::vector<Vosh::sp<Object>>& lines);
    static Vosh::sp<ConversationWindow> GetConversationWindow();
    static void CreateSourceWindow(std::string category);
    static Vosh::sp<SourceWindow> GetSourceWindow();
    static void CreateCheckYesNoWindow(std::vector<Vosh::sp<DelegateBase>>& yesList,
                                       std::vector<Vosh::sp<DelegateBase>>& noList,
                                       std::string question);
    static void CreateOpeningStoryWindow(std::vector<Vosh::sp<Object>>& lines);
    static void CreateEndingStoryWindow(std::vector<Vosh::sp<Object>>& lines);
    static Vosh::sp<StoryWindow> GetStoryWindow();
    static void CreateSelectConfigWindow();
    static void CreateConfigWindow();
    static void CreateHelpWindow();

    Vosh::sp<MainWindow> mainWindow;
    Vosh::sp<ConversationWindow> conversationWindow;
    Vosh::sp<SourceWindow> sourceWindow;
    Vosh::sp<CheckYesNoWindow> checkYesNoWindow;
    Vosh::sp<StoryWindow> storyWindow;
    Vosh::sp<SelectConfigWindow> selectConfigWindow;
    Vosh::sp<ConfigWindow> configWindow;
    Vosh::sp<HelpWindow> helpWindow;
    std::vector<Vosh::sp<Window>> drawOrder;
};

// Erases every entry of the list that holds the object, keeping the others in order.
void EraseEqualObjects(Vosh::sp<Object> object, std::vector<Vosh::sp<Object>>& list);
