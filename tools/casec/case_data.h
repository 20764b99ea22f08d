// The case as read from its source files: UTF-8 texts, every value with the place it came from.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/casec/diagnostics.h"

namespace casec {

// A value with the place in the source files it came from.
template <typename T>
struct Located {
    T value{};
    Location at;
};

// One spoken line: the speaker's portrait key and the text with its control marks.
struct StoryLine {
    Located<std::string> portraitKey;
    Located<std::string> text;
};

// One event record of a story file; absent fields keep the values the game reads as "none".
struct StoryEvent {
    Location at;
    Located<std::int32_t> id;
    Located<std::string> name;
    Located<std::int32_t> soundId{0, {}};
    Located<std::int32_t> sourceA{-1, {}};
    Located<std::int32_t> sourceB{-1, {}};
    Located<std::int32_t> minimumDay{1, {}};
    Located<std::int32_t> rewardSource{-1, {}};
    std::vector<Located<std::int32_t>> prerequisites;
    std::vector<Located<std::int32_t>> markIds;
    std::vector<StoryLine> lines;

    bool HasPair() const { return sourceA.value != -1; }
};

// One story source file: the events of one data file, in file order.
struct StoryFile {
    std::string path;
    std::vector<StoryEvent> events;
};

// One source record: id, start flag, category, title and description.
struct CaseSource {
    Location at;
    Located<std::int32_t> id;
    bool startFlag = false;
    Located<std::string> category;
    Located<std::string> title;
    Located<std::string> text;
};

// The source file: every source, in file order.
struct SourceFile {
    std::string path;
    std::vector<CaseSource> sources;
};

// The whole case: the investigation, the three scene scripts and the sources.
struct CaseData {
    StoryFile events;
    StoryFile opening;
    StoryFile start;
    StoryFile ending;
    SourceFile sources;
};

// The id of the event whose firing solves the case.
inline constexpr std::int32_t kCaseSolvedEventId = 999999;

}  // namespace casec
