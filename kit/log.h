// The kit's log: lines appended to "Log.txt" in the home folder, in UTF-8, one event a line.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace kit {

// Past this size the log starts afresh; the lines before are kept in kLogOldFileName.
inline constexpr std::uintmax_t kLogMaxBytes = 1024 * 1024;
// Longest line written; longer ones are cut and marked.
inline constexpr std::size_t kLogMaxLineBytes = 4096;
inline constexpr const char* kLogFileName = "Log.txt";
inline constexpr const char* kLogOldFileName = "Log.old.txt";

// Turns the log on or off (EnableKitLog); it starts off. Turning it on fixes its folder to the
// working directory unless a folder is fixed already.
void SetLogEnabled(bool enabled);

// Fixes the folder the log is written to, whatever the working directory later becomes; the
// kit fixes it again when it starts. An empty path unfixes it (the log then follows the working
// directory).
void SetLogFolder(const std::filesystem::path& folder);

// Appends one line when the log is on. The line is UTF-8 or the game's Shift-JIS; it is
// written in UTF-8 with control characters escaped. Safe to call from any thread. Only a regular
// file of one name is written or moved aside: with a pipe, a folder, a symbolic link or a hard
// link (a file of more than one name) in the log's place the line is dropped at once and what is
// there is left as it is.
void Log(const std::string& line);

// The line as the log writes it.
std::string LogLineText(const std::string& line);

}  // namespace kit
