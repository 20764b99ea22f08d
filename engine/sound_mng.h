// The sounds loaded at start-up, played by id: music tracks and sound effects.
#pragma once

// The table of sounds loaded at start-up, played by id: ids 1 to 4 switch the music, the other
// ids play their entry as an overlapping sound effect.
class SoundMng {
  public:
    static constexpr int kEntryCount = 17;

    // Entries of the table.
    static constexpr int kSuccessSe = 5;     // S002.ogg
    static constexpr int kFailureSe = 6;     // S005.ogg
    static constexpr int kConfirmSe = 7;     // S006.ogg
    static constexpr int kRefuseSe = 8;      // S007.ogg
    static constexpr int kDayAdvanceSe = 9;  // S008.ogg
    static constexpr int kBgmB001 = 10;      // the main scene's first start
    static constexpr int kBgmB002 = 11;
    static constexpr int kBgmB003 = 12;  // the investigation track
    static constexpr int kBgmB004 = 13;  // the opening story
    static constexpr int kBgmB005 = 14;  // the ending story
    static constexpr int kBgmB006 = 15;
    static constexpr int kBgmB007 = 16;

    static SoundMng& GetInstance();

    SoundMng(const SoundMng&) = delete;
    SoundMng& operator=(const SoundMng&) = delete;
    // Deletes no sound: the kit is shut down by then.
    virtual ~SoundMng();

    // Loads every sound of the table from "data\sound"; a file that fails leaves its entry -1.
    void LoadAll();
    // Ids 1 to 4 switch the music, 0 and 5 to 16 play that entry as an effect; any other id
    // (the story data could hold one) does nothing.
    void Play(int id);
    // Halts all music at once.
    void StopBGM();

    // The sound handle of a table entry; -1 for an entry outside the table.
    int GetHandle(int entry) const;

  private:
    SoundMng();

    int handles_[kEntryCount] = {};
};
