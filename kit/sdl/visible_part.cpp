/*
 * Works out which rectangle of an image one turned, flipped draw can put inside an area, and where
 * that rectangle lands. VisiblePart widens the area by a margin and takes its corners back through
 * the turn into the target's unturned frame. It bounds them, converts the box to image pixels with
 * ImageSpan, and places the cut with TargetOffset.
 */
#include "kit/sdl/visible_part.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace kit::sdl {
namespace {

// Beyond the area, in picture pixels and in image pixels: room for the linear filter.
constexpr float kPictureMargin = 2.0F;
constexpr int kImageMargin = 2;

struct Span {
    float from;
    float to;
};

// The image pixels [first, last) that cover the stretch of a side of the target, on a side of
// size pixels drawn at scale, flipped or not.
void ImageSpan(Span stretch, float scale, int size, bool flipped, int& first, int& last) {
    // Example: stretch 10..30 at scale 2 on a side of 100 gives 5..15, widened by the margin to
    // 3..17; flipped it is 85..95, so 83..97.
    float from = stretch.from / scale;
    float to = stretch.to / scale;
    if (flipped) {
        from = static_cast<float>(size) - stretch.to / scale;
        to = static_cast<float>(size) - stretch.from / scale;
    }
    first = std::clamp(static_cast<int>(std::floor(from)) - kImageMargin, 0, size);
    last = std::clamp(static_cast<int>(std::ceil(to)) + kImageMargin, 0, size);
}

// Where image pixels [first, last) start along the target's side, flipped or not.
float TargetOffset(int first, int last, float scale, int size, bool flipped) {
    // Flipped, the cut's last pixel comes first along the target. Example: size 100, pixels
    // 83..97, scale 2 gives (100 - 97) * 2 = 6.
    return static_cast<float>(flipped ? size - last : first) * scale;
}

}  // namespace

std::optional<ImagePart> VisiblePart(int width, int height, const Placement& placement,
                                     const SDL_FRect& area) {
    const SDL_FRect& target = placement.target;
    const ImagePart whole{{0, 0, width, height}, target, {target.w / 2, target.h / 2}};
    // An empty image or target is returned uncut, without any turning maths.
    if (width <= 0 || height <= 0 || !(target.w > 0) || !(target.h > 0)) {
        return whole;
    }
    // The area's corners taken back through the turn, into the target's own unturned frame.
    const double radians = placement.degrees * std::numbers::pi / 180.0;
    const float cosine = static_cast<float>(std::cos(radians));
    const float sine = static_cast<float>(std::sin(radians));
    const float centreX = target.x + target.w / 2;
    const float centreY = target.y + target.h / 2;
    const float left = area.x - kPictureMargin;
    const float top = area.y - kPictureMargin;
    const float right = area.x + area.w + kPictureMargin;
    const float bottom = area.y + area.h + kPictureMargin;
    // The spans start inverted so that the four corners widen them; values outside [0, side] are
    // clipped afterwards.
    Span across{target.w, 0};
    Span down{target.h, 0};
    for (const auto& [x, y] : std::array<std::array<float, 2>, 4>{
             {{left, top}, {right, top}, {left, bottom}, {right, bottom}}}) {
        const float dx = x - centreX;
        const float dy = y - centreY;
        // This is the turn by minus degrees about the centre, shifted so the target's top left is
        // 0, 0.
        const float u = cosine * dx + sine * dy + target.w / 2;
        const float v = -sine * dx + cosine * dy + target.h / 2;
        across = {std::min(across.from, u), std::max(across.to, u)};
        down = {std::min(down.from, v), std::max(down.to, v)};
    }
    across = {std::max(across.from, 0.0F), std::min(across.to, target.w)};
    down = {std::max(down.from, 0.0F), std::min(down.to, target.h)};
    // The area's box misses the target in its unturned frame, so no pixel can land in the area.
    if (across.from >= across.to || down.from >= down.to) {
        return std::nullopt;
    }
    const float scaleX = target.w / static_cast<float>(width);
    const float scaleY = target.h / static_cast<float>(height);
    const bool flippedX = (placement.flip & SDL_FLIP_HORIZONTAL) != 0;
    const bool flippedY = (placement.flip & SDL_FLIP_VERTICAL) != 0;
    int firstX = 0;
    int lastX = 0;
    int firstY = 0;
    int lastY = 0;
    ImageSpan(across, scaleX, width, flippedX, firstX, lastX);
    ImageSpan(down, scaleY, height, flippedY, firstY, lastY);
    // When the margins reach every edge, the original whole is returned rather than an equal cut.
    if (firstX == 0 && firstY == 0 && lastX == width && lastY == height) {
        return whole;
    }
    if (firstX >= lastX || firstY >= lastY) {
        return std::nullopt;
    }
    const float offsetX = TargetOffset(firstX, lastX, scaleX, width, flippedX);
    const float offsetY = TargetOffset(firstY, lastY, scaleY, height, flippedY);
    // The centre moves against the offset, so turning the cut about it matches turning the whole
    // image about its own centre.
    return ImagePart{
        {firstX, firstY, lastX - firstX, lastY - firstY},
        {target.x + offsetX, target.y + offsetY, static_cast<float>(lastX - firstX) * scaleX,
         static_cast<float>(lastY - firstY) * scaleY},
        {target.w / 2 - offsetX, target.h / 2 - offsetY}};
}

}  // namespace kit::sdl
