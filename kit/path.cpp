#include "kit/path.h"

#include "kit/crt.h"

namespace kit {

std::string ToSystemPath(const char* path) {
    if (path == nullptr) {
        return {};
    }
    std::string converted(path);
    for (std::size_t i = 0; i < converted.size(); ++i) {
        if (IsSjisLeadByte(static_cast<unsigned char>(converted[i]))) {
            // The second byte of a character such as "ソ" can be 0x5C and is no separator.
            ++i;
        } else if (converted[i] == '\\') {
            converted[i] = '/';
        }
    }
    return converted;
}

}  // namespace kit
