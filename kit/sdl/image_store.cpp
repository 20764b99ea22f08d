#include "kit/sdl/image_store.h"

#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <numbers>
#include <optional>
#include <span>
#include <string_view>
#include <system_error>
#include <utility>

#include "kit/byte_buffer.h"
#include "kit/log.h"
#include "kit/regular_file.h"
#include "kit/sdl/image_halving.h"
#include "kit/sdl/image_header.h"
#include "kit/sdl/jpeg_scans.h"
#include "kit/sdl/stoppable_bytes.h"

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

// The path from the root, as the working folder makes it now: the game changes folder for its
// loads, and the decode reads the file later. As given when the working folder is unknown.
std::string AbsolutePathOf(const std::string& path) {
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return error ? path : absolute.string();
}

bool IsJpeg(const std::string& extension) {
    return extension == "jpg" || extension == "jpeg";
}

// Whether the kit reads the size of this type from its header before decoding it.
bool HasReadHeader(const std::string& extension) {
    return extension == "png" || IsJpeg(extension) || extension == "bmp";
}

// Decodes with the loader of the file's own type: a misnamed file fails instead of being guessed.
// The decode ends early, with an error, once stop is set.
SDL_Surface* DecodeAs(const std::string& extension, std::string_view bytes,
                      const std::atomic<bool>& stop) {
    if (bytes.empty()) {
        IMG_SetError("is empty");
        return nullptr;
    }
    StoppableBytes held(bytes, stop);
    SDL_RWops* file = held.file();
    if (extension == "png") {
        return IMG_LoadPNG_RW(file);
    }
    if (IsJpeg(extension)) {
        return IMG_LoadJPG_RW(file);
    }
    if (extension == "bmp") {
        return IMG_LoadBMP_RW(file);
    }
    return IMG_LoadTyped_RW(file, 0, extension.c_str());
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

// The size the bytes' header declares, every chunk of a PNG checked as well (ReadImageSize); false
// for a damaged header. Size is nullopt for a type whose header is not read here; those are
// checked once decoded.
bool ReadHeader(const std::string& extension, std::string_view bytes,
                std::optional<ImageSize>& size, std::string& error) {
    size.reset();
    if (!HasReadHeader(extension)) {
        return true;
    }
    if (!bytes.empty()) {
        if (SDL_RWops* file = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()))) {
            size = ReadImageSize(extension, file);
            SDL_RWclose(file);
        }
    }
    if (!size) {
        error = "has a damaged header";
        return false;
    }
    return true;
}

// The decoders allocate whatever size the header claims, so a hostile header is refused before
// they see it.
bool CheckDeclaredSize(const std::string& extension, std::string_view bytes,
                       std::optional<ImageSize>& size, std::string& error) {
    return ReadHeader(extension, bytes, size, error) && (!size || CheckSize(*size, error));
}

// The same from the file, reading only its header. The file is closed.
bool CheckDeclaredSizeOfFile(const std::string& extension, std::FILE* file,
                             std::optional<ImageSize>& size, std::string& error) {
    size.reset();
    if (!HasReadHeader(extension)) {
        std::fclose(file);
        return true;
    }
    // Read through the C library's buffer: a header costs a page or two of reads, and the seeks
    // past a JPEG's segments read nothing they pass.
    if (SDL_RWops* reading = SDL_RWFromFP(file, SDL_TRUE)) {
        size = ReadDeclaredSize(extension, reading);
        SDL_RWclose(reading);
    } else {
        std::fclose(file);
    }
    if (!size) {
        error = "has a damaged header";
        return false;
    }
    return CheckSize(*size, error);
}

// The whole of a small file, which is closed.
std::optional<std::string> ReadAndClose(std::FILE* file, std::size_t fileBytes,
                                        std::string& error) {
    std::string bytes(fileBytes, '\0');
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) {
        error = "cannot be read";
        return std::nullopt;
    }
    return bytes;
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
    if (renderer == nullptr) {
        error = "the kit has not started";
        return -1;
    }
    std::size_t fileBytes = 0;
    std::FILE* file = OpenRegularFileOfAtMost(path, kMaxImageFileBytes, fileBytes, error);
    if (file == nullptr) {
        return -1;
    }
    if (fileBytes <= kWholeAtLoadBytes) {
        std::optional<std::string> bytes = ReadAndClose(file, fileBytes, error);
        return bytes ? LoadBytes(renderer, std::move(*bytes), path, error) : -1;
    }
    Request request;
    request.name = path;
    request.file = AbsolutePathOf(path);
    request.extension = LowerExtensionOf(path);
    if (!CheckDeclaredSizeOfFile(request.extension, file, request.declared, error)) {
        return -1;
    }
    return Queue(renderer, std::move(request), error);
}

