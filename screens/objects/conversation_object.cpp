/*
 * Types out one spoken line a character at a time and lays it out again on every frame. Draw plays
 * the sound once, reveals at most one character through StepTypewriter, rebuilds the lines from
 * the revealed text with LayoutLines and LayOutAt, and then draws the box, portrait, last lines
 * and labels. The text may hold two-byte characters, newline bytes and backslash marks, where a
 * backslash followed by 's' is a pause. page counts the pauses already clicked past, and
 * OnLeftClick either hurries typing to the next pause or moves on past the current one.
 */
#include "screens/objects/conversation_object.h"

#include <cstdint>
#include <utility>

#include "engine/config_mng.h"
#include "engine/font_handles.h"
#include "engine/graph_mng.h"
#include "engine/named_colors.h"
#include "engine/sound_mng.h"
#include "kit/crt.h"
#include "kit/kit.h"

namespace {

// Control bytes: a newline ends a line, a backslash starts a two-byte mark that is never shown,
// and a backslash followed by 's' is a pause.
constexpr char kNewline = 0x0A;
constexpr char kBackslash = 0x5C;
constexpr char kPauseMark = 's';
// The width budget of a line in pixels; the wrap test keeps room for one more character under it.
constexpr int kLineWidth = 450;
constexpr std::size_t kShownLines = 4;
// Text starts 100 px right of and 5 px below the box origin, and line i sits 23*i lower, so the
// fourth line (i=3) is at y+74.
constexpr int kTextLeft = 100;
constexpr int kTextTop = 5;
constexpr int kLineHeight = 23;
// The two labels sit 101 and 129 px below the box, one label height (28) apart.
constexpr int kLabelATop = 101;
constexpr int kLabelBTop = 129;
constexpr int kLabelHeight = 28;
constexpr int kLabelTextTop = 5;
constexpr int kLabelMarginLeft = 5;
constexpr int kLabelMarginRight = 10;
constexpr int kBackgroundMargin = 5;

// Tells whether the byte at index starts a two-byte character; index must be inside the text.
bool IsLeadAt(const std::string& text, std::size_t index) {
    return IsSjisLeadByte(static_cast<unsigned char>(text[index]));
}

int WidthOf(const std::string& text) {
    return MeasureFormattedText(FontHandles::font18, text.c_str());
}

// A line may grow past this width only by a closing mark.
int WidthLimitFor(std::size_t characterBytes) {
    // The margin is one full font size for a two-byte character and half of one for a single byte;
    // with a font size of 18, the limits are 450-18=432 and 450-9=441.
    const int size = GetFontSize(FontHandles::font18);
    return kLineWidth - (characterBytes == 2 ? size : size / 2);
}

void DrawLine(const std::string& line, int x, int y, int color) {
    DrawTextWithFont(x, y, line.c_str(), static_cast<std::uint32_t>(color), FontHandles::font18, 0,
                     0);
}

}  // namespace

// The box starts at (125, 425), and the portrait handle stays 0 until a caller sets it.
ConversationObject::ConversationObject() {
    position.Reset(new Position{125.0, 425.0});
    image.Reset(new int(0));
}

ConversationObject::~ConversationObject() = default;

void ConversationObject::SetText(std::string newText) {
    fullText = std::move(newText);
}

void ConversationObject::SetLabels(std::string a, std::string b) {
    labelA = std::move(a);
    labelB = std::move(b);
}

void ConversationObject::Draw(double ox, double oy) {
    // The sound and the typing step come before the layout, so a character revealed this frame is
    // shown this frame.
    PlaySoundOnce();
    StepTypewriter();
    std::vector<std::string> lines;
    LayoutLines(lines);

    // The offsets are truncated to int separately before adding, so the fractional parts of ox and
    // position.x are each dropped.
    const int x = static_cast<int>(ox) + static_cast<int>(position->x);
    const int y = static_cast<int>(oy) + static_cast<int>(position->y);
    DrawImageAt(x - kBackgroundMargin, y - kBackgroundMargin,
                GraphMng::GetInstance().conversationWindow, 0);
    DrawImageAt(x, y, *image, 1);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        DrawLine(lines[i], x + kTextLeft, y + kTextTop + kLineHeight * static_cast<int>(i),
                 NamedColors::white);
    }
    // At a pause, tick is pinned at -1, which is below any text speed from 0 up, so StepTypewriter
    // reveals nothing until a click; otherwise tick counts this frame.
    tick = pageComplete ? -1 : tick + 1;
    // Empty labels are skipped; the others sit at fixed offsets below the text.
    if (!labelA.empty()) {
        DrawLabel(labelA, x, y + kLabelATop);
    }
    if (!labelB.empty()) {
        DrawLabel(labelB, x, y + kLabelBTop);
    }
}

