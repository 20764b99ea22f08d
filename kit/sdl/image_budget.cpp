/*
 * Counts decoded image memory against a fixed limit with compare-and-swap loops that any thread
 * may run at once.
 */
#include "kit/sdl/image_budget.h"

#include <algorithm>

namespace kit::sdl {

std::uint64_t ImageBudget::BytesOf(int width, int height) {
    return kBytesPerPixel * static_cast<std::uint64_t>(std::max(width, 0)) *
           static_cast<std::uint64_t>(std::max(height, 0));
}

bool ImageBudget::Take(std::uint64_t bytes) {
    std::uint64_t used = used_;
    do {
        // Written as limit minus used so that the sum cannot overflow; used never passes limit.
        if (bytes > limit_ - used) {
            return false;
        }
    } while (!used_.compare_exchange_weak(used, used + bytes));
    return true;
}

void ImageBudget::Give(std::uint64_t bytes) {
    std::uint64_t used = used_;
    // Giving more than is used stops at zero.
    while (!used_.compare_exchange_weak(used, used - std::min(bytes, used))) {
    }
}

}  // namespace kit::sdl
