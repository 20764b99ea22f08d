/*
 * Gives each test a temporary folder of its own and removes it afterwards. The folder holds case/
 * for YAML and graph/ for placeholder portrait images. ReadWholeFile reads back whatever the
 * compiler wrote.
 */
#include "tests/content/case_folder.h"

#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

namespace content_test {

// Tries up to 100 random names. create_directory returns false for a name that already exists, so
// a clash just moves on to the next name. out/ is not made here, so a test can tell whether the
// compiler created it.
CaseFolder::CaseFolder() {
    std::random_device seed;
    const std::filesystem::path base = std::filesystem::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::filesystem::path candidate = base / ("casec_test_" + std::to_string(seed()));
        if (std::filesystem::create_directory(candidate)) {
            root_ = candidate;
            std::filesystem::create_directory(CasePath());
            std::filesystem::create_directory(GraphPath());
            return;
        }
    }
    throw std::runtime_error("cannot make a temporary folder");
}

// The error_code overload keeps cleanup from throwing inside a destructor.
CaseFolder::~CaseFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
}

void CaseFolder::Write(const std::string& fileName, const std::string& yaml) const {
    // Binary mode passes the YAML bytes through unchanged, and trunc makes a rewrite replace the
    // whole file.
    std::ofstream out(CasePath() / fileName, std::ios::binary | std::ios::trunc);
    out << yaml;
}

void CaseFolder::WriteAll(const std::map<std::string, std::string>& files) const {
    for (const auto& [name, yaml] : files) {
        Write(name, yaml);
    }
}

void CaseFolder::AddPortraits(const std::vector<std::string>& keys) const {
    for (const std::string& key : keys) {
        // Only the file's existence matters, so the content is a placeholder.
        std::ofstream(GraphPath() / (key + ".png"), std::ios::binary) << "png";
    }
}

std::string CaseFolder::FilePath(const std::string& fileName) const {
    return (CasePath() / fileName).string();
}

std::string ReadWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream contents;
    contents << in.rdbuf();
    return contents.str();
}

}  // namespace content_test
