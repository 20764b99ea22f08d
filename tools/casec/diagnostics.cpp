#include "tools/casec/diagnostics.h"

#include <utility>

namespace casec {

std::string FormatDiagnostic(const Diagnostic& diagnostic) {
    std::string text = diagnostic.at.file;
    if (diagnostic.at.line > 0) {
        text += ":" + std::to_string(diagnostic.at.line);
    }
    return text + ": " + diagnostic.reason;
}

void Diagnostics::Add(const Location& at, std::string reason) {
    list_.push_back({at, std::move(reason)});
}

}  // namespace casec
