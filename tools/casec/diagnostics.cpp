#include "tools/casec/diagnostics.h"

#include <algorithm>
#include <utility>

namespace casec {

std::string FormatDiagnostic(const Diagnostic& diagnostic) {
    std::string text = diagnostic.at.file;
    if (diagnostic.at.line > 0) {
        // Appended, not a literal + a string: GCC 12 gives a false -Wrestrict on the inlined
        // insert.
        text.append(":").append(std::to_string(diagnostic.at.line));
    }
    return text + ": " + diagnostic.reason;
}

Location LocationOfByte(const Location& value, const std::string& text, std::size_t byte) {
    if (!value.literalBlock) {
        return value;
    }
    Location at = value;
    const auto end = text.begin() + static_cast<std::ptrdiff_t>(std::min(byte, text.size()));
    at.line += 1 + static_cast<int>(std::count(text.begin(), end, '\n'));
    return at;
}

void Diagnostics::Add(const Location& at, std::string reason) {
    list_.push_back({at, std::move(reason)});
}

}  // namespace casec
