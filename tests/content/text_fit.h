// How the game lays Shift-JIS texts out, with the widths of the 18-point font taken as 18 pixels
// for a two-byte character and 9 for a one-byte one, to check that the case's texts fit.
#pragma once

#include <string>

namespace content_test {

inline constexpr int kFontSize = 18;

// Width of a text without control marks.
int TextWidth(const std::string& sjis);

// Rows a conversation line takes in its box once it is shown whole (its text area is 450 wide
// and shows the last four rows).
int ConversationRows(const std::string& sjis);

// Rows a source's description takes in its 360-pixel box, tags and line feeds applied.
int DescriptionRows(const std::string& sjis);

}  // namespace content_test
