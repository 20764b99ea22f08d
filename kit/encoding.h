// Conversions between the game's Shift-JIS (code page 932) and UTF-8.
#pragma once

#include <optional>
#include <string>

namespace kit {

// nullopt when the text holds a byte sequence that is not valid in the source encoding
// (including a character cut off at the end).
std::optional<std::string> SjisToUtf8(const std::string& sjis);
std::optional<std::string> Utf8ToSjis(const std::string& utf8);

}  // namespace kit
