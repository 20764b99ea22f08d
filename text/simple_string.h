// One laid-out run of a multi-line text: one font, one colour, one line.
#pragma once

#include <string>

// One laid-out run of a multi-line text: bytes of one font and one colour on one line.
struct SimpleString {
    std::string text;
    // Top-left corner inside the text box.
    double x = 0;
    double y = 0;
    int font = 0;
    int color = 0;
};
