// The loaded images as textures of one renderer, by handle, and drawing them.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <future>
#include <map>
#include <memory>
#include <string>

#include "kit/sdl/decode_workers.h"
#include "kit/sdl/draw_state.h"
#include "kit/sdl/image_budget.h"
#include "kit/sdl/image_halving.h"
#include "kit/sdl/image_header.h"
#include "kit/sdl/reduced_copies.h"
#include "kit/sdl/tinted_copies.h"
#include "kit/sdl/visible_part.h"

namespace kit::sdl {

// The loaded images as textures of one renderer, by handle, and the ways to draw them. A file is
// read whole at its load and its header checked; those bytes are decoded on a worker thread, and
// become a texture at its first draw: loading many images costs the caller the reads and header
// checks alone, and nothing written to the file later changes what is decoded. An image of more
// pixels than one image keeps is kept halved, and drawn scaled to its file's size. Each draw hands
// SDL only the part of the image that can land on the picture, and an image drawn much smaller than
// its size is drawn from a reduced copy.
class ImageStore {
  public:
    explicit ImageStore(std::uint64_t budgetBytes = ImageBudget::kDefaultBytes)
        : budget_(budgetBytes) {}
    ~ImageStore() { DeleteAll(); }
    ImageStore(const ImageStore&) = delete;
    ImageStore& operator=(const ImageStore&) = delete;

    // A handle, or -1 with the reason in error for a file that cannot be read or is larger than
    // kMaxImageFileBytes, whose header is damaged or too large, or whose kept size is past the
    // budget. Data that turns out damaged past a good header (or too large, for a type whose
    // header is not read here) is logged at the first draw, and every draw of that handle
    // answers -1.
    int Load(SDL_Renderer* renderer, const std::string& path, std::string& error);
    // The same from a file's bytes, of the type its name's extension gives.
    int LoadBytes(SDL_Renderer* renderer, std::string bytes, const std::string& name,
                  std::string& error);
    // Waits for the decodes still running.
    void DeleteAll();
    // What the images and their copies take, decoded.
    const ImageBudget& budget() const { return budget_; }

    int Draw(SDL_Renderer* renderer, const DrawState& state, int image, int x, int y,
             bool transparent);
    int DrawStretched(SDL_Renderer* renderer, const DrawState& state, int image, int x1, int y1,
                      int x2, int y2, bool transparent);
    int DrawRotoZoom(SDL_Renderer* renderer, const DrawState& state, int image, int x, int y,
                     double scale, double angle, bool transparent, bool mirror);

  private:
    struct Decoded {
        SurfacePointer surface;  // null when the data is damaged
        std::string error;
        ImageSize fileSize;  // the surface's before it was kept smaller
    };

    struct Image {
        std::string path;                  // for the log of a decode that failed
        std::future<Decoded> decoded;      // valid until the first draw takes it
        DecodeWorkers::Ticket decode = 0;  // of a decode handed to the workers
        SDL_Texture* texture = nullptr;    // smaller than the file when kept halved
        int width = 0;                     // the file's, where the draws place it
        int height = 0;
        std::uint64_t bytes = 0;  // taken from the budget
    };

    // Decodes the file's bytes, of the type the extension gives, and frees them, giving back the
    // held bytes they were charged; kept within keptPixels and made ready for a texture of the
    // renderer described.
    Decoded DecodeForTexture(const std::string& extension, const std::string& name,
                             std::string bytes, std::uint64_t held, std::uint64_t keptPixels,
                             const SDL_RendererInfo& info);
    // Halves a decoded image of more than keptPixels until within, and logs it.
    static void KeepWithin(const std::string& name, std::uint64_t keptPixels, Decoded& decoded);
    static void ConvertForTexture(const SDL_RendererInfo& info, Decoded& decoded);
    // The image ready to draw (its texture made on first use); null for a bad handle or an image
    // that could not be decoded.
    const Image* Find(SDL_Renderer* renderer, int image);
    bool MakeTexture(SDL_Renderer* renderer, Image& image, std::string& error);
    bool TakeBudget(std::uint64_t bytes, std::string& error);
    int Add(Image image);
    // Draws the part of the image that the placement can show on the picture, from a reduced
    // copy when it is drawn much smaller than its size; 0 when nothing of it can show.
    int DrawPlaced(SDL_Renderer* renderer, const DrawState& state, const Image& image,
                   const Placement& placement, bool transparent);

    // Two: the images of a start-up decode in a few milliseconds, and more threads only
    // contend with the one that draws for the memory they all fill.
    static constexpr int kDecodeThreads = 2;

    DecodeWorkers workers_{kDecodeThreads};
    std::map<int, Image> images_;
    ImageBudget budget_;
    ReducedCopies reduced_{budget_};
    TintedCopies tinted_{budget_};
    int nextHandle_ = 0;
};

}  // namespace kit::sdl
