// Fonts by handle, and the measuring and drawing of Shift-JIS text in them.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/sdl/draw_state.h"
#include "kit/sdl/font_catalog.h"
#include "kit/sdl/text_run_cache.h"

namespace kit::sdl {

// Fonts by handle and the measuring and drawing of Shift-JIS text in them.
class TextRenderer {
  public:
    // The work done for texts not found in the caches, counted since the renderer was made.
    struct Work {
        std::uint64_t measurements = 0;
        std::uint64_t renders = 0;
    };

    // A layout measures every prefix of every row each frame (a 2048-byte text: about a
    // thousand); widths are cheap, so that many frames' worth stay. Drawn runs hold textures.
    static constexpr std::size_t kMeasuredTexts = 16384;
    static constexpr std::size_t kDrawnTexts = 1024;

    explicit TextRenderer(FontCatalog& catalog) : catalog_(catalog) {}
    ~TextRenderer() { CloseAll(); }
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // A handle for the face (Shift-JIS family name; empty or unknown gives the default face).
    int CreateFont(const std::string& face, int size);
    // The width in pixels, exactly as Draw draws it; -1 for a bad font.
    int Measure(int font, const std::string& text);
    // colour is 0xRRGGBB.
    int Draw(SDL_Renderer* renderer, const DrawState& state, int x, int y, const std::string& text,
             std::uint32_t colour, int font);
    // The face behind a handle; null for a bad handle.
    const FontFile* FileOf(int font) const;
    // Closes every font and drops the cached texts (before the renderer goes).
    void CloseAll();

    std::size_t cachedRuns() const { return drawn_.size(); }
    const Work& work() const { return work_; }

  private:
    struct Font {
        FontFile file;
        int size;
        TTF_Font* ttf;  // opened on first use: a game makes more sizes than its first frames need
        bool unopenable = false;  // tried once and failed: not tried again every frame
    };

    struct TextSize {
        int width;
        int height;
    };

    struct TextureDeleter {
        void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
    };

    struct DrawnText {
        std::unique_ptr<SDL_Texture, TextureDeleter> texture;
        int width;
        int height;
    };

    // The size of the text, measured on first use; null for a bad font.
    const TextSize* SizeOf(int font, const std::string& text);
    // The texture of the text, rendered on first use; null when it cannot be drawn.
    const DrawnText* DrawnOf(SDL_Renderer* renderer, int font, const std::string& text);
    // The opened font behind a handle; null for a bad handle or a face that no longer opens.
    TTF_Font* TtfOf(int font);
    // A face that already has a font opened once: further sizes of it open when first used.
    bool HasFontOf(const FontFile& file) const;
    // The font reads the file's bytes, which its entry keeps for as long as it is open.
    TTF_Font* Open(const FontFile& file, int size);
    std::optional<FontFile> ChooseFace(const std::string& face);

    FontCatalog& catalog_;
    std::map<int, Font> fonts_;
    int nextHandle_ = 0;
    TextRunCache<TextSize> measured_{kMeasuredTexts};
    TextRunCache<DrawnText> drawn_{kDrawnTexts};
    Work work_;
    bool fallbackLogged_ = false;
};

}  // namespace kit::sdl
