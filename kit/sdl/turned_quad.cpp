#include "kit/sdl/turned_quad.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string_view>
#include <vector>

namespace kit::sdl {
namespace {

// SDL's rasteriser multiplies a texel coordinate (up to the texture's side) by four times a
// triangle's area in pixels, in 32 bits. A cell is two triangles; a factor of four is left for
// the sums it makes of such products.
double MostCellPixels(int textureSide) {
    constexpr double kProductLimit = 2147483648.0;
    return kProductLimit / (4.0 * 4.0 * std::max(textureSide, 1));
}

// The software renderer takes the coordinate times the side back to a whole texel by truncation;
// a 256th of a texel keeps float rounding from landing it on the one before. The far edge is
// exact, and SDL refuses anything past it.
float TextureCoordinate(int texel, int side) {
    if (texel >= side) {
        return 1.0F;
    }
    constexpr float kNudge = 1.0F / 256;
    return (static_cast<float>(texel) + kNudge) / static_cast<float>(side);
}

// SDL's software renderer truncates a vertex to a whole pixel: half a pixel more makes that a
// rounding, and the picture lands where a turned copy puts it.
float PositionShift(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    const bool software =
        SDL_GetRendererInfo(renderer, &info) == 0 && std::string_view(info.name) == "software";
    return software ? 0.5F : 0.0F;
}

struct Grid {
    int cellsX;
    int cellsY;
    int texelsX;  // a cell's size in texels; the last of a row or column may be smaller
    int texelsY;
};

// Cells as square on the picture as the texels allow.
Grid GridFor(const ImagePart& part, float scaleX, float scaleY, double mostPixels) {
    const double side = std::sqrt(mostPixels);
    const int texelsX = std::clamp(static_cast<int>(side / scaleX), 1, part.source.w);
    const int texelsY = std::clamp(static_cast<int>(side / scaleY), 1, part.source.h);
    return {(part.source.w + texelsX - 1) / texelsX, (part.source.h + texelsY - 1) / texelsY,
            texelsX, texelsY};
}

// Where the corners of the cells land: the target's frame, flipped as the copy flips, turned
// about the centre.
class CornerMap {
  public:
    CornerMap(const ImagePart& part, double degrees, SDL_RendererFlip flip, float shift)
        : part_(part),
          scaleX_(part.target.w / static_cast<float>(part.source.w)),
          scaleY_(part.target.h / static_cast<float>(part.source.h)),
          flippedX_((flip & SDL_FLIP_HORIZONTAL) != 0),
          flippedY_((flip & SDL_FLIP_VERTICAL) != 0),
          cosine_(static_cast<float>(std::cos(degrees * std::numbers::pi / 180.0))),
          sine_(static_cast<float>(std::sin(degrees * std::numbers::pi / 180.0))),
          shift_(shift) {}

    // The texel corner (x, y), counted from the part's own top left.
    SDL_FPoint At(int x, int y) const {
        const float across = static_cast<float>(flippedX_ ? part_.source.w - x : x) * scaleX_;
        const float down = static_cast<float>(flippedY_ ? part_.source.h - y : y) * scaleY_;
        const float dx = across - part_.centre.x;
        const float dy = down - part_.centre.y;
        return {part_.target.x + part_.centre.x + cosine_ * dx - sine_ * dy + shift_,
                part_.target.y + part_.centre.y + sine_ * dx + cosine_ * dy + shift_};
    }

    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }

  private:
    const ImagePart& part_;
    float scaleX_;
    float scaleY_;
    bool flippedX_;
    bool flippedY_;
    float cosine_;
    float sine_;
    float shift_;
};

}  // namespace

int DrawTurnedQuad(SDL_Renderer* renderer, SDL_Texture* texture, const ImagePart& part,
                   double degrees, SDL_RendererFlip flip) {
    int width = 0;
    int height = 0;
    if (SDL_QueryTexture(texture, nullptr, nullptr, &width, &height) != 0) {
        return -1;
    }
    const SDL_Rect& cut = part.source;
    const bool edgeShows =
        cut.x <= 0 || cut.y <= 0 || cut.x + cut.w >= width || cut.y + cut.h >= height;
    return edgeShows ? SDL_RenderCopyExF(renderer, texture, &part.source, &part.target, degrees,
                                         &part.centre, flip)
                     : DrawTurnedTriangles(renderer, texture, part, degrees, flip);
}

int DrawTurnedTriangles(SDL_Renderer* renderer, SDL_Texture* texture, const ImagePart& part,
                        double degrees, SDL_RendererFlip flip) {
    int width = 0;
    int height = 0;
    if (SDL_QueryTexture(texture, nullptr, nullptr, &width, &height) != 0) {
        return -1;
    }
    if (part.source.w <= 0 || part.source.h <= 0 || !(part.target.w > 0) || !(part.target.h > 0)) {
        return 0;
    }
    float rendererX = 1;
    float rendererY = 1;
    SDL_RenderGetScale(renderer, &rendererX, &rendererY);
    const CornerMap corners(part, degrees, flip, PositionShift(renderer));
    const double mostPixels = MostCellPixels(std::max(width, height));
    const Grid grid =
        GridFor(part, corners.scaleX() * rendererX, corners.scaleY() * rendererY, mostPixels);
    const double cellPixels = static_cast<double>(grid.texelsX) * corners.scaleX() * rendererX *
                              grid.texelsY * corners.scaleY() * rendererY;
    if (cellPixels > mostPixels) {
        return SDL_RenderCopyExF(renderer, texture, &part.source, &part.target, degrees,
                                 &part.centre, flip);
    }
    SDL_Color colour{255, 255, 255, 255};
    SDL_GetTextureColorMod(texture, &colour.r, &colour.g, &colour.b);
    SDL_GetTextureAlphaMod(texture, &colour.a);
    std::vector<SDL_Vertex> vertices;
    vertices.reserve(static_cast<std::size_t>((grid.cellsX + 1) * (grid.cellsY + 1)));
    for (int row = 0; row <= grid.cellsY; ++row) {
        const int y = std::min(row * grid.texelsY, part.source.h);
        for (int column = 0; column <= grid.cellsX; ++column) {
            const int x = std::min(column * grid.texelsX, part.source.w);
            vertices.push_back({corners.At(x, y),
                                colour,
                                {TextureCoordinate(part.source.x + x, width),
                                 TextureCoordinate(part.source.y + y, height)}});
        }
    }
    std::vector<int> indices;
    indices.reserve(static_cast<std::size_t>(6 * grid.cellsX * grid.cellsY));
    for (int row = 0; row < grid.cellsY; ++row) {
        for (int column = 0; column < grid.cellsX; ++column) {
            const int topLeft = row * (grid.cellsX + 1) + column;
            const int bottomLeft = topLeft + grid.cellsX + 1;
            indices.insert(indices.end(), {topLeft, topLeft + 1, bottomLeft + 1, topLeft,
                                           bottomLeft + 1, bottomLeft});
        }
    }
    return SDL_RenderGeometry(renderer, texture, vertices.data(), static_cast<int>(vertices.size()),
                              indices.data(), static_cast<int>(indices.size()));
}

}  // namespace kit::sdl
