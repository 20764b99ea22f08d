// Fonts by handle, and the measuring and drawing of Shift-JIS text in them.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "kit/sdl/draw_state.h"
#include "kit/sdl/font_catalog.h"
#include "kit/sdl/text_run_cache.h"

namespace kit::sdl {

// Fonts by handle and the measuring and drawing of Shift-JIS text in them.
class TextRenderer {
  public:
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

    std::size_t cachedRuns() const { return runs_.size(); }

  private:
    struct Font {
        FontFile file;
        int size;
        TTF_Font* ttf;  // opened on first use: a game makes more sizes than its first frames need
        bool unopenable = false;  // tried once and failed: not tried again every frame
    };

    // The run of the text, measured on first use; null for a bad font.
    TextRun* RunOf(int font, const std::string& text);
    // The opened font behind a handle; null for a bad handle or a face that no longer opens.
    TTF_Font* TtfOf(int font);
    // A face that already has a font opened once: further sizes of it open when first used.
    bool HasFontOf(const FontFile& file) const;
    static TTF_Font* Open(const FontFile& file, int size);
    std::optional<FontFile> ChooseFace(const std::string& face);

    FontCatalog& catalog_;
    std::map<int, Font> fonts_;
    int nextHandle_ = 0;
    TextRunCache runs_{1024};
};

}  // namespace kit::sdl
