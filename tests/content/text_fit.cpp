/*
 * Measures Shift_JIS text in pixels for the game's text boxes. Characters are walked as one or two
 * bytes according to their first byte, with a two-byte character taking kFontSize and a one-byte
 * character half of that. ConversationRows wraps at 450 and follows line feeds and backslash
 * escapes. DescriptionRows first strips tags and notes line feeds, then wraps at 350.
 */
#include "tests/content/text_fit.h"

#include <vector>

namespace content_test {
namespace {

// These are the Shift_JIS lead-byte ranges, and a lead byte starts a two-byte character.
bool IsLeadByte(unsigned char byte) {
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

int CharacterWidth(unsigned char lead) {
    return IsLeadByte(lead) ? kFontSize : kFontSize / 2;
}

std::size_t CharacterLength(const std::string& text, std::size_t at) {
    return IsLeadByte(static_cast<unsigned char>(text[at])) ? 2 : 1;
}

// "、" and "。", which may overhang a full conversation row.
bool IsClosingMark(const std::string& text, std::size_t at) {
    return text.compare(at, 2, "\x81\x41") == 0 || text.compare(at, 2, "\x81\x42") == 0;
}

// "。", "、", "," and ".", which never begin a description row.
bool IsNoLineStart(const std::string& character) {
    return character == "\x81\x42" || character == "\x81\x41" || character == "," ||
           character == ".";
}

}  // namespace

// Sums widths without wrapping, with a line feed counted as a one-byte character. With kFontSize
// 18, as the tests imply, "a" plus one two-byte character gives 9 + 18 = 27.
int TextWidth(const std::string& sjis) {
    int width = 0;
    for (std::size_t i = 0; i < sjis.size(); i += CharacterLength(sjis, i)) {
        width += CharacterWidth(static_cast<unsigned char>(sjis[i]));
    }
    return width;
}

int ConversationRows(const std::string& sjis) {
    int rows = 0;
    int width = 0;
    bool rowOpen = false;
    std::size_t i = 0;
    while (i < sjis.size()) {
        const auto byte = static_cast<unsigned char>(sjis[i]);
        if (byte == '\n') {
            ++rows;
            width = 0;
            rowOpen = false;
            ++i;
            continue;
        }
        // A backslash and the byte after it form an escape that takes no width.
        if (byte == '\\') {
            i += 2;
            continue;
        }
        // A character fits while the row, itself included, stays within 450. At width 18, 24
        // characters reach 432, which is not above 432, so the 25th fits and ends at 450, while a
        // 26th wraps.
        const int limit = 450 - (IsLeadByte(byte) ? kFontSize : kFontSize / 2);
        if (width > limit && !IsClosingMark(sjis, i)) {
            ++rows;
            width = 0;
        }
        width += CharacterWidth(byte);
        rowOpen = true;
        i += CharacterLength(sjis, i);
    }
    // A partly filled last row counts, but a trailing line feed adds none.
    return rows + (rowOpen ? 1 : 0);
}

int DescriptionRows(const std::string& sjis) {
    // Take the tags out (only their line breaks matter here) and note where rows must break.
    std::string text;
    std::vector<bool> breakBefore;
    bool pendingBreak = false;
    std::size_t i = 0;
    while (i < sjis.size()) {
        if (sjis[i] == '\n') {
            pendingBreak = true;
            ++i;
            continue;
        }
        // A '<' after a backslash, or one with no closing '>', stays as text.
        if (sjis[i] == '<' && (i == 0 || sjis[i - 1] != '\\')) {
            const std::size_t close = sjis.find('>', i + 1);
            if (close != std::string::npos) {
                i = close + 1;
                continue;
            }
        }
        const std::size_t length = CharacterLength(sjis, i);
        for (std::size_t k = 0; k < length; ++k) {
            // Pushing one flag per byte keeps breakBefore indexed like text.
            breakBefore.push_back(k == 0 && pendingBreak);
        }
        text += sjis.substr(i, length);
        pendingBreak = false;
        i += length;
    }
    // Text made only of tags and line feeds takes no rows.
    if (text.empty()) {
        return 0;
    }
    const int margin = 5;
    // A character wraps when it would reach 350. Nineteen two-byte characters end at 342, so the
    // 20th, which would reach 360, opens a second row.
    const int wrapWidth = 360;
    int rows = 1;
    int width = 0;
    for (std::size_t at = 0; at < text.size(); at += CharacterLength(text, at)) {
        const std::string character = text.substr(at, CharacterLength(text, at));
        const int characterWidth = CharacterWidth(static_cast<unsigned char>(text[at]));
        // A break at the very start adds nothing, because the first row is already counted.
        if (at > 0 && breakBefore[at]) {
            ++rows;
            width = 0;
        }
        if (!IsNoLineStart(character) && width + characterWidth >= wrapWidth - 2 * margin) {
            ++rows;
            width = 0;
        }
        width += characterWidth;
    }
    return rows;
}

}  // namespace content_test
