// Converts UTF-8 texts to Shift-JIS (code page 932), naming the first character that has no form
// there.
#pragma once

#include <iconv.h>

#include <string>
#include <string_view>

namespace casec {

// The outcome of one conversion.
struct SjisResult {
    bool ok = false;
    std::string bytes;
    // When not ok: the UTF-8 character that stopped the conversion (or the bytes that are not
    // UTF-8).
    std::string badCharacter;
};

// Describes a UTF-8 character for a message: the character and its code point, "「〜」 (U+301C)".
std::string DescribeCharacter(std::string_view utf8Character);

// An iconv UTF-8 to CP932 converter, kept open for many texts.
class SjisConverter {
  public:
    SjisConverter();
    ~SjisConverter();
    SjisConverter(const SjisConverter&) = delete;
    SjisConverter& operator=(const SjisConverter&) = delete;

    SjisResult Convert(std::string_view utf8);

  private:
    iconv_t descriptor_;
};

}  // namespace casec
