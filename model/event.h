// One story event: the sources that fire it, when it may, what it hands over, its lines.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/vosh_sp.h"
#include "model/conversation.h"

// One story event: the pair of sources that fires it, when it may fire, what it hands over and
// marks, and the lines that tell it.
class Event {
  public:
    virtual ~Event();

    std::int32_t id = 0;
    std::string name;
    std::int32_t soundId = 0;
    std::int32_t sourceA = -1;
    std::int32_t sourceB = -1;
    std::int32_t rewardSource = -1;
    std::int32_t minimumDay = 0;
    std::vector<std::int32_t> prerequisites;
    std::vector<std::int32_t> markIds;
    std::vector<Vosh::sp<Conversation>> lines;
    bool occurred = false;
};
