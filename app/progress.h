#pragma once

#include "app/draw_mng.h"
#include "screens/effect_list.h"

// The root object: owns the game's shared objects and runs one frame in a fixed order.
class Progress {
  public:
    Progress();
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;
    virtual ~Progress();

    // Publishes the shared objects and prepares the first scene.
    void Init();
    // Runs one frame.
    void Update();
    // True once a pending message has been shown: the frame loop ends after this frame.
    bool ShouldQuit() const { return quit_; }

  private:
    bool quit_ = false;
    DrawMng drawMng_;
    EffectList effectList_;
};
