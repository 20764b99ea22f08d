// How the kit's records read in a failed check, in place of their bytes.
#pragma once

#include <ostream>

#include "kit/backend.h"

namespace kit {

void PrintTo(const ScreenSettings& settings, std::ostream* out);

}  // namespace kit
