// Refusals found while compiling a case, each tied to the source file and line that caused it.
#pragma once

#include <string>
#include <vector>

namespace casec {

// A place in a case source file; line 0 stands for the file as a whole.
struct Location {
    std::string file;
    int line = 0;
    // The value is a literal block: its text starts on the next line, one source line per line.
    bool literalBlock = false;
};

// The line of a byte of a value's text: inside a literal block, the line it stands on.
Location LocationOfByte(const Location& value, const std::string& text, std::size_t byte);

// One refusal: where and why.
struct Diagnostic {
    Location at;
    std::string reason;
};

// "file:line: reason", or "file: reason" for the file as a whole.
std::string FormatDiagnostic(const Diagnostic& diagnostic);

// The list of refusals of one compilation, in the order they were found.
class Diagnostics {
  public:
    void Add(const Location& at, std::string reason);
    bool Empty() const { return list_.empty(); }
    const std::vector<Diagnostic>& List() const { return list_; }

  private:
    std::vector<Diagnostic> list_;
};

}  // namespace casec
