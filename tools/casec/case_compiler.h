// Compiles a case folder into the five data files the game reads, or refuses it with reasons.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "tools/casec/case_data.h"
#include "tools/casec/diagnostics.h"

namespace casec {

// Where casec reads the case, looks for portraits and writes the data files.
struct CompileOptions {
    std::filesystem::path caseFolder;
    // Where the portrait images lie; without it, portrait files are not looked for.
    std::optional<std::filesystem::path> graphFolder;
    std::filesystem::path outputFolder;
};

// The compiled files by name ("eventdata.dat", ...).
using CompiledFiles = std::map<std::string, std::string>;

// Runs reading, checking and layout in turn, stopping at the first stage that refuses.
class CaseCompiler {
  public:
    // Reads and checks the case; the files are made only when nothing was refused.
    static std::optional<CompiledFiles> CompileToBytes(
        const std::filesystem::path& caseFolder,
        const std::optional<std::filesystem::path>& graphFolder, Diagnostics& diagnostics);
    // Lays out an already checked case.
    static CompiledFiles LayOut(const CaseData& data);
    // CompileToBytes, then writes the files into the output folder; false when refused or
    // when a file cannot be written (which is added to the diagnostics).
    static bool Compile(const CompileOptions& options, Diagnostics& diagnostics);
};

}  // namespace casec
