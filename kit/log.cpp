#include "kit/log.h"

#include <sys/stat.h>

#include <atomic>
#include <cstdio>
#include <mutex>
#include <optional>
#include <system_error>

#include "kit/crt.h"
#include "kit/encoding.h"
#include "kit/regular_file.h"

namespace kit {
namespace {

namespace fs = std::filesystem;

std::atomic<bool> logEnabled{false};
std::mutex logMutex;
fs::path logFolder;

std::string HexByte(unsigned char byte) {
    constexpr const char* kDigits = "0123456789ABCDEF";
    return std::string("\\x") + kDigits[byte >> 4] + kDigits[byte & 0x0F];
}

// Length of the well-formed UTF-8 sequence at text[at] and its code point; 0 when there is none.
std::size_t Utf8SequenceAt(const std::string& text, std::size_t at, char32_t& codePoint) {
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        minimum = 0x80;
        codePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        minimum = 0x800;
        codePoint = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        minimum = 0x10000;
        codePoint = lead & 0x07;
    } else {
        return 0;
    }
    if (at + length > text.size()) {
        return 0;
    }
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[at + k]);
        if ((next & 0xC0) != 0x80) {
            return 0;
        }
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    return codePoint < minimum || surrogate || codePoint > 0x10FFFF ? 0 : length;
}

bool IsUtf8(const std::string& text) {
    char32_t codePoint = 0;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = Utf8SequenceAt(text, at, codePoint);
        if (length == 0) {
            return false;
        }
        at += length;
    }
    return true;
}

// Shift-JIS made UTF-8 character by character; a byte that starts no character is shown as \xNN.
std::string SjisToUtf8ByCharacter(const std::string& sjis) {
    std::string utf8;
    for (std::size_t at = 0; at < sjis.size();) {
        const auto byte = static_cast<unsigned char>(sjis[at]);
        const std::size_t length = IsSjisLeadByte(byte) && at + 1 < sjis.size() ? 2 : 1;
        if (const std::optional<std::string> character = SjisToUtf8(sjis.substr(at, length))) {
            utf8 += *character;
            at += length;
        } else {
            utf8 += HexByte(byte);
            ++at;
        }
    }
    return utf8;
}

std::string ToUtf8(const std::string& line) {
    if (IsUtf8(line)) {
        return line;
    }
    if (std::optional<std::string> whole = SjisToUtf8(line)) {
        return *whole;
    }
    return SjisToUtf8ByCharacter(line);
}

// What stands for a code point that would break or hide the line structure; empty for others.
std::string EscapeOf(char32_t codePoint) {
    switch (codePoint) {
        case '\n':
            return "\\n";
        case '\r':
            return "\\r";
        case '\t':
            return "\\t";
        default:
            break;
    }
    if (codePoint < 0x20 || codePoint == 0x7F) {
        return HexByte(static_cast<unsigned char>(codePoint));
    }
    // C1 controls (NEL among them) and the Unicode line and paragraph separators.
    if ((codePoint >= 0x80 && codePoint <= 0x9F) || codePoint == 0x2028 || codePoint == 0x2029) {
        char escaped[12];  // room for any unsigned value, though these are four digits
        std::snprintf(escaped, sizeof escaped, "\\u%04X", static_cast<unsigned>(codePoint));
        return escaped;
    }
    return {};
}

std::string Escaped(const std::string& utf8) {
    std::string text;
    char32_t codePoint = 0;
    for (std::size_t at = 0; at < utf8.size();) {
        const std::size_t length = Utf8SequenceAt(utf8, at, codePoint);
        const std::string escape = EscapeOf(codePoint);
        text += escape.empty() ? utf8.substr(at, length) : escape;
        at += length;
    }
    return text;
}

// Cut on a character boundary so that the line stays UTF-8.
std::string Bounded(const std::string& utf8) {
    if (utf8.size() <= kLogMaxLineBytes) {
        return utf8;
    }
    std::size_t end = kLogMaxLineBytes;
    while (end > 0 && (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80) {
        --end;
    }
    return utf8.substr(0, end) + " [cut]";
}

fs::path LogPath() {
    return logFolder.empty() ? fs::path(kLogFileName) : logFolder / kLogFileName;
}

// Keeps the log within its bound: a log that the line would take past it becomes the old log.
// Only a regular file of the log's own is moved; a link is measured as itself, not as its target.
void MakeRoomFor(const fs::path& path, std::size_t bytes) {
    std::error_code error;
    if (!fs::is_regular_file(fs::symlink_status(path, error)) ||
        fs::hard_link_count(path, error) != 1) {
        return;
    }
    const std::uintmax_t size = fs::file_size(path, error);
    if (error || size + bytes <= kLogMaxBytes) {
        return;
    }
    fs::rename(path, fs::path(path).replace_filename(kLogOldFileName), error);
    if (error) {
        fs::remove(path, error);
    }
}

}  // namespace

void SetLogEnabled(bool enabled) {
    if (enabled) {
        std::lock_guard<std::mutex> lock(logMutex);
        if (logFolder.empty()) {
            std::error_code error;
            logFolder = fs::current_path(error);
        }
    }
    logEnabled = enabled;
}

void SetLogFolder(const fs::path& folder) {
    std::lock_guard<std::mutex> lock(logMutex);
    logFolder = folder;
}

std::string LogLineText(const std::string& line) {
    return Bounded(Escaped(ToUtf8(line)));
}

void Log(const std::string& line) {
    if (!logEnabled) {
        return;
    }
    const std::string text = LogLineText(line) + '\n';
    std::lock_guard<std::mutex> lock(logMutex);
    const fs::path path = LogPath();
    MakeRoomFor(path, text.size());
    // Not followed through a link nor waited on as a pipe: the log writes only a file of its own.
    std::FILE* file = OpenRegularFile(path.string(), "ab", Links::refuse);
    if (file == nullptr) {
        return;
    }
    // A file of more than one name is another file's too, as a hard link in the log's place is.
    struct stat status = {};
    if (fstat(fileno(file), &status) == 0 && status.st_nlink == 1) {
        std::fwrite(text.data(), 1, text.size(), file);
    }
    std::fclose(file);
}

}  // namespace kit
