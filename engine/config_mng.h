#pragma once

// The player's settings, read live by their users and written with every save.
class ConfigMng {
  public:
    static ConfigMng& GetInstance();

    ConfigMng(const ConfigMng&) = delete;
    ConfigMng& operator=(const ConfigMng&) = delete;
    virtual ~ConfigMng();

    // Stores the volume (0 to 255) here and hands it on to the music and the effect players.
    void SetVolume(int volume);
    int GetVolume() const { return volume_; }

    // Frames the typewriter waits per character: 0, 3, 6 or 10.
    int textSpeed = 6;

  private:
    ConfigMng();

    int volume_ = 255;

  public:
    // Grey out the sources that no pending event pairs with an owned source.
    bool combinationHint = false;
    // Show the colour tags of the source descriptions.
    bool keywordHint = false;
};
