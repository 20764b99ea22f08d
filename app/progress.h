// The root object: owns the shared game objects and runs one frame's steps in order.
#pragma once

#include "app/draw_mng.h"
#include "model/event_list.h"
#include "model/player_mng.h"
#include "model/source_list.h"
#include "screens/effects/effect_list.h"
#include "screens/scenes/scene_mng.h"
#include "screens/windows/pop_up_window.h"
#include "screens/windows/window_list.h"

// The root object: owns the game's shared objects and runs one frame in a fixed order.
class Progress {
  public:
    Progress();
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;
    virtual ~Progress();

    // Reads the story and source files, publishes the shared objects and starts the first
    // scene: the newest save resumed into the investigation, or else the opening story.
    void Init();
    // Runs one frame.
    void Update();
    // The steps of a frame in their order, up to the frame pacing: the mouse read and handed
    // out, the windows and the tooltip drawn, the effects run, the next scene started, the
    // bursts, effect copies and music moved on, and the frame's time waited out.
    static void RunFrameSteps(WindowList& windows, PopUpWindow& tooltip, EffectList& effects,
                              SceneMng& scenes);
    // True once a pending message has been shown: the frame loop ends after this frame.
    bool ShouldQuit() const { return quit_; }

  private:
    void Publish();
    void Unpublish();
    // The opening story, or the investigation when a save was found and read.
    void StartFirstScene();

    bool quit_ = false;
    WindowList windowList_;
    SceneMng sceneMng_;
    DrawMng drawMng_;
    WindowList* windowListPointer_ = nullptr;
    EventList eventList_;
    SourceList sourceList_;
    PlayerMng playerMng_;
    EffectList effectList_;
    PopUpWindow popUpWindow_;
};
