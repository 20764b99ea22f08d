/*
 * Converts text between CP932 and UTF-8 with iconv. It keeps one descriptor per thread and
 * direction, and each descriptor lives until its thread ends.
 */
#include "kit/encoding.h"

#include <iconv.h>

#include <cerrno>

namespace kit {
namespace {

// One iconv conversion descriptor per thread and direction: a descriptor keeps state and must
// not be shared between threads.
class Converter {
  public:
    Converter(const char* to, const char* from) : descriptor_(iconv_open(to, from)) {}
    ~Converter() {
        if (IsOpen()) {
            iconv_close(descriptor_);
        }
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    std::optional<std::string> Convert(const std::string& text) {
        if (!IsOpen()) {
            return std::nullopt;
        }
        // Resets the descriptor's shift state, so a failed earlier call cannot affect this one.
        iconv(descriptor_, nullptr, nullptr, nullptr, nullptr);
        std::string result(text.size() * 2 + 16, '\0');
        char* in = const_cast<char*>(text.data());
        std::size_t inLeft = text.size();
        std::size_t written = 0;
        while (inLeft > 0) {
            // Recomputed on each pass because the resize below may move the string's storage.
            char* out = result.data() + written;
            std::size_t outLeft = result.size() - written;
            const std::size_t status = iconv(descriptor_, &in, &inLeft, &out, &outLeft);
            written = result.size() - outLeft;
            if (status != static_cast<std::size_t>(-1)) {
                continue;
            }
            // Only a full output buffer is retried, after doubling it; an invalid or cut-off
            // sequence gives nullopt.
            if (errno != E2BIG) {
                return std::nullopt;
            }
            result.resize(result.size() * 2);
        }
        // Drops the unused zero-filled tail; empty input skips the loop and yields an empty
        // string.
        result.resize(written);
        return result;
    }

  private:
    // iconv_open returns -1 cast to iconv_t on failure; every Convert then gives nullopt.
    bool IsOpen() const { return descriptor_ != reinterpret_cast<iconv_t>(-1); }

    iconv_t descriptor_;
};

}  // namespace

std::optional<std::string> SjisToUtf8(const std::string& sjis) {
    thread_local Converter converter("UTF-8", "CP932");
    return converter.Convert(sjis);
}

std::optional<std::string> Utf8ToSjis(const std::string& utf8) {
    thread_local Converter converter("CP932", "UTF-8");
    return converter.Convert(utf8);
}

}  // namespace kit
