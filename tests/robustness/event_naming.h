// A story file given one event more, which names portraits: the story loads them with the rest.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace robustness {

inline std::string Int32(std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    return {static_cast<char>(bits & 0xFF), static_cast<char>(bits >> 8 & 0xFF),
            static_cast<char>(bits >> 16 & 0xFF), static_cast<char>(bits >> 24 & 0xFF)};
}

inline std::string DatString(const std::string& text) {
    return Int32(static_cast<std::int32_t>(text.size())) + text;
}

// The story's bytes with an event holding a line spoken by each portrait named (a file name
// without its extension). It waits on itself, so it never happens, but its portraits are loaded
// with the story.
inline std::string WithEventNaming(std::string story, const std::vector<std::string>& portraits) {
    constexpr std::int32_t kId = 777777;
    std::string event = Int32(kId) + Int32(0) + DatString("") + Int32(-1) + Int32(-1) + Int32(1) +
                        Int32(-1) + Int32(1) + Int32(kId) + Int32(0) +
                        Int32(static_cast<std::int32_t>(portraits.size()));
    for (const std::string& portrait : portraits) {
        event += Int32(0) + DatString(portrait) + DatString("...");
    }
    const std::uint32_t count =
        static_cast<unsigned char>(story[0]) | static_cast<unsigned char>(story[1]) << 8 |
        static_cast<unsigned char>(story[2]) << 16 |
        static_cast<std::uint32_t>(static_cast<unsigned char>(story[3])) << 24;
    story.replace(0, 4, Int32(static_cast<std::int32_t>(count + 1)));
    return story + event;
}

}  // namespace robustness
