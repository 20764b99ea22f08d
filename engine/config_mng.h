// The player's settings, read live by the screens and written out with every save.
#pragma once

#include <cstdint>

// The player's settings, read live by their users and written with every save.
class ConfigMng {
  public:
    static constexpr int kMaxVolume = 255;

    static ConfigMng& GetInstance();

    ConfigMng(const ConfigMng&) = delete;
    ConfigMng& operator=(const ConfigMng&) = delete;
    virtual ~ConfigMng();

    // The guards on values read from "config.ini", which is otherwise taken as it is. A text
    // speed is usable unless it is the largest int: the typewriter counts one frame past it. A
    // volume is usable from 0 to 255: the music level and the volume control's knob are computed
    // from it and leave their range (or overflow) outside.
    static bool IsUsableTextSpeed(std::int32_t speed);
    static bool IsUsableVolume(std::int32_t volume);

    // Stores the volume (0 to 255) here and hands it on to the music and the effect players.
    void SetVolume(int newVolume);

    // Frames the typewriter waits per character; the settings window offers 0, 3, 6 and 10.
    int textSpeed = 6;
    // Level of music and effects, 0 to 255; read directly, changed only through SetVolume.
    int volume = 255;
    // Grey out the sources that no pending event pairs with an owned source.
    bool combinationHint = false;
    // Show the colour tags of the source descriptions.
    bool keywordHint = false;

  private:
    ConfigMng();
};
