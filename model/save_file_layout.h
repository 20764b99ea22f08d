// The sizes of the packed records of a save file.
#pragma once

#include <cstdint>

// Sizes of the packed records of a save file.
namespace SaveFileLayout {

// Day, points, start conversation flag and the three slots of today's deductions.
inline constexpr std::int64_t kPlayerHeaderBytes = 33;
// A deduction history entry: the first and the second source id.
inline constexpr std::int64_t kPairBytes = 8;
// An owned source: its id and its new mark.
inline constexpr std::int64_t kOwnedSourceBytes = 5;
// An event: its id and its occurred flag.
inline constexpr std::int64_t kEventBytes = 5;

}  // namespace SaveFileLayout