void ConversationObject::OnLeftClick(double, double) {
    // Mid-page, a click only sets skipping, which drops the wait to zero frames: one character
    // each frame until the next pause clears it.
    if (!pageComplete) {
        skipping = true;
        return;
    }
    // Past a pause, page lets the layout run through one more pause, and setting tick to the text
    // speed makes the next frame reveal a character at once.
    ++page;
    pageComplete = false;
    tick = ConfigMng::GetInstance().textSpeed;
}

bool ConversationObject::IsFinished() {
    return finished;
}

void ConversationObject::StepTypewriter() {
    // Example: at speed 3, tick goes 1, 2, 3 across frames and a character appears when it reaches
    // 3, so one character comes every three frames; with skipping, the speed is 0 and one appears
    // each frame.
    const int speed = skipping ? 0 : ConfigMng::GetInstance().textSpeed;
    // shownText is always a prefix of fullText, so its length is the offset of the next byte to
    // reveal.
    const std::size_t at = shownText.size();
    if (at >= fullText.size() || tick < speed) {
        return;
    }
    // A lead byte that ends the text has no trail byte to bring along.
    const bool twoBytes = IsLeadAt(fullText, at) && at + 1 < fullText.size();
    shownText.append(fullText, at, twoBytes ? 2 : 1);
    tick = 0;
}

void ConversationObject::LayoutLines(std::vector<std::string>& lines) {
    // The layout is rebuilt from the revealed text on every frame; nothing carries over except the
    // member flags that LayOutAt sets.
    std::string line;
    std::size_t i = 0;
    // pausesLeft starts at the number of pauses clicked past; LayOutAt counts it down, and the
    // pause that takes it below zero is where the page stops.
    int pausesLeft = page;
    while (i < shownText.size()) {
        // Once the page is complete, text after its stopping pause is not laid out.
        if (pageComplete && pausesLeft < 0) {
            break;
        }
        i = LayOutAt(i, line, lines, pausesLeft);
    }
    // A trailing partial line is kept as the last line.
    if (!line.empty()) {
        lines.push_back(line);
    }
    // Example: six laid-out lines leave the last four, and the first two scroll out of view.
    if (lines.size() > kShownLines) {
        lines.erase(lines.begin(), lines.end() - kShownLines);
    }
    // A backslash that ends the text steps past its end: that still finishes the line.
    if (i >= fullText.size()) {
        // The test is against fullText, so finished is set only once the layout has consumed the
        // whole text; an empty text is finished on its first draw.
        finished = true;
    }
}

std::size_t ConversationObject::LayOutAt(std::size_t index, std::string& line,
                                         std::vector<std::string>& lines, int& pausesLeft) {
    const char byte = shownText[index];
    // A newline ends the current line even when it is empty, so two newlines in a row leave a
    // blank line.
    if (byte == kNewline) {
        lines.push_back(line);
        line.clear();
        return index + 1;
    }
    if (byte == kBackslash) {
        const bool pause = index + 1 < shownText.size() && shownText[index + 1] == kPauseMark;
        // Example: with page 1, the first pause takes pausesLeft to 0 and is passed, and the
        // second takes it to -1 and completes the page; completing also ends skipping.
        if (pause && --pausesLeft < 0) {
            pageComplete = true;
            skipping = false;
        }
        // Stepping two bytes may go past the end when the backslash is the last revealed byte, and
        // that ends the layout loop.
        return index + 2;
    }
    const bool lead = IsLeadAt(shownText, index);
    if (lead && index + 1 >= shownText.size()) {
        // A lone lead byte at the end of the text is consumed without being shown.
        return index + 1;
    }
    const std::size_t length = lead ? 2 : 1;
    // The width test uses the line before this character, so a line still within the limit takes
    // it, and the limit leaves room for about one character under kLineWidth; a closing mark is
    // taken even past the limit.
    const std::string character = shownText.substr(index, length);
    // A line holds at most 2048 bytes, so its index fits.
    if (WidthOf(line) > WidthLimitFor(length) &&
        !IsClosingMarkAt(shownText, static_cast<unsigned>(index))) {
        // The full line is pushed, and this character starts the next one.
        lines.push_back(line);
        line = character;
    } else {
        line += character;
    }
    return index + length;
}

void ConversationObject::PlaySoundOnce() {
    // soundId 0 means no sound, and the flag keeps later frames from playing it again.
    if (soundPlayed || soundId == 0) {
        return;
    }
    SoundMng::GetInstance().Play(soundId);
    soundPlayed = true;
}

void ConversationObject::DrawLabel(const std::string& label, int x, int top) const {
    const int width = WidthOf(label);
    // The frame stretches from 5 px left of x to 10 px past the label's width and one label height
    // down; with a width of 80, it spans x-5 to x+90.
    DrawImageStretched(x - kLabelMarginLeft, top, x + kLabelMarginRight + width, top + kLabelHeight,
                       GraphMng::GetInstance().windowFrame, 1);
    // The text sits 5 px below the frame top, inside its 28 px height.
    DrawLine(label, x, top + kLabelTextTop, NamedColors::lightGreen);
}
