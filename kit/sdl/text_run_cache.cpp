#include "kit/sdl/text_run_cache.h"

namespace kit::sdl {

TextRun* TextRunCache::Find(int font, const std::string& text) {
    const auto found = index_.find(KeyOf(font, text));
    if (found == index_.end()) {
        return nullptr;
    }
    entries_.splice(entries_.begin(), entries_, found->second);
    return &found->second->run;
}

TextRun& TextRunCache::Insert(int font, const std::string& text, TextRun run) {
    std::string key = KeyOf(font, text);
    const auto found = index_.find(key);
    if (found != index_.end()) {
        Release(found->second->run);
        entries_.erase(found->second);
        index_.erase(found);
    }
    while (!entries_.empty() && index_.size() >= capacity_) {
        Release(entries_.back().run);
        index_.erase(entries_.back().key);
        entries_.pop_back();
    }
    entries_.push_front(Entry{key, std::move(run)});
    index_.emplace(std::move(key), entries_.begin());
    return entries_.front().run;
}

void TextRunCache::Clear() {
    for (Entry& entry : entries_) {
        Release(entry.run);
    }
    entries_.clear();
    index_.clear();
}

std::string TextRunCache::KeyOf(int font, const std::string& text) {
    return std::to_string(font) + '\n' + text;
}

void TextRunCache::Release(TextRun& run) {
    if (run.texture != nullptr) {
        SDL_DestroyTexture(run.texture);
        run.texture = nullptr;
    }
}

}  // namespace kit::sdl
