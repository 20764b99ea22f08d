#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/font_handles.h"
#include "engine/named_colors.h"
#include "kit/fake/fake_backend.h"
#include "kit/kit.h"
#include "tests/support/fake_kit.h"
#include "text/smart_string.h"

// One laid-out run as the tests compare it.
struct RunView {
    std::string text;
    double x = 0;
    double y = 0;
    int color = 0;
    bool operator==(const RunView&) const = default;
};

inline void PrintTo(const RunView& run, std::ostream* out) {
    *out << "{\"" << run.text << "\", " << run.x << ", " << run.y << ", colour " << run.color
         << "}";
}

// An expected run, its colour named by the address of a named colour (set only at run time).
struct ExpectedRun {
    std::string text;
    double x;
    double y;
    const int* color;
};

inline std::vector<RunView> Expected(const std::vector<ExpectedRun>& runs) {
    std::vector<RunView> views;
    for (const ExpectedRun& run : runs) {
        views.push_back({run.text, run.x, run.y, *run.color});
    }
    return views;
}

inline std::vector<RunView> RunsOf(const SmartString& text) {
    std::vector<RunView> views;
    for (const Vosh::sp<SimpleString>& run : text.runs) {
        views.push_back({run->text, run->x, run->y, run->color});
    }
    return views;
}

// The fake kit with the named colours and font handles made; text widths follow the fake's
// rule, so with the 18 font a one-byte character is 9 pixels wide and a two-byte one 18.
class SmartStringTest : public FakeKitTest {
  protected:
    SmartStringTest() {
        InitColors();
        FontHandles::font12 = CreateFontToHandle("", 12, -1, 2, -1, -1, 0, -1);
        FontHandles::font14 = CreateFontToHandle("", 14, -1, 2, -1, -1, 0, -1);
        FontHandles::font18 = CreateFontToHandle("", 18, -1, 2, -1, -1, 0, -1);
        FontHandles::font24 = CreateFontToHandle("", 24, -1, 2, -1, -1, 0, -1);
        FontHandles::font32 = CreateFontToHandle("", 32, -1, 2, -1, -1, 0, -1);
        FontHandles::font64 = CreateFontToHandle("", 64, -1, 2, -1, -1, 0, -1);
    }

    // Set up as the description box sets up its text: font 18, white, 360 pixels wide.
    static SmartString DescriptionText(const std::string& text, bool useTagColors = true) {
        SmartString made;
        made.font = FontHandles::font18;
        made.defaultColor = NamedColors::white;
        made.wrapWidth = 360;
        made.text = text;
        made.useTagColors = useTagColors;
        return made;
    }

    static SmartString LaidOut(const std::string& text, bool useTagColors = true) {
        SmartString made = DescriptionText(text, useTagColors);
        made.Parse();
        made.Layout();
        return made;
    }
};

inline std::string Repeat(const std::string& piece, int times) {
    std::string repeated;
    for (int i = 0; i < times; ++i) {
        repeated += piece;
    }
    return repeated;
}
