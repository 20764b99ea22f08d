// The numbers a backend gives its handles: a range per kind, none of them 0, so that 0 names
// nothing and a handle of one kind never names another.
#pragma once

#include <climits>

namespace kit {

struct HandleRange {
    int first;
    int last;

    // The handle of the index-th object of the kind (from 0); -1 when the range is used up.
    constexpr int HandleOf(int index) const {
        return index >= 0 && index <= last - first ? first + index : -1;
    }
    // The index of a handle of this kind; -1 for any other number.
    constexpr int IndexOf(int handle) const {
        return handle >= first && handle <= last ? handle - first : -1;
    }
};

inline constexpr HandleRange kImageHandles{1, 10000};
inline constexpr HandleRange kFontHandles{10001, 20000};
inline constexpr HandleRange kSoundHandles{20001, INT_MAX};

}  // namespace kit
