#include "kit/sdl/image_store.h"

#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <numbers>
#include <optional>
#include <span>
#include <utility>

#include "kit/log.h"
#include "kit/regular_file.h"
#include "kit/sdl/image_halving.h"
#include "kit/sdl/image_header.h"

namespace kit::sdl {
namespace {

std::string LowerExtensionOf(const std::string& path) {
    const auto dot = path.find_last_of('.');
    const auto slash = path.find_last_of('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
        return "";
    }
    std::string extension = path.substr(dot + 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

// The bytes as a file SDL reads; null for none.
SDL_RWops* ReadingFrom(const std::string& bytes) {
    return bytes.empty() ? nullptr
                         : SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
}

// Decodes with the loader of the file's own type: a misnamed file fails instead of being guessed.
SDL_Surface* DecodeAs(const std::string& extension, const std::string& bytes) {
    SDL_RWops* file = ReadingFrom(bytes);
    if (file == nullptr) {
        IMG_SetError("is empty");
        return nullptr;
    }
    SDL_Surface* surface = nullptr;
    if (extension == "png") {
        surface = IMG_LoadPNG_RW(file);
    } else if (extension == "jpg" || extension == "jpeg") {
        surface = IMG_LoadJPG_RW(file);
    } else if (extension == "bmp") {
        surface = IMG_LoadBMP_RW(file);
    } else {
        surface = IMG_LoadTyped_RW(file, 0, extension.c_str());
    }
    SDL_RWclose(file);
    return surface;
}

bool CheckSize(ImageSize size, std::string& error) {
    if (IsTooLarge(size)) {
        error = "is too large (" + std::to_string(size.width) + " x " +
                std::to_string(size.height) + "; at most " + std::to_string(kMaxImageSide) +
                " on a side)";
        return false;
    }
    return true;
}

// The decoders allocate whatever size the header claims, so a hostile header is refused before
// they see it. Size is nullopt for a type whose header is not read here; those are checked once
// decoded.
bool CheckDeclaredSize(const std::string& extension, const std::string& bytes,
                       std::optional<ImageSize>& size, std::string& error) {
    size.reset();
    if (extension != "png" && extension != "jpg" && extension != "jpeg" && extension != "bmp") {
        return true;
    }
    if (SDL_RWops* file = ReadingFrom(bytes)) {
        size = ReadImageSize(extension, file);
        SDL_RWclose(file);
    }
    if (!size) {
        error = "has a damaged header";
        return false;
    }
    return CheckSize(*size, error);
}

std::string SizeText(ImageSize size) {
    return std::to_string(size.width) + " x " + std::to_string(size.height);
}

// The format SDL_CreateTextureFromSurface would choose for a surface without palette or colour
// key: its own when the renderer takes it, else the first plain one with alpha as needed.
Uint32 TextureFormatFor(const SDL_RendererInfo& info, const FormatFacts& surface) {
    const Uint32 own = surface.format;
    const auto formats = std::span(info.texture_formats, info.num_texture_formats);
    if (formats.empty() || std::find(formats.begin(), formats.end(), own) != formats.end()) {
        return own;
    }
    const bool needAlpha = surface.amask != 0;
    const auto fitting = std::find_if(formats.begin(), formats.end(), [needAlpha](Uint32 format) {
        return !SDL_ISPIXELFORMAT_FOURCC(format) &&
               static_cast<bool>(SDL_ISPIXELFORMAT_ALPHA(format)) == needAlpha;
    });
    return fitting != formats.end() ? *fitting : formats.front();
}

}  // namespace

int ImageStore::Load(SDL_Renderer* renderer, const std::string& path, std::string& error) {
    std::optional<std::string> bytes = ReadRegularFileOfAtMost(path, kMaxImageFileBytes, error);
    if (!bytes) {
        return -1;
    }
    return LoadBytes(renderer, std::move(*bytes), path, error);
}

int ImageStore::LoadBytes(SDL_Renderer* renderer, std::string bytes, const std::string& name,
                          std::string& error) {
    if (renderer == nullptr) {
        error = "the kit has not started";
        return -1;
    }
    const std::string extension = LowerExtensionOf(name);
    std::optional<ImageSize> declared;
    if (!CheckDeclaredSize(extension, bytes, declared, error)) {
        return -1;
    }
    // Charged now for what it will keep, so that the budget refuses no image once loaded; a type
    // whose header is not read here is charged the most an image keeps until its size is known.
    // At least a pixel, so that whatever the file holds can be kept within it.
    const std::uint64_t keptPixels =
        declared ? std::max<std::uint64_t>(PixelsOf(KeptSize(*declared)), 1) : kMaxKeptPixels;
    const std::uint64_t keptBytes = ImageBudget::kBytesPerPixel * keptPixels;
    if (!TakeBudget(keptBytes, error)) {
        return -1;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    Image image;
    image.path = name;
    image.bytes = keptBytes;
    // The file's bytes wait for the decode counted in the budget; where it has no room for them,
    // the image is decoded here and now, and they are never held.
    const std::uint64_t held = budget_.Take(bytes.size()) ? bytes.size() : 0;
    auto decode = std::make_shared<std::packaged_task<Decoded()>>(
        [this, extension, name, bytes = std::move(bytes), keptPixels, info, held]() mutable {
            return DecodeForTexture(extension, name, std::move(bytes), held, keptPixels, info);
        });
    image.decoded = decode->get_future();
    if (held > 0) {
        image.decode = workers_.Run([decode] { (*decode)(); }, declared ? PixelsOf(*declared) : 0);
    } else {
        (*decode)();
    }
    return Add(std::move(image));
}

ImageStore::Decoded ImageStore::DecodeForTexture(const std::string& extension,
                                                 const std::string& name, std::string bytes,
                                                 std::uint64_t held, std::uint64_t keptPixels,
                                                 const SDL_RendererInfo& info) {
    Decoded decoded;
    decoded.surface.reset(DecodeAs(extension, bytes));
    std::string().swap(bytes);
    budget_.Give(held);
    if (decoded.surface == nullptr) {
        // SDL keeps one error message for each thread: it is read on the thread that decoded.
        decoded.error = IMG_GetError();
        return decoded;
    }
    decoded.fileSize = SizeOf(*decoded.surface);
    if (!CheckSize(decoded.fileSize, decoded.error)) {
        decoded.surface.reset();
        return decoded;
    }
    KeepWithin(name, keptPixels, decoded);
    ConvertForTexture(info, decoded);
    return decoded;
}

void ImageStore::KeepWithin(const std::string& name, std::uint64_t keptPixels, Decoded& decoded) {
    if (PixelsOf(decoded.fileSize) <= keptPixels) {
        return;
    }
    decoded.surface = KeptSurface(std::move(decoded.surface), keptPixels);
    if (decoded.surface == nullptr) {
        decoded.error = std::string("cannot be kept smaller: ") + SDL_GetError();
        return;
    }
    const ImageSize kept = SizeOf(*decoded.surface);
    const std::string why = kept == KeptSize(decoded.fileSize)
                                ? "the most one image keeps"
                                : "the memory taken for it at its load, by its header's size";
    Log("image " + name + ": kept at " + SizeText(kept) + " of " + SizeText(decoded.fileSize) +
        " (" + why + "), drawn at its own size");
}

// The conversion the texture would need is done here, off the thread that draws.
void ImageStore::ConvertForTexture(const SDL_RendererInfo& info, Decoded& decoded) {
    SDL_Surface* surface = decoded.surface.get();
    if (surface == nullptr) {
        return;
    }
    const FormatFacts own = ReadSharedFormat(*surface);
    if (own.paletted || SDL_HasColorKey(surface)) {
        return;
    }
    const Uint32 format = TextureFormatFor(info, own);
    if (format == own.format) {
        return;
    }
    if (SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, format, 0)) {
        decoded.surface.reset(converted);
    }
}

bool ImageStore::MakeTexture(SDL_Renderer* renderer, Image& image, std::string& error) {
    const Decoded decoded = image.decoded.get();
    if (decoded.surface == nullptr) {
        error = decoded.error;
        return false;
    }
    // The decode kept no more than was charged at load; the rest goes back.
    const std::uint64_t kept = ImageBudget::BytesOf(decoded.surface->w, decoded.surface->h);
    budget_.Give(image.bytes - kept);
    image.bytes = kept;
    image.texture = SDL_CreateTextureFromSurface(renderer, decoded.surface.get());
    if (image.texture == nullptr) {
        error = SDL_GetError();
        return false;
    }
    image.width = static_cast<int>(decoded.fileSize.width);
    image.height = static_cast<int>(decoded.fileSize.height);
    return true;
}

bool ImageStore::TakeBudget(std::uint64_t bytes, std::string& error) {
    if (budget_.Take(bytes)) {
        return true;
    }
    constexpr int kMegabyte = 20;
    error = "is past the memory all images may take (" + std::to_string(bytes >> kMegabyte) +
            " MB more, " + std::to_string(budget_.used() >> kMegabyte) + " MB of at most " +
            std::to_string(budget_.limit() >> kMegabyte) + " MB taken)";
    return false;
}

int ImageStore::Add(Image image) {
    images_.emplace(nextHandle_, std::move(image));
    return nextHandle_++;
}

void ImageStore::DeleteAll() {
    tinted_.Clear();
    reduced_.Clear();
    for (auto& [handle, image] : images_) {
        if (image.decoded.valid()) {
            image.decoded.wait();
        }
        SDL_DestroyTexture(image.texture);
        budget_.Give(image.bytes);
    }
    images_.clear();
}

int ImageStore::Draw(SDL_Renderer* renderer, const DrawState& state, int image, int x, int y,
                     bool transparent) {
    const Image* found = Find(renderer, image);
    if (found == nullptr) {
        return -1;
    }
    const Placement placement{{static_cast<float>(x), static_cast<float>(y),
                               static_cast<float>(found->width),
                               static_cast<float>(found->height)}};
    return DrawPlaced(renderer, state, *found, placement, transparent);
}

int ImageStore::DrawStretched(SDL_Renderer* renderer, const DrawState& state, int image, int x1,
                              int y1, int x2, int y2, bool transparent) {
    const Image* found = Find(renderer, image);
    if (found == nullptr) {
        return -1;
    }
    // Corners given the wrong way round draw the image mirrored, as a negative size would.
    Placement placement{{static_cast<float>(std::min(x1, x2)), static_cast<float>(std::min(y1, y2)),
                         static_cast<float>(std::abs(x2 - x1)),
                         static_cast<float>(std::abs(y2 - y1))}};
    int flip = SDL_FLIP_NONE;
    if (x2 < x1) {
        flip |= SDL_FLIP_HORIZONTAL;
    }
    if (y2 < y1) {
        flip |= SDL_FLIP_VERTICAL;
    }
    placement.flip = static_cast<SDL_RendererFlip>(flip);
    return DrawPlaced(renderer, state, *found, placement, transparent);
}

int ImageStore::DrawRotoZoom(SDL_Renderer* renderer, const DrawState& state, int image, int x,
                             int y, double scale, double angle, bool transparent, bool mirror) {
    const Image* found = Find(renderer, image);
    if (found == nullptr) {
        return -1;
    }
    const float width = static_cast<float>(found->width * scale);
    const float height = static_cast<float>(found->height * scale);
    const Placement placement{
        {static_cast<float>(x) - width / 2, static_cast<float>(y) - height / 2, width, height},
        angle * 180.0 / std::numbers::pi,
        mirror ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE};
    return DrawPlaced(renderer, state, *found, placement, transparent);
}

int ImageStore::DrawPlaced(SDL_Renderer* renderer, const DrawState& state, const Image& image,
                           const Placement& placement, bool transparent) {
    float scaleX = 1;
    float scaleY = 1;
    SDL_RenderGetScale(renderer, &scaleX, &scaleY);
    SDL_Texture* source = reduced_.Choose(renderer, image.texture, placement.target.w * scaleX,
                                          placement.target.h * scaleY);
    int width = image.width;
    int height = image.height;
    SDL_QueryTexture(source, nullptr, nullptr, &width, &height);
    SDL_Rect viewport{};
    SDL_RenderGetViewport(renderer, &viewport);
    const SDL_FRect picture{0, 0, static_cast<float>(viewport.w), static_cast<float>(viewport.h)};
    const std::optional<ImagePart> part = VisiblePart(width, height, placement, picture);
    if (!part) {
        return 0;
    }
    SDL_Texture* texture = tinted_.Prepare(renderer, state, source, transparent);
    const int drawn = placement.degrees == 0 && placement.flip == SDL_FLIP_NONE
                          ? SDL_RenderCopyF(renderer, texture, &part->source, &part->target)
                          : SDL_RenderCopyExF(renderer, texture, &part->source, &part->target,
                                              placement.degrees, &part->centre, placement.flip);
    return drawn == 0 ? 0 : -1;
}

const ImageStore::Image* ImageStore::Find(SDL_Renderer* renderer, int image) {
    const auto found = images_.find(image);
    if (found == images_.end()) {
        return nullptr;
    }
    if (found->second.decoded.valid()) {
        // Needed now: not left waiting behind larger images.
        workers_.RunHereIfWaiting(found->second.decode);
        std::string error;
        if (!MakeTexture(renderer, found->second, error)) {
            Log("image " + found->second.path + ": " + error);
            budget_.Give(found->second.bytes);
            images_.erase(found);
            return nullptr;
        }
    }
    return &found->second;
}

}  // namespace kit::sdl
