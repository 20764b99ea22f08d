#pragma once

#include <string>

#include "screens/object.h"

// One spoken line: the speaker's portrait, a text typed out character by character and up to
// two labels naming the sources of a deduction.
class ConversationObject : public Object {
  public:
    ConversationObject();
    ~ConversationObject() override;

    void SetText(std::string text);
    void SetLabels(std::string a, std::string b);
    bool IsFinished() override;

    int tick = 0;
    int page = 0;
    int soundId = 0;
    bool soundPlayed = false;
    bool pageComplete = false;
    bool skipping = false;
    std::string fullText;
    std::string shownText;
    bool finished = false;
    std::string labelA;
    std::string labelB;
};
