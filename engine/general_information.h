// The published pointers to the shared objects that Progress owns.
#pragma once

class EffectList;
class EventList;
class SceneMng;
class PlayerMng;
class SourceList;
class WindowList;
class PopUpWindow;

// Empty base through which the game reaches the shared objects that Progress owns.
class GeneralInformation {
  public:
    static EffectList* effectList;
    static EventList* eventList;
    static SceneMng* sceneMng;
    static PlayerMng* playerMng;
    static SourceList* sourceList;
    static WindowList* windowList;
    static PopUpWindow* popUpWindow;
};
