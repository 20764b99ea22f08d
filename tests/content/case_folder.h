// A temporary case folder with a graph folder beside it, removed when the test ends.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace content_test {

// A fresh temporary folder holding case/, graph/ and out/.
class CaseFolder {
  public:
    CaseFolder();
    ~CaseFolder();
    CaseFolder(const CaseFolder&) = delete;
    CaseFolder& operator=(const CaseFolder&) = delete;

    // Writes one source file of the case (UTF-8 YAML).
    void Write(const std::string& fileName, const std::string& yaml) const;
    void WriteAll(const std::map<std::string, std::string>& files) const;
    // Puts an image file <key>.png into the graph folder for each key.
    void AddPortraits(const std::vector<std::string>& keys) const;

    std::filesystem::path CasePath() const { return root_ / "case"; }
    std::filesystem::path GraphPath() const { return root_ / "graph"; }
    std::filesystem::path OutputPath() const { return root_ / "out"; }
    // "<case folder>/<file name>", as diagnostics name the file.
    std::string FilePath(const std::string& fileName) const;

  private:
    std::filesystem::path root_;
};

// The contents of a file, or an empty text when it cannot be read.
std::string ReadWholeFile(const std::filesystem::path& path);

}  // namespace content_test
