/*
 * Draws a one-line text whose '<name>'…'</name>' runs get colours of their own. Draw asks HasTag
 * first, so a text with no tag is drawn whole in one go. Otherwise Split cuts the text left to
 * right into plain and tagged pieces, with FindTagStart and FindOpeningTag finding the tags and
 * AddTaggedPiece colouring each run by ColorOfTag. Draw then draws the pieces side by side and
 * empties the list again.
 */
#include "text/via_string.h"

#include <cstdint>

#include "engine/named_colors.h"
#include "kit/kit.h"

namespace {

constexpr char kBackslash = 0x5C;

Vosh::sp<ViaString> MakePiece(std::string text, int font, int color, int hoverColor) {
    Vosh::sp<ViaString> piece(new ViaString());
    piece->text = std::move(text);
    piece->font = font;
    piece->color = color;
    piece->hoverColor = hoverColor;
    return piece;
}

std::string ClosingTagOf(const std::string& name) {
    return "</" + name + ">";
}

}  // namespace

ViaString::~ViaString() = default;

void ViaString::Draw(double x, double y) {
    // x and offsetX are truncated apart, so 1.6 and 1.6 give 2, not 3.
    const int left = static_cast<int>(x) + static_cast<int>(offsetX);
    const int top = static_cast<int>(y) + static_cast<int>(offsetY);
    if (!HasTag()) {
        DrawTextWithFont(left, top, text.c_str(), static_cast<std::uint32_t>(color), font, 0, 0);
        return;
    }
    Split();
    int width = 0;
    for (const Vosh::sp<ViaString>& piece : pieces) {
        DrawTextWithFont(left + width, top, piece->text.c_str(),
                         static_cast<std::uint32_t>(piece->color), piece->font, 0, 0);
        // Each piece moves on by its width in the string's own font, which MakePiece gives every
        // piece.
        width += MeasureFormattedText(font, piece->text.c_str());
    }
    // Split only appends, so emptying the list keeps the next Draw from drawing these pieces
    // twice.
    pieces.clear();
}

bool ViaString::HasTag() {
    return FindTagStart(0) != npos;
}

void ViaString::Split() {
    std::size_t position = 0;
    while (position < text.size()) {
        const std::size_t opening = FindOpeningTag(position);
        if (opening != npos) {
            const std::size_t nameEnd = text.find('>', opening);
            if (nameEnd == npos) {
                // A '<' with no '>' after it ends the cutting, and the rest, '<' included, becomes
                // one plain piece below.
                break;
            }
            // The text before the tag becomes a plain piece, an empty one when the tag starts at
            // position.
            pieces.push_back(
                MakePiece(text.substr(position, opening - position), font, color, hoverColor));
            position = AddTaggedPiece(text.substr(opening + 1, nameEnd - opening - 1), nameEnd,
                                      nameEnd + 1);
            continue;
        }
        // Only closing tags are left ahead, and a '</name>' with no opening colours the text
        // before it: "abc</red>def" gives "abc" as a red run, then "def" plain.
        const std::size_t nameEnd = text.find('>', position);
        const std::size_t tagStart = FindTagStart(position);
        // A '>' before the next tag, or no '>' at all, ends the cutting.
        if (nameEnd == npos || tagStart == npos || tagStart > nameEnd) {
            break;
        }
        position =
            AddTaggedPiece(text.substr(tagStart + 2, nameEnd - tagStart - 2), position, position);
    }
    if (position < text.size()) {
        pieces.push_back(MakePiece(text.substr(position), font, color, hoverColor));
    }
}

std::size_t ViaString::FindTagStart(std::size_t position) {
    for (std::size_t index = position; index < text.size(); ++index) {
        // Only the byte before is checked: a '<' after any 0x5C byte is taken as text.
        if (text[index] == '<' && (index == 0 || text[index - 1] != kBackslash)) {
            return index;
        }
    }
    return npos;
}

std::size_t ViaString::FindOpeningTag(std::size_t position) {
    for (std::size_t index = FindTagStart(position); index != npos;
         index = FindTagStart(index + 1)) {
        // A '<' that is the last byte counts as opening; Split then finds no '>' and stops.
        if (index + 1 >= text.size() || text[index + 1] != '/') {
            return index;
        }
    }
    return npos;
}

int ViaString::ColorOfTag(std::string name) {
    if (name == "red") {
        return NamedColors::red;
    }
    if (name == "lightred") {
        return NamedColors::lightRed;
    }
    if (name == "yellow") {
        return NamedColors::yellow;
    }
    if (name == "lightblue") {
        return NamedColors::lightBlue;
    }
    // A name it does not know keeps the string's own colour.
    return color;
}

std::size_t ViaString::AddTaggedPiece(const std::string& name, std::size_t searchFrom,
                                      std::size_t runStart) {
    const std::string closing = ClosingTagOf(name);
    if (text.find(closing, searchFrom) == npos) {
        // The added closing tag stays in the text, so later Draws find it in place.
        text += closing;
    }
    const std::size_t runEnd = text.find(closing, searchFrom);
    const int tagColor = useTagColors ? ColorOfTag(name) : color;
    pieces.push_back(
        MakePiece(text.substr(runStart, runEnd - runStart), font, tagColor, hoverColor));
    return runEnd + closing.size();
}