int ImageStore::LoadBytes(SDL_Renderer* renderer, std::string bytes, const std::string& name,
                          std::string& error) {
    if (renderer == nullptr) {
        error = "the kit has not started";
        return -1;
    }
    Request request;
    request.name = name;
    request.extension = LowerExtensionOf(name);
    if (!CheckDeclaredSize(request.extension, bytes, request.declared, error)) {
        return -1;
    }
    request.bytes = std::move(bytes);
    return Queue(renderer, std::move(request), error);
}

int ImageStore::Queue(SDL_Renderer* renderer, Request request, std::string& error) {
    if (closing_) {
        error = "the images are being closed";
        return -1;
    }
    // Charged now for what it will keep, so that the budget refuses no image once loaded; a type
    // whose header is not read here is charged the most an image keeps until its size is known.
    // At least a pixel, so that whatever the file holds can be kept within it. The file's bytes
    // are not charged: they are read at the decode, a few at a time, and freed by it.
    request.keptPixels = request.declared
                             ? std::max<std::uint64_t>(PixelsOf(KeptSize(*request.declared)), 1)
                             : kMaxKeptPixels;
    const std::uint64_t keptBytes = ImageBudget::kBytesPerPixel * request.keptPixels;
    if (!TakeBudget(keptBytes, error)) {
        return -1;
    }
    SDL_GetRendererInfo(renderer, &request.info);
    Image image;
    image.path = request.name;
    image.bytes = keptBytes;
    const std::uint64_t size = request.declared ? PixelsOf(*request.declared) : 0;
    auto decode = std::make_shared<std::packaged_task<Decoded()>>(
        [this, request = std::move(request)]() mutable { return Decode(std::move(request)); });
    image.decoded = decode->get_future();
    image.decode = workers_.Run([decode] { (*decode)(); }, size);
    return Add(std::move(image));
}

ImageStore::Decoded ImageStore::Decode(Request request) {
    Decoded decoded;
    const auto stopped = [this, &decoded] {
        decoded.stopped = closing_;
        if (decoded.stopped) {
            decoded.surface.reset();
        }
        return decoded.stopped;
    };
    if (stopped()) {
        return decoded;
    }
    std::optional<ByteBuffer> read;
    std::string_view bytes;
    if (request.bytes) {
        bytes = *request.bytes;
    } else {
        read = ReadRegularFileBytesOfAtMost(request.file, kMaxImageFileBytes, decoded.error);
        if (!read) {
            return decoded;
        }
        bytes = read->view();
    }
    // The file may have been written over since its load: it is decoded only at the size its
    // load checked and charged.
    std::optional<ImageSize> size;
    if (!ReadHeader(request.extension, bytes, size, decoded.error)) {
        return decoded;
    }
    if (size != request.declared) {
        decoded.error = "was changed after its load (its header says " + SizeText(*size) + ", " +
                        SizeText(*request.declared) + " at its load)";
        return decoded;
    }
    if (size && !CheckSize(*size, decoded.error)) {
        return decoded;
    }
    std::unique_lock multiScan(multiScanDecode_, std::defer_lock);
    if (IsJpeg(request.extension)) {
        const std::size_t scans = CountJpegScans(bytes, kMaxJpegScans);
        if (scans > kMaxJpegScans) {
            decoded.error = "has more than " + std::to_string(kMaxJpegScans) +
                            " scans (the decoder walks the whole image for each)";
            return decoded;
        }
        if (scans > 1) {
            multiScan.lock();
            if (stopped()) {
                return decoded;
            }
        }
    }
    decoded.surface.reset(DecodeAs(request.extension, bytes, closing_));
    if (multiScan.owns_lock()) {
        multiScan.unlock();
    }
    read.reset();
    request.bytes.reset();
    if (stopped()) {
        return decoded;
    }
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
    KeepWithin(request.name, request.keptPixels, decoded);
    if (stopped()) {
        return decoded;
    }
    ConvertForTexture(request.info, decoded);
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
    Decoded decoded;
    try {
        decoded = image.decoded.get();
    } catch (const std::future_error&) {
        // Only Close drops a decode, and it deletes the image with it.
        error = "its decode was dropped";
        return false;
    }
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

void ImageStore::Close() {
    closing_ = true;
    workers_.DropWaiting();
    tinted_.Clear();
    reduced_.Clear();
    for (auto& [handle, image] : images_) {
        // A decode dropped or done is ready; only those running are left to end.
        if (image.decoded.valid() &&
            image.decoded.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            cutShort_.push_back(std::move(image.decoded));
        }
        SDL_DestroyTexture(image.texture);
        budget_.Give(image.bytes);
    }
    images_.clear();
}

void ImageStore::WaitForDecodes() {
    // Waited for, never taken: a dropped decode holds only a broken promise.
    for (std::future<Decoded>& decode : cutShort_) {
        decode.wait();
    }
    cutShort_.clear();
    closing_ = false;
}

void ImageStore::DeleteAll() {
    Close();
    WaitForDecodes();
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
