#include "text/smart_string.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "engine/font_handles.h"
#include "engine/named_colors.h"
#include "kit/crt.h"
#include "kit/kit.h"
#include "text/br_tag.h"
#include "text/color_tag.h"

namespace {

constexpr char kBackslash = 0x5C;

// Positions in the text are ints, as the tags keep them; every position read or cut here lies
// within the text, so it is never negative.
std::size_t Offset(int position) {
    return static_cast<std::size_t>(position);
}

// A tag the scan has found, its range in the text as far as the scan has cut it.
struct FoundTag {
    std::string name;
    int start;
    int end;
};

// The text being cut, the tags found in text order, and the runs whose end lies ahead of the
// scan, so that cutting bytes before their end moves it.
struct TagScan {
    std::string& text;
    std::vector<FoundTag> found;
    std::vector<std::size_t> openRuns;
};

void Cut(TagScan& scan, int at, int length) {
    scan.text.erase(Offset(at), Offset(length));
    for (std::size_t index : scan.openRuns) {
        int& end = scan.found[index].end;
        if (end >= at + length) {
            end -= length;
        } else if (end >= at) {
            end = at - 1;
        }
    }
}

// Keeps short the list of runs a cut may move: no later cut reaches a run ending before `at`.
void ForgetRunsEndingBefore(TagScan& scan, int at) {
    std::erase_if(scan.openRuns,
                  [&scan, at](std::size_t index) { return scan.found[index].end < at; });
}

bool IsEscapedAt(const std::string& text, int at) {
    return at > 0 && text[Offset(at - 1)] == kBackslash;
}

// Cuts the run whose opening tag starts at `at` and its closing tag out of the text. An opening
// tag that no '>' ends is left as text (false); a run that is never closed covers the rest.
bool CutRunAt(TagScan& scan, int at) {
    const std::string& text = scan.text;
    // The byte after the '<' belongs to the name even when it is a '>'.
    const std::size_t nameEnd = text.find('>', Offset(at + 2));
    if (nameEnd == std::string::npos) {
        return false;
    }
    const int openingLength = static_cast<int>(nameEnd) + 1 - at;
    std::string name = text.substr(Offset(at + 1), Offset(openingLength - 2));
    const std::string closing = "</" + name + ">";
    const std::size_t closingAt = text.find(closing, nameEnd + 1);
    ForgetRunsEndingBefore(scan, at);
    int end;
    if (closingAt == std::string::npos) {
        Cut(scan, at, openingLength);
        end = static_cast<int>(text.size()) - 1;
    } else {
        Cut(scan, static_cast<int>(closingAt), static_cast<int>(closing.size()));
        Cut(scan, at, openingLength);
        end = static_cast<int>(closingAt) - openingLength - 1;
    }
    scan.openRuns.push_back(scan.found.size());
    scan.found.push_back({std::move(name), at, end});
    return true;
}

void CutLineFeedAt(TagScan& scan, int at) {
    ForgetRunsEndingBefore(scan, at);
    Cut(scan, at, 1);
    scan.found.push_back({"br", at, at});
}

Tag* MakeColorTag(int color) {
    ColorTag* tag = new ColorTag;
    tag->color = color;
    return tag;
}

Tag* MakeTag(const std::string& name) {
    if (name == "red") {
        return MakeColorTag(NamedColors::red);
    }
    if (name == "blue") {
        return MakeColorTag(NamedColors::blue);
    }
    if (name == "green") {
        return MakeColorTag(NamedColors::green);
    }
    if (name == "yellow") {
        return MakeColorTag(NamedColors::yellow);
    }
    if (name == "lightblue") {
        return MakeColorTag(NamedColors::lightBlue);
    }
    if (name == "br") {
        return new BRTag;
    }
    return nullptr;
}

bool Covers(const Tag& tag, int at) {
    return static_cast<int>(tag.start) <= at && at <= static_cast<int>(tag.end);
}

}  // namespace

void SmartString::Parse() {
    TagScan scan{text, {}, {}};
    int i = 0;
    while (i < static_cast<int>(text.size())) {
        if (text[Offset(i)] == '<' && !IsEscapedAt(text, i) && CutRunAt(scan, i)) {
            continue;
        }
        if (text[Offset(i)] == '\n') {
            CutLineFeedAt(scan, i);
            continue;
        }
        ++i;
    }
    for (FoundTag& found : scan.found) {
        AddTag(std::move(found.name), found.start, found.end);
    }
}

