// The smallest story and source files whose references all hold: one source and the case-solved
// event alone, which names nothing; the three scripted stories empty.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

inline std::string SmallestStoryInt32(std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    return {static_cast<char>(bits & 0xFF), static_cast<char>(bits >> 8 & 0xFF),
            static_cast<char>(bits >> 16 & 0xFF), static_cast<char>(bits >> 24 & 0xFF)};
}

// File names below "data" with their bytes.
inline std::vector<std::pair<std::string, std::string>> SmallestStoryFiles() {
    const std::string empty = SmallestStoryInt32(0);
    std::string caseSolved = SmallestStoryInt32(1) + SmallestStoryInt32(999999) + empty + empty;
    for (const std::int32_t field : {-1, -1, 1, -1, 0, 0, 0}) {
        caseSolved += SmallestStoryInt32(field);
    }
    const std::string oneSource = SmallestStoryInt32(1) + SmallestStoryInt32(1) +
                                  std::string(1, '\0') + empty + empty + empty;
    return {{"eventdata.dat", caseSolved},
            {"openingdata.dat", empty},
            {"startdata.dat", empty},
            {"endingdata.dat", empty},
            {"sourcedata.dat", oneSource}};
}
