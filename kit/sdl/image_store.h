// The loaded images as textures of one renderer, by handle, and drawing them.
#pragma once

#include <SDL.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "kit/sdl/decode_workers.h"
#include "kit/sdl/draw_state.h"
#include "kit/sdl/image_budget.h"
#include "kit/sdl/image_halving.h"
#include "kit/sdl/image_header.h"
#include "kit/sdl/reduced_copies.h"
#include "kit/sdl/tinted_copies.h"
#include "kit/sdl/visible_part.h"

namespace kit::sdl {

// The loaded images as textures of one renderer, by handle, and the ways to draw them. A load
// reads only the file's header and charges the budget for what the image will keep; the file is
// read whole and decoded on a worker thread, or by the first draw that needs it before a worker
// has begun it, and becomes a texture at that draw: loading many images costs the caller the
// header reads alone, and no file's bytes wait in memory for their decode. A file changed after
// its load is decoded only if its header still declares the size charged. An image of more
// pixels than one image keeps is kept halved, and drawn scaled to its file's size. Each draw hands
// SDL only the part of the image that can land on the picture, and an image drawn much smaller
// than its size is drawn from a reduced copy.
class ImageStore {
  public:
    explicit ImageStore(std::uint64_t budgetBytes = ImageBudget::kDefaultBytes)
        : budget_(budgetBytes) {}
    ~ImageStore() { DeleteAll(); }
    ImageStore(const ImageStore&) = delete;
    ImageStore& operator=(const ImageStore&) = delete;

    // A file no larger than this is read whole at its load, its bytes being in hand with the
    // first read of its header, and then loaded as LoadBytes loads bytes.
    static constexpr std::size_t kWholeAtLoadBytes = 4096;

    // A handle, or -1 with the reason in error for a file that cannot be opened or is larger than
    // kMaxImageFileBytes, whose header is damaged or declares a size past kMaxImageSide, or whose
    // kept size is past the budget: what is refused depends on the headers and the order of the
    // loads alone. The decode reads the file whole and checks it again; a file found damaged
    // there (or changed since its load to declare another size, or a JPEG of more than
    // kMaxJpegScans scans) is logged at the first draw, and every draw of that handle answers -1.
    int Load(SDL_Renderer* renderer, const std::string& path, std::string& error);
    // The same from a file's bytes, of the type its name's extension gives; they are held until
    // their decode and checked whole at once.
    int LoadBytes(SDL_Renderer* renderer, std::string bytes, const std::string& name,
                  std::string& error);
    // Drops the decodes not yet begun, cuts short the ones running (they end at their next read,
    // unlogged) and deletes every image and copy, without waiting: WaitForDecodes waits for the
    // decodes still ending. Loads are refused until then.
    void Close();
    // Waits for the decodes that Close cut short; loads are taken again.
    void WaitForDecodes();
    // Close, then WaitForDecodes.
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
        SurfacePointer surface;  // null when the data is damaged or the decode was stopped
        std::string error;
        ImageSize fileSize;    // the surface's before it was kept smaller
        bool stopped = false;  // by Close: nothing to log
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

    // What a decode needs: where its bytes come from, and what its load checked and charged.
    struct Request {
        std::string name;                  // as the load was given it, for the log
        std::string file;                  // the file's path from the root, read at the decode
        std::optional<std::string> bytes;  // or the bytes given to LoadBytes
        std::string extension;
        std::optional<ImageSize> declared;  // by the header at load; none for an unread type
        std::uint64_t keptPixels = 0;
        SDL_RendererInfo info{};
    };

    // Charges what the image will keep and hands its decode to the workers.
    int Queue(SDL_Renderer* renderer, Request request, std::string& error);
    // Reads the file whole (or takes the bytes given), checks its header against the one
    // checked and charged at load, decodes it with the loader of its type and frees the bytes;
    // kept within keptPixels and made ready for a texture of the renderer described.
    Decoded Decode(Request request);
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

    // Set by Close until WaitForDecodes: the decodes stop at their next read.
    std::atomic<bool> closing_ = false;
    // Held by a JPEG decode of more than one scan: libjpeg keeps the whole image's coefficients
    // for it besides the picture, which nothing counts, so one such decode runs at a time.
    std::mutex multiScanDecode_;
    // The decodes that Close cut short, until WaitForDecodes.
    std::vector<std::future<Decoded>> cutShort_;
    DecodeWorkers workers_{kDecodeThreads};
    std::map<int, Image> images_;
    ImageBudget budget_;
    ReducedCopies reduced_{budget_};
    TintedCopies tinted_{budget_};
    int nextHandle_ = 0;
};

}  // namespace kit::sdl
