/*
 * Turns UTF-8 text into CP932 bytes through one iconv descriptor, opened in the constructor and
 * closed in the destructor. When a character has no CP932 form, Convert cuts that one character
 * out of the input so that DescribeCharacter can name it in a message. DescribeCharacter decodes
 * the character with the local UTF-8 helpers. If the bytes are not exactly one well-formed
 * sequence, it lists them as hex instead.
 */
#include "tools/casec/sjis_converter.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <stdexcept>

namespace casec {
namespace {

// Length of the UTF-8 sequence that starts with this byte, 1 for a byte that starts none.
std::size_t Utf8SequenceLength(unsigned char lead) {
    // Lead bytes 0xF5 to 0xFF fall through to the next test and get 1 there, as do the
    // continuation bytes 0x80 to 0xBF and 0xC0 and 0xC1.
    if (lead >= 0xF0 && lead <= 0xF4) {
        return 4;
    }
    if (lead >= 0xE0) {
        return lead <= 0xEF ? 3 : 1;
    }
    if (lead >= 0xC2) {
        return 2;
    }
    return 1;
}

// Succeeds only when the view holds exactly one complete sequence; a longer or shorter view is
// refused.
bool DecodeUtf8(std::string_view character, char32_t* codePoint) {
    if (character.empty()) {
        return false;
    }
    const auto lead = static_cast<unsigned char>(character[0]);
    const std::size_t length = Utf8SequenceLength(lead);
    if (character.size() != length) {
        return false;
    }
    if (length == 1) {
        *codePoint = lead;
        return lead < 0x80;
    }
    // Keeps only the payload bits of the lead byte. For "〜" (E3 80 9C): 0xE3 & 0x0F = 3, then (3
    // << 6) | 0x00 = 0xC0, then (0xC0 << 6) | 0x1C = 0x301C.
    char32_t value = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(character[i]);
        if ((next & 0xC0) != 0x80) {
            return false;
        }
        value = (value << 6) | (next & 0x3F);
    }
    *codePoint = value;
    return true;
}

}  // namespace

std::string DescribeCharacter(std::string_view utf8Character) {
    char buffer[32];
    char32_t codePoint = 0;
    // A byte of 0x80 or more standing alone lands here, because the single-byte branch above
    // reports false for it.
    if (!DecodeUtf8(utf8Character, &codePoint)) {
        std::string bytes;
        for (const char c : utf8Character) {
            std::snprintf(buffer, sizeof buffer, "%s0x%02X", bytes.empty() ? "" : " ",
                          static_cast<unsigned char>(c));
            bytes += buffer;
        }
        return "bytes " + bytes + " (not UTF-8)";
    }
    std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(codePoint));
    // Control characters get only their code point, since printing them between the brackets would
    // break the message.
    if (codePoint < 0x20) {
        return buffer;
    }
    return "「" + std::string(utf8Character) + "」 (" + buffer + ")";
}

SjisConverter::SjisConverter() : descriptor_(iconv_open("CP932", "UTF-8")) {
    if (descriptor_ == reinterpret_cast<iconv_t>(-1)) {
        throw std::runtime_error("iconv cannot convert UTF-8 to CP932 on this system");
    }
}

SjisConverter::~SjisConverter() {
    iconv_close(descriptor_);
}

SjisResult SjisConverter::Convert(std::string_view utf8) {
    // Clears any shift state left over from an earlier text, so that every call starts fresh.
    iconv(descriptor_, nullptr, nullptr, nullptr, nullptr);
    SjisResult result;
    result.bytes.resize(utf8.size() * 2 + 8);
    char* in = const_cast<char*>(utf8.data());
    std::size_t inLeft = utf8.size();
    char* out = result.bytes.data();
    std::size_t outLeft = result.bytes.size();
    // Every UTF-8 character is at least as long as its Shift-JIS form, so the output never runs
    // out.
    if (iconv(descriptor_, &in, &inLeft, &out, &outLeft) == static_cast<std::size_t>(-1)) {
        // The offset of the first byte iconv did not consume, which is where the failing character
        // starts.
        const std::size_t at = utf8.size() - inLeft;
        // The clamp keeps the cut inside the input when the text ends partway through a sequence.
        const std::size_t length =
            std::min(Utf8SequenceLength(static_cast<unsigned char>(utf8[at])), inLeft);
        result.badCharacter = std::string(utf8.substr(at, length));
        result.bytes.clear();
        return result;
    }
    result.bytes.resize(result.bytes.size() - outLeft);
    result.ok = true;
    return result;
}

}  // namespace casec
