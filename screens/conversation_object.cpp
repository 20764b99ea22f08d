/*
 * Sets up a conversation line at a fixed screen position and stores the text and labels it is
 * given; the typing state lives in the public fields.
 */
#include "screens/conversation_object.h"

#include "screens/position.h"

ConversationObject::ConversationObject() {
    position.Reset(new Position{125.0, 425.0});
    image.Reset(new int(0));
}

ConversationObject::~ConversationObject() = default;

void ConversationObject::SetText(std::string text) {
    fullText = std::move(text);
}

void ConversationObject::SetLabels(std::string a, std::string b) {
    labelA = std::move(a);
    labelB = std::move(b);
}

bool ConversationObject::IsFinished() {
    return finished;
}
