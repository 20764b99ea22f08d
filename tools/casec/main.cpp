// casec: compiles the readable case sources into the game's data files.
#include <cstdio>
#include <string>
#include <string_view>

#include "tools/casec/case_compiler.h"

namespace {

void PrintUsage() {
    std::fputs(
        "usage: casec --case <folder> --out <folder> (--graph <folder> | --no-portrait-check)\n"
        "  --case   folder of events.yaml, opening.yaml, start.yaml, ending.yaml, sources.yaml\n"
        "  --out    folder that receives the five .dat files\n"
        "  --graph  folder whose <key>.png must exist for every portrait key\n",
        stderr);
}

// Every option except --no-portrait-check takes the next argument as its value, and a value-taking
// option in last place fails. Either --graph or --no-portrait-check must appear, and --case and
// --out must both be non-empty; otherwise the usage text is printed.
bool ParseArguments(int argc, char** argv, casec::CompileOptions* options) {
    bool portraitCheckChosen = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--no-portrait-check") {
            portraitCheckChosen = true;
            continue;
        }
        if (i + 1 >= argc) {
            return false;
        }
        const char* value = argv[++i];
        if (argument == "--case") {
            options->caseFolder = value;
        } else if (argument == "--out") {
            options->outputFolder = value;
        } else if (argument == "--graph") {
            options->graphFolder = value;
            portraitCheckChosen = true;
        } else {
            return false;
        }
    }
    return portraitCheckChosen && !options->caseFolder.empty() && !options->outputFolder.empty();
}

}  // namespace

// Exits with 2 on bad arguments, 1 when compilation reports failure, and 0 on success.
int main(int argc, char** argv) {
    casec::CompileOptions options;
    if (!ParseArguments(argc, argv, &options)) {
        PrintUsage();
        return 2;
    }
    casec::Diagnostics diagnostics;
    const bool compiled = casec::CaseCompiler::Compile(options, diagnostics);
    // Diagnostics are printed whether or not compilation succeeded, in the order they were added.
    for (const casec::Diagnostic& diagnostic : diagnostics.List()) {
        std::fprintf(stderr, "%s\n", casec::FormatDiagnostic(diagnostic).c_str());
    }
    if (!compiled) {
        std::fprintf(stderr, "casec: the case was not compiled\n");
        return 1;
    }
    return 0;
}
