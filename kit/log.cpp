#include "kit/log.h"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace kit {
namespace {

std::atomic<bool> logEnabled{false};
std::mutex logMutex;

}  // namespace

void SetLogEnabled(bool enabled) {
    logEnabled = enabled;
}

bool LogEnabled() {
    return logEnabled;
}

void Log(const std::string& line) {
    if (!logEnabled) {
        return;
    }
    std::lock_guard<std::mutex> lock(logMutex);
    std::FILE* file = std::fopen("Log.txt", "ab");
    if (file == nullptr) {
        return;
    }
    std::fwrite(line.data(), 1, line.size(), file);
    std::fputc('\n', file);
    std::fclose(file);
}

}  // namespace kit
