// A fresh temporary folder as the working directory, for the life of the object.
#pragma once

#include <filesystem>

namespace window_test {

// Makes a temporary folder and changes into it; changes back and removes it when destroyed.
class TempFolder {
  public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path previous_;
    std::filesystem::path path_;
};

}  // namespace window_test
