// Reads the game's story and source files back, field by field, for the tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace content_test {

// One line record as stored.
struct DatLine {
    std::int32_t reserved = 0;
    std::string portraitKey;
    std::string text;
};

// One event record as stored, fields in file order.
struct DatEvent {
    std::int32_t id = 0;
    std::int32_t soundId = 0;
    std::string name;
    std::int32_t sourceA = -1;
    std::int32_t sourceB = -1;
    std::int32_t minimumDay = 0;
    std::int32_t rewardSource = -1;
    std::vector<std::int32_t> prerequisites;
    std::vector<std::int32_t> markIds;
    std::vector<DatLine> lines;
};

// One source record as stored, fields in file order.
struct DatSource {
    std::int32_t id = 0;
    std::uint8_t startFlag = 0;
    std::string category;
    std::string title;
    std::string text;
};

// Both throw std::runtime_error when the bytes end early or hold bytes past the last record.
std::vector<DatEvent> ReadStoryBytes(const std::string& bytes);
std::vector<DatSource> ReadSourceBytes(const std::string& bytes);

}  // namespace content_test
