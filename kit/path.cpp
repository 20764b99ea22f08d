#include "kit/path.h"

#include <algorithm>

namespace kit {

std::string ToSystemPath(const char* path) {
    if (path == nullptr) {
        return {};
    }
    std::string converted(path);
    std::replace(converted.begin(), converted.end(), '\\', '/');
    return converted;
}

}  // namespace kit
