// Saving and loading games and "config.ini", and finding the newest save to resume.
#pragma once

#include <cstdio>
#include <functional>
#include <string>

#include "engine/general_information.h"

// Writes and reads the save files and "config.ini", and finds the newest save to resume.
class SaveMng : public GeneralInformation {
  public:
    static SaveMng& GetInstance();

    SaveMng(const SaveMng&) = delete;
    SaveMng& operator=(const SaveMng&) = delete;
    virtual ~SaveMng();

    // Writes the save file beside the chosen one and puts it in its place only once it is
    // complete, then writes "config.ini". False, with the chosen file untouched and no config
    // written, when anything failed.
    bool Save(std::string fileName);
    // Reads a save file into the player state and the event flags. A file that does not open
    // changes nothing; one that is damaged, or that names a day, points, source or event that
    // this story cannot hold, changes nothing either and is written to the log. Bytes after the
    // last record are not read and are written to the log.
    bool Load(std::string fileName);
    bool SaveWithDialog();
    bool LoadWithDialog();
    bool SaveConfig();
    // Reads "config.ini" into ConfigMng, taking the values as they are but for ConfigMng's guards;
    // a value that is missing or unusable stays as it was. The log hears of both, and of a file
    // that is not ten bytes long.
    void LoadConfig();
    // The file name of the newest "*.sav" in "data\save", or "" when there is none.
    std::string FindNewestSave();

    std::FILE* file = nullptr;

  private:
    SaveMng();

    // Writes through the writer into a file beside path, then renames it over path.
    bool WriteReplacing(const std::string& path, const std::function<void()>& writer);
};
