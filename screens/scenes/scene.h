// Base of the game's phases: opening, investigation and ending.
#pragma once

#include "engine/general_information.h"

// One phase of the game; starting it clears every window and builds its own windows and music.
class Scene : public GeneralInformation {
  public:
    Scene() = default;
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    virtual ~Scene();

    virtual void Start() = 0;

  protected:
    // Cross-fades the music to the looping track of this sound table entry.
    static void ChangeMusic(int soundEntry);
    // Puts the story background on the story window, fades it in and plays the entry's music.
    static void ShowStoryWindow(int soundEntry);
};
