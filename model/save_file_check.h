// A look through a save file before anything is taken from it.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "model/event_list.h"
#include "model/source_list.h"

// What a look through a save file found before anything is taken from it.
struct SaveFileVerdict {
    // Why the file cannot be loaded into this story (Shift-JIS); empty when it can.
    std::string refusal;
    // Bytes after the last record; nothing reads them.
    std::int64_t extraBytes = 0;
};

// Reads a whole save file from its current position and tells whether the story can take it:
// every record is there, the day and the points could occur in play, and every source and event
// id it names is one the source and story files hold.
SaveFileVerdict CheckSaveFile(std::FILE* file, const SourceTable& sources,
                              const EventTable& events);
