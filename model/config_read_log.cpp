/*
 * Collects, setting by setting, whether each config value was taken or left as it was, then builds
 * one log line from those two comma-separated lists and the file's size set against the ten bytes
 * expected. Read is called once per setting; Noteworthy and Line then take the count of bytes left
 * unread after the settings.
 */
#include "model/config_read_log.h"

#include <utility>

namespace {

// Text speed, volume and the two hint flags.
constexpr std::int64_t kConfigFileBytes = 10;

void Append(std::string& list, const std::string& item) {
    // A comma goes in only after the first item, so appending "a" then "b" gives "a, b".
    list += (list.empty() ? "" : ", ") + item;
}

}  // namespace

ConfigReadLog::ConfigReadLog(std::string fileName, std::int64_t fileBytes)
    : fileName_(std::move(fileName)), fileBytes_(fileBytes) {}

bool ConfigReadLog::Read(const char* setting, bool read, std::int64_t value, bool usable) {
    if (!read) {
        Append(kept_, setting);
    } else if (!usable) {
        Append(kept_, std::string(setting) + " (" + std::to_string(value) + " is unusable)");
    } else {
        Append(taken_, std::string(setting) + " " + std::to_string(value));
    }
    return read && usable;
}

bool ConfigReadLog::Noteworthy(std::int64_t unread) const {
    // Any one of the three is enough: a 12-byte file whose settings were all taken still counts.
    return fileBytes_ != kConfigFileBytes || !kept_.empty() || unread != 0;
}

std::string ConfigReadLog::Line(std::int64_t unread) const {
    std::string line = fileName_ + ": " + std::to_string(fileBytes_) + " bytes, " +
                       std::to_string(kConfigFileBytes) +
                       " expected; taken: " + (taken_.empty() ? "nothing" : taken_);
    if (!kept_.empty()) {
        line += "; kept as they were: " + kept_;
    }
    if (unread != 0) {
        line += "; the " + std::to_string(unread) + " bytes after them were not read";
    }
    return line;
}