void SmartString::AddTag(std::string name, double start, double end) {
    Tag* made = MakeTag(name);
    if (made == nullptr) {
        return;
    }
    made->name = std::move(name);
    made->start = start;
    made->end = end;
    tags.push_back(Vosh::sp<Tag>(made));
}

void SmartString::Layout() {
    runs.clear();
    position = 0;
    line = 0;
    while (position < static_cast<int>(text.size())) {
        ColorAt();
        AddChar();
    }
}

void SmartString::ColorAt() {
    currentColor = defaultColor;
    if (!useTagColors) {
        return;
    }
    for (const Vosh::sp<Tag>& tag : tags) {
        if (Covers(*tag, position) && dynamic_cast<const ColorTag*>(&*tag) != nullptr) {
            currentColor = tag->GetColor();
        }
    }
}

bool SmartString::IsLineBreakAt() const {
    return std::any_of(tags.begin(), tags.end(), [this](const Vosh::sp<Tag>& tag) {
        return Covers(*tag, position) && dynamic_cast<const BRTag*>(&*tag) != nullptr;
    });
}

void SmartString::AddChar() {
    Vosh::sp<SimpleString> run;
    if (runs.empty()) {
        // The first character never starts a new line.
        run = AppendRunAt(margin, lineGap);
    } else if (IsLineBreakAt()) {
        run = StartNewLine();
    } else if (runs.back()->color != currentColor) {
        const SimpleString& last = *runs.back();
        run = AppendRunAt(static_cast<int>(last.x) + TextWidth(last.text), LineTop(line));
    } else {
        run = runs.back();
    }
    const int length = CharacterLengthAt(position);
    const std::string character = text.substr(Offset(position), Offset(length));
    if (WouldOverflow(run, character)) {
        run = StartNewLine();
    }
    run->text += character;
    position += length;
}

void SmartString::PlaceRun(const Vosh::sp<SimpleString>& run, double x, double y) const {
    run->font = font;
    run->color = currentColor != 0 ? currentColor : defaultColor;
    run->x = x;
    run->y = y;
}

bool SmartString::WouldOverflow(const Vosh::sp<SimpleString>& run,
                                const std::string& character) const {
    if (IsNoLineStartChar(character)) {
        return false;
    }
    const int left = static_cast<int>(run->x) - margin;
    return left + TextWidth(run->text + character) >= static_cast<int>(wrapWidth) - 2 * margin;
}

std::pair<double, double> SmartString::Measure() const {
    double width = static_cast<int>(wrapWidth);
    if (line == 0) {
        int lineWidth = 0;
        for (const Vosh::sp<SimpleString>& run : runs) {
            lineWidth += MeasureFormattedText(run->font, run->text.c_str());
        }
        width = lineWidth + 2 * margin;
    }
    double height = 2 * lineGap;
    if (!runs.empty()) {
        height = (GetFontSize(runs.front()->font) + lineGap) * (line + 1) + lineGap;
    }
    return {width, height};
}

void SmartString::Draw(double x, double y) const {
    const int originX = static_cast<int>(x + offsetX);
    const int originY = static_cast<int>(y + offsetY);
    for (const Vosh::sp<SimpleString>& run : runs) {
        DrawTextWithFont(static_cast<int>(run->x) + originX, static_cast<int>(run->y) + originY,
                         run->text.c_str(), static_cast<std::uint32_t>(run->color), run->font, 0,
                         0);
    }
}

Vosh::sp<SimpleString> SmartString::AppendRunAt(double x, double y) {
    Vosh::sp<SimpleString> run(new SimpleString);
    PlaceRun(run, x, y);
    runs.push_back(run);
    return run;
}

Vosh::sp<SimpleString> SmartString::StartNewLine() {
    ++line;
    return AppendRunAt(margin, LineTop(line));
}

double SmartString::LineTop(int lineIndex) const {
    return (GetFontSize(font) + lineGap) * lineIndex + lineGap;
}

// A lead byte whose trail byte is missing at the end of the text counts as one byte.
int SmartString::CharacterLengthAt(int at) const {
    const bool hasTrail = at + 1 < static_cast<int>(text.size());
    return hasTrail && IsSjisLeadByte(static_cast<unsigned char>(text[Offset(at)])) ? 2 : 1;
}

int SmartString::TextWidth(const std::string& bytes) const {
    return MeasureFormattedText(font, bytes.c_str());
}

bool IsNoLineStartChar(std::string character) {
    return character == "。" || character == "、" || character == "," || character == ".";
}
