/*
 * Drives a compile in three stages: CaseReader turns the folder into CaseData, CaseChecker looks
 * for broken invariants, and DatWriter lays out the five data files. Each stage runs only while
 * the diagnostics are still empty. Compile then writes each file through a temporary copy and a
 * rename.
 */
#include "tools/casec/case_compiler.h"

#include <fstream>
#include <system_error>

#include "tools/casec/case_checker.h"
#include "tools/casec/case_reader.h"
#include "tools/casec/dat_writer.h"
#include "tools/casec/sjis_converter.h"

namespace casec {
namespace {

// Writes through a temporary file and a rename, so that a failed build never leaves a cut file.
bool WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    const std::filesystem::path temporary = path.string() + ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // If the open failed, the stream is already in a failed state, so flush reports false too
        // and the target file is left untouched.
        if (!out.flush()) {
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    return !error;
}

}  // namespace

std::optional<CompiledFiles> CaseCompiler::CompileToBytes(
    const std::filesystem::path& caseFolder,
    const std::optional<std::filesystem::path>& graphFolder, Diagnostics& diagnostics) {
    CaseReader reader(diagnostics);
    const CaseData data = reader.ReadCase(caseFolder);
    if (!diagnostics.Empty()) {
        return std::nullopt;
    }
    SjisConverter converter;
    CaseChecker(data, graphFolder, converter, diagnostics).Check();
    if (!diagnostics.Empty()) {
        return std::nullopt;
    }
    return LayOut(data);
}

CompiledFiles CaseCompiler::LayOut(const CaseData& data) {
    // LayOut builds its own converter, and DatWriter throws on any text it cannot convert.
    SjisConverter converter;
    DatWriter writer(converter);
    return {
        {"eventdata.dat", writer.StoryFileBytes(data.events)},
        {"openingdata.dat", writer.StoryFileBytes(data.opening)},
        {"startdata.dat", writer.StoryFileBytes(data.start)},
        {"endingdata.dat", writer.StoryFileBytes(data.ending)},
        {"sourcedata.dat", writer.SourceFileBytes(data.sources)},
    };
}

bool CaseCompiler::Compile(const CompileOptions& options, Diagnostics& diagnostics) {
    const std::optional<CompiledFiles> files =
        CompileToBytes(options.caseFolder, options.graphFolder, diagnostics);
    if (!files) {
        return false;
    }
    std::error_code error;
    // A failure to create the folder is not reported here; it shows up as the first file that
    // cannot be written.
    std::filesystem::create_directories(options.outputFolder, error);
    for (const auto& [name, bytes] : *files) {
        const std::filesystem::path path = options.outputFolder / name;
        // Stops at the first failing file, so earlier files are already replaced while later ones
        // keep their old contents.
        if (!WriteFile(path, bytes)) {
            diagnostics.Add({path.string(), 0}, "cannot be written");
            return false;
        }
    }
    return true;
}

}  // namespace casec
