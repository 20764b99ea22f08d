// The game's Mincho face at the sizes it draws: the thin horizontal strokes of a kanji must be
// drawn, not snapped away by the hinting.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "kit/kit.h"
#include "kit/win32.h"
#include "tests/window/kit_window_test.h"

namespace window_test {
namespace {

constexpr const char* kMinchoPath = "/usr/share/fonts/opentype/ipaexfont-mincho/ipaexm.ttf";
// Anti-aliased coverage that shows as a grey line on the black ground: a Mincho hairline at
// 12 px covers about a quarter of a pixel row.
constexpr int kInk = 40;

// Per row of the glyph's box, how many of its pixels are ink.
struct GlyphRows {
    int width = 0;
    std::vector<int> inkPerRow;
};

GlyphRows InkRowsOf(const kit::sdl::Picture& picture) {
    int left = picture.width, right = -1, top = picture.height, bottom = -1;
    const auto ink = [&picture](int x, int y) {
        const std::uint32_t pixel = picture.pixels[static_cast<std::size_t>(y) * picture.width + x];
        return static_cast<int>(pixel >> 8 & 0xFF) >= kInk;
    };
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            if (ink(x, y)) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    GlyphRows rows;
    rows.width = right - left + 1;
    for (int y = top; y <= bottom; ++y) {
        int count = 0;
        for (int x = left; x <= right; ++x) {
            count += ink(x, y) ? 1 : 0;
        }
        rows.inkPerRow.push_back(count);
    }
    return rows;
}

// Groups of neighbouring rows whose ink spans at least the share of the glyph's width: one
// group per horizontal stroke that long.
int StrokesAcross(const GlyphRows& rows, double share) {
    int strokes = 0;
    bool inStroke = false;
    for (const int ink : rows.inkPerRow) {
        const bool across = ink >= share * rows.width;
        strokes += across && !inStroke ? 1 : 0;
        inStroke = across;
    }
    return strokes;
}

std::string Profile(const GlyphRows& rows) {
    std::ostringstream out;
    out << "glyph width " << rows.width << ", ink per row:";
    for (const int ink : rows.inkPerRow) {
        out << ' ' << ink;
    }
    return out.str();
}

struct StrokeCase {
    const char* glyph;
    int strokes;  // horizontal strokes at least `share` of the glyph's width long
    double share;
};

using TextStrokesTest = KitWindowTest;

TEST_F(TextStrokesTest, HorizontalStrokesOfTheMinchoStayAtEveryTextSize) {
    ASSERT_GT(AddFontResourceExA(kMinchoPath, FR_PRIVATE, nullptr), 0);
    // 日: top, middle, bottom. 目: top, two inner, bottom. 言: the long bar, the two short ones
    // (on neighbouring rows at 12 px, so counted as one) and the box's top and bottom.
    const StrokeCase cases[] = {{"日", 3, 0.7}, {"目", 4, 0.7}, {"言", 4, 0.5}};
    for (const int size : {12, 14, 18, 24}) {
        const int font = CreateFontToHandle("IPAex明朝", size, -1, 2, -1, -1, 0, -1);
        ASSERT_GE(font, 0) << LogText();
        for (const StrokeCase& stroke : cases) {
            ASSERT_EQ(ClearDrawTarget(nullptr), 0);
            ASSERT_EQ(DrawTextWithFont(40, 40, stroke.glyph, MakeColour(255, 255, 255), font, 0, 0),
                      0);
            const GlyphRows rows = InkRowsOf(backend().window().ReadPicture());
            EXPECT_GE(StrokesAcross(rows, stroke.share), stroke.strokes)
                << stroke.glyph << " at " << size << " px; " << Profile(rows);
        }
    }
}

}  // namespace
}  // namespace window_test
