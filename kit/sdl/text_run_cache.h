// The texts measured or drawn lately, so that repeating them costs a lookup.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <list>
#include <string>
#include <unordered_map>

namespace kit::sdl {

// One text as one font draws it: its size, its UTF-8 form and, once drawn, its texture.
struct TextRun {
    std::string utf8;
    int width = 0;
    int height = 0;
    SDL_Texture* texture = nullptr;
};

// The texts measured or drawn lately, so that the same texts every frame cost a lookup; the
// least recently used run goes when the cache is full.
class TextRunCache {
  public:
    explicit TextRunCache(std::size_t capacity) : capacity_(capacity) {}
    ~TextRunCache() { Clear(); }
    TextRunCache(const TextRunCache&) = delete;
    TextRunCache& operator=(const TextRunCache&) = delete;

    // The run of this text in this font, now the most recently used; null when not cached.
    TextRun* Find(int font, const std::string& text);
    TextRun& Insert(int font, const std::string& text, TextRun run);
    void Clear();
    std::size_t size() const { return index_.size(); }

  private:
    struct Entry {
        std::string key;
        TextRun run;
    };

    static std::string KeyOf(int font, const std::string& text);
    static void Release(TextRun& run);

    std::size_t capacity_;
    std::list<Entry> entries_;  // most recently used first
    std::unordered_map<std::string, std::list<Entry>::iterator> index_;
};

}  // namespace kit::sdl
