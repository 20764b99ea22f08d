#pragma once

// The player's settings, read live by their users and written with every save.
class ConfigMng {
  public:
    static ConfigMng& GetInstance();

    ConfigMng(const ConfigMng&) = delete;
    ConfigMng& operator=(const ConfigMng&) = delete;
    virtual ~ConfigMng();

    // Stores the volume (0 to 255) here and hands it on to the music and the effect players.
    void SetVolume(int newVolume);

    // Frames the typewriter waits per character: 0, 3, 6 or 10.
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
