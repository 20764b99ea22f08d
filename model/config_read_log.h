// What a read of the config file took and what it left as it was, for the log.
#pragma once

#include <cstdint>
#include <string>

// What a read of the config file took and what it left as it was, for the log.
class ConfigReadLog {
  public:
    ConfigReadLog(std::string fileName, std::int64_t fileBytes);

    // Notes one setting; true when its value was read and can be used.
    bool Read(const char* setting, bool read, std::int64_t value, bool usable);
    // Whether the log should hear of the read: a file of another size, or a value not taken.
    bool Noteworthy(std::int64_t unread) const;
    std::string Line(std::int64_t unread) const;

  private:
    std::string fileName_;
    std::int64_t fileBytes_;
    std::string taken_;
    std::string kept_;
};
