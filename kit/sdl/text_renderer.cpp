#include "kit/sdl/text_renderer.h"

#include <algorithm>
#include <optional>

#include "kit/log.h"
#include "kit/sdl/lenient_utf8.h"

namespace kit::sdl {

int TextRenderer::CreateFont(const std::string& face, int size) {
    if (size <= 0) {
        return -1;
    }
    const std::optional<FontFile> file = ChooseFace(face);
    if (!file) {
        return -1;
    }
    TTF_Font* ttf = nullptr;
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
    return std::any_of(fonts_.begin(), fonts_.end(), [&file](const auto& entry) {
        return entry.second.file.path == file.path && entry.second.file.index == file.index;
    });
}

TTF_Font* TextRenderer::Open(const FontFile& file, int size) {
    TTF_Font* ttf = TTF_OpenFontIndex(file.path.c_str(), size, file.index);
    if (ttf == nullptr) {
        Log("font " + file.path + " cannot be opened: " + TTF_GetError());
    }
    return ttf;
}

TTF_Font* TextRenderer::TtfOf(int font) {
    const auto found = fonts_.find(font);
    if (found == fonts_.end()) {
        return nullptr;
    }
    Font& entry = found->second;
    if (entry.ttf == nullptr && !entry.unopenable) {
        entry.ttf = Open(entry.file, entry.size);
        entry.unopenable = entry.ttf == nullptr;
    }
    return entry.ttf;
}

int TextRenderer::Measure(int font, const std::string& text) {
    const TextRun* run = RunOf(font, text);
    return run == nullptr ? -1 : run->width;
}

int TextRenderer::Draw(SDL_Renderer* renderer, const DrawState& state, int x, int y,
                       const std::string& text, std::uint32_t colour, int font) {
    TextRun* run = RunOf(font, text);
    if (run == nullptr || renderer == nullptr) {
        return -1;
    }
    if (run->width == 0) {
        return 0;
    }
    if (run->texture == nullptr) {
        SDL_Surface* surface =
            TTF_RenderUTF8_Blended(TtfOf(font), run->utf8.c_str(), {255, 255, 255, 255});
        if (surface == nullptr) {
            return -1;
        }
        run->texture = SDL_CreateTextureFromSurface(renderer, surface);
        run->width = surface->w;
        run->height = surface->h;
        SDL_FreeSurface(surface);
        if (run->texture == nullptr) {
            return -1;
        }
    }
    const SDL_Color shade{static_cast<Uint8>(colour >> 16), static_cast<Uint8>(colour >> 8),
                          static_cast<Uint8>(colour), 255};
    state.Prepare(run->texture, true, shade);
    const SDL_Rect target{x, y, run->width, run->height};
    return SDL_RenderCopy(renderer, run->texture, nullptr, &target) == 0 ? 0 : -1;
}

const FontFile* TextRenderer::FileOf(int font) const {
    const auto found = fonts_.find(font);
    return found == fonts_.end() ? nullptr : &found->second.file;
}

void TextRenderer::CloseAll() {
    runs_.Clear();
    for (auto& [handle, font] : fonts_) {
        if (font.ttf != nullptr) {
            TTF_CloseFont(font.ttf);
        }
    }
    fonts_.clear();
}

TextRun* TextRenderer::RunOf(int font, const std::string& text) {
    TTF_Font* ttf = TtfOf(font);
    if (ttf == nullptr) {
        return nullptr;
    }
    if (TextRun* cached = runs_.Find(font, text)) {
        return cached;
    }
    TextRun run;
    run.utf8 = SjisToUtf8Lenient(text);
    if (!run.utf8.empty() && TTF_SizeUTF8(ttf, run.utf8.c_str(), &run.width, &run.height) != 0) {
        return nullptr;
    }
    return &runs_.Insert(font, text, std::move(run));
}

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
    }
    return fallback;
}

}  // namespace kit::sdl
