/*
 * Creates a uniquely named temporary folder and makes it the working directory; destruction
 * restores the previous directory and deletes the folder.
 */
#include "tests/window/temp_folder.h"

#include <stdlib.h>

#include <stdexcept>
#include <string>
#include <system_error>

namespace window_test {

TempFolder::TempFolder() : previous_(std::filesystem::current_path()) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "quenmoor-window-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a temporary folder");
    }
    // Stored in canonical form: absolute, with symbolic links resolved.
    path_ = std::filesystem::canonical(pattern);
    std::filesystem::current_path(path_);
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    // Changes back before removing, and uses the error_code overloads so that a failure here
    // throws no filesystem error.
    std::filesystem::current_path(previous_, ignored);
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace window_test
