/*
 * Hashes a text key as the text's hash XORed with the font handle times a fixed constant.
 */
#include "kit/sdl/text_run_cache.h"

namespace kit::sdl {

std::size_t TextKeyHash::operator()(const TextKey& key) const {
    const std::size_t text = std::hash<std::string_view>{}(key.text);
    return text ^ (static_cast<std::size_t>(key.font) * 0x9E3779B97F4A7C15ULL);
}

}  // namespace kit::sdl
