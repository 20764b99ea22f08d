// The size of the logical picture, shared by every layer that places things on it.
#pragma once

// The logical picture every window and object is placed in.
struct ScreenSizeType {
    double width;
    double height;
};

inline constexpr ScreenSizeType ScreenSize{800.0, 600.0};
