// One line of a story event: the speaker's portrait key and the text.
#pragma once

#include <cstdint>
#include <string>

// One line of a story event as the story file holds it: the speaker's portrait and the text.
struct Conversation {
    std::int32_t reserved = 0;
    std::string portraitKey;
    std::string text;
};
