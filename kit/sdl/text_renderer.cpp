/*
 * Hands out integer handles for fonts chosen from the catalog, and measures and draws Shift-JIS
 * text in them after converting it to UTF-8 on each cache miss. A handle keeps its face file and
 * size. The first size of a face opens at once, later sizes open on first use through TtfOf, and a
 * face that fails to open is marked so that it is not tried again. Measure and Draw both go
 * through SizeOf, which caches sizes per font and text. Draw then takes a white texture from a
 * second cache and hands the colour to the draw state.
 */
#include "kit/sdl/text_renderer.h"

#include <algorithm>
#include <optional>

#include "kit/log.h"
#include "kit/sdl/lenient_utf8.h"

namespace kit::sdl {

// A size of 0 or below, or no face at all, not even the default, gives -1. Handles count up from 0
// and are never reused, not even after CloseAll.
int TextRenderer::CreateFont(const std::string& face, int size) {
    if (size <= 0) {
        return -1;
    }
    const std::optional<FontFile> file = ChooseFace(face);
    if (!file) {
        return -1;
    }
    TTF_Font* ttf = nullptr;
    // The first size of a face opens now, so a file that does not open fails here with -1. Further
    // sizes of a face already in use store a null font, which TtfOf opens later.
    if (!HasFontOf(*file)) {
        ttf = Open(*file, size);
        if (ttf == nullptr) {
            return -1;
        }
    }
    fonts_.emplace(nextHandle_, Font{*file, size, ttf});
    return nextHandle_++;
}

bool TextRenderer::HasFontOf(const FontFile& file) const {
    // A face is matched by its path together with its index in the file, so two faces of one
    // collection file count as different.
    return std::any_of(fonts_.begin(), fonts_.end(), [&file](const auto& entry) {
        return entry.second.file.path == file.path && entry.second.file.index == file.index;
    });
}

TTF_Font* TextRenderer::Open(const FontFile& file, int size) {
    // The bytes come from the FontFile the entry keeps. freesrc of 1 has SDL_ttf close the memory
    // file along with the font.
    SDL_RWops* source =
        SDL_RWFromConstMem(file.bytes->data(), static_cast<int>(file.bytes->size()));
    TTF_Font* ttf = source == nullptr ? nullptr : TTF_OpenFontIndexRW(source, 1, size, file.index);
    if (ttf == nullptr) {
        Log("font " + file.path + " cannot be opened: " + TTF_GetError());
        return nullptr;
    }
    // Normal hinting snaps the Mincho's hairline horizontal strokes away at text sizes.
    TTF_SetFontHinting(ttf, TTF_HINTING_LIGHT);
    return ttf;
}

TTF_Font* TextRenderer::TtfOf(int font) {
    const auto found = fonts_.find(font);
    if (found == fonts_.end()) {
        return nullptr;
    }
    Font& entry = found->second;
    // A null font that has not yet failed is opened at its stored size. A failure sets unopenable,
    // so each later call returns null at once.
    if (entry.ttf == nullptr && !entry.unopenable) {
        entry.ttf = Open(entry.file, entry.size);
        entry.unopenable = entry.ttf == nullptr;
    }
    return entry.ttf;
}

int TextRenderer::Measure(int font, const std::string& text) {
    const TextSize* size = SizeOf(font, text);
    return size == nullptr ? -1 : size->width;
}

int TextRenderer::Draw(SDL_Renderer* renderer, const DrawState& state, int x, int y,
                       const std::string& text, std::uint32_t colour, int font) {
    const TextSize* size = SizeOf(font, text);
    if (size == nullptr || renderer == nullptr) {
        return -1;
    }
    if (size->width == 0) {
        return 0;
    }
    const DrawnText* drawn = DrawnOf(renderer, font, text);
    if (drawn == nullptr) {
        return -1;
    }
    // colour 0x336699 gives red 0x33, green 0x66 and blue 0x99, always at full alpha.
    const SDL_Color shade{static_cast<Uint8>(colour >> 16), static_cast<Uint8>(colour >> 8),
                          static_cast<Uint8>(colour), 255};
    state.Prepare(drawn->texture.get(), true, shade);
    const SDL_Rect target{x, y, drawn->width, drawn->height};
    // The target has the texture's own size, so the text is drawn unscaled at x, y. SDL's 0
    // becomes 0 and any failure -1.
    return SDL_RenderCopy(renderer, drawn->texture.get(), nullptr, &target) == 0 ? 0 : -1;
}

const FontFile* TextRenderer::FileOf(int font) const {
    const auto found = fonts_.find(font);
    return found == fonts_.end() ? nullptr : &found->second.file;
}

void TextRenderer::CloseAll() {
    // The drawn cache's textures are destroyed here, so this must run while the renderer that made
    // them still exists.
    measured_.Clear();
    drawn_.Clear();
    for (auto& [handle, font] : fonts_) {
        if (font.ttf != nullptr) {
            TTF_CloseFont(font.ttf);
        }
    }
    fonts_.clear();
}

const TextRenderer::TextSize* TextRenderer::SizeOf(int font, const std::string& text) {
    TTF_Font* ttf = TtfOf(font);
    if (ttf == nullptr) {
        return nullptr;
    }
    // The font is resolved before the cache is consulted, so a handle whose face cannot open
    // returns null even for text that has been measured before.
    if (const TextSize* cached = measured_.Find(font, text)) {
        return cached;
    }
    const std::string utf8 = SjisToUtf8Lenient(text);
    TextSize size{0, 0};
    ++work_.measurements;
    // Text that converts to nothing keeps a size of 0 by 0 without asking SDL_ttf, and Draw then
    // returns 0 without rendering. A failed measurement is not cached and is tried again on the
    // next call, but it is still counted in work_.
    if (!utf8.empty() && TTF_SizeUTF8(ttf, utf8.c_str(), &size.width, &size.height) != 0) {
        return nullptr;
    }
    return &measured_.Insert(font, text, size);
}

const TextRenderer::DrawnText* TextRenderer::DrawnOf(SDL_Renderer* renderer, int font,
                                                     const std::string& text) {
    if (const DrawnText* cached = drawn_.Find(font, text)) {
        return cached;
    }
    ++work_.renders;
    SDL_Surface* surface =
        TTF_RenderUTF8_Blended(TtfOf(font), SjisToUtf8Lenient(text).c_str(), {255, 255, 255, 255});
    if (surface == nullptr) {
        return nullptr;
    }
    DrawnText drawn{{SDL_CreateTextureFromSurface(renderer, surface), {}}, surface->w, surface->h};
    // The surface is freed whether or not the texture was made, after its width and height have
    // been copied into drawn.
    SDL_FreeSurface(surface);
    if (drawn.texture == nullptr) {
        return nullptr;
    }
    return &drawn_.Insert(font, text, std::move(drawn));
}

// An unknown non-empty name is logged and falls back to the default face. An empty name falls back
// silently, apart from the one-time note when the catalog has nothing registered. With no default
// face this returns nullopt, and CreateFont then gives -1.
std::optional<FontFile> TextRenderer::ChooseFace(const std::string& face) {
    if (!face.empty()) {
        const std::string family = SjisToUtf8Lenient(face);
        if (const std::optional<FontFile> registered = catalog_.Find(family)) {
            return *registered;
        }
        Log("font face not found, using the default face: " + family);
    }
    std::optional<FontFile> fallback = catalog_.DefaultFace();
    if (!fallback) {
        Log("no default font face found");
    } else if (face.empty() && !catalog_.HasRegistered() && !fallbackLogged_) {
        // A game that found no font of its own asks for the default face, and would say nothing.
        fallbackLogged_ = true;
        Log("no font registered: text is drawn in the default face " + fallback->family + " (" +
            fallback->path + ")");
    }
    return fallback;
}

}  // namespace kit::sdl
