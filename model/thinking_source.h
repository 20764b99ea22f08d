// The two sources of one deduction, in the order the player chose them.
#pragma once

#include <cstdint>

// The two sources of one deduction, in the order the player chose them.
struct ThinkingSource {
    std::int32_t firstId = -1;
    std::int32_t secondId = -1;
};
