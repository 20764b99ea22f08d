#include "kit/sdl/image_budget.h"

#include <algorithm>

namespace kit::sdl {

std::uint64_t ImageBudget::BytesOf(int width, int height) {
    return kBytesPerPixel * static_cast<std::uint64_t>(std::max(width, 0)) *
           static_cast<std::uint64_t>(std::max(height, 0));
}

bool ImageBudget::Take(std::uint64_t bytes) {
    if (bytes > limit_ - used_) {
        return false;
    }
    used_ += bytes;
    return true;
}

void ImageBudget::Give(std::uint64_t bytes) {
    used_ -= std::min(bytes, used_);
}

}  // namespace kit::sdl
