// Paths as the game writes them ("data\\save") turned into paths the system takes.
#pragma once

#include <string>

namespace kit {

// The path with every separating '\' made a '/' (Shift-JIS second bytes stay). Null gives
// the empty path.
std::string ToSystemPath(const char* path);

}  // namespace kit
