// The texts measured or drawn lately, so that repeating them costs a lookup.
#pragma once

#include <cstddef>
#include <functional>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>

namespace kit::sdl {

// A text in one font; the text is the caller's while looking up, the cache entry's once kept.
struct TextKey {
    int font;
    std::string_view text;

    bool operator==(const TextKey&) const = default;
};

struct TextKeyHash {
    std::size_t operator()(const TextKey& key) const;
};

// What is known of the texts met lately in each font, so that the same texts every frame cost a
// lookup; the least recently used goes when the cache is full (and its value with it).
template <typename Value>
class TextRunCache {
  public:
    explicit TextRunCache(std::size_t capacity) : capacity_(capacity) {}
    TextRunCache(const TextRunCache&) = delete;
    TextRunCache& operator=(const TextRunCache&) = delete;

    // The value for this text in this font, now the most recently used; null when not cached.
    Value* Find(int font, std::string_view text) {
        const auto found = index_.find(TextKey{font, text});
        if (found == index_.end()) {
            return nullptr;
        }
        entries_.splice(entries_.begin(), entries_, found->second);
        return &found->second->value;
    }

    Value& Insert(int font, std::string_view text, Value value) {
        const auto found = index_.find(TextKey{font, text});
        if (found != index_.end()) {
            const auto entry = found->second;
            index_.erase(found);
            entries_.erase(entry);
        }
        while (!entries_.empty() && index_.size() >= capacity_) {
            index_.erase(TextKey{entries_.back().font, entries_.back().text});
            entries_.pop_back();
        }
        entries_.push_front(Entry{font, std::string(text), std::move(value)});
        index_.emplace(TextKey{font, entries_.front().text}, entries_.begin());
        return entries_.front().value;
    }

    void Clear() {
        index_.clear();
        entries_.clear();
    }

    std::size_t size() const { return index_.size(); }
    std::size_t capacity() const { return capacity_; }

  private:
    struct Entry {
        int font;
        std::string text;  // the index's key looks at it: a list node never moves
        Value value;
    };

    std::size_t capacity_;
    std::list<Entry> entries_;  // most recently used first
    std::unordered_map<TextKey, typename std::list<Entry>::iterator, TextKeyHash> index_;
};

}  // namespace kit::sdl
