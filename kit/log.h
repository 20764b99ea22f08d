// The kit's log: lines appended to "Log.txt" in the current working directory.
#pragma once

#include <string>

namespace kit {

// Turns the log on or off (EnableKitLog); it starts off.
void SetLogEnabled(bool enabled);
bool LogEnabled();

// Appends one line when the log is on. Safe to call from any thread.
void Log(const std::string& line);

}  // namespace kit
