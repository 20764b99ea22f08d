/*
 * Builds each fake-kit test's world and takes it down again. The constructor installs a fresh
 * FakeBackend, resets the kit settings and the process state, then makes a unique temporary
 * directory and enters it. The destructor leaves that directory and deletes it before unhooking
 * the backend. The file helpers resolve their paths below that directory.
 */
#include "tests/support/fake_kit.h"

#include <stdlib.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <system_error>

#include "kit/backend.h"
#include "tests/support/process_state.h"

namespace fs = std::filesystem;

FakeKitTest::FakeKitTest() {
    auto backend = std::make_unique<kit::FakeBackend>();
    // A raw pointer kept before ownership moves to the kit; it stays valid until the destructor
    // installs nullptr.
    fake_ = backend.get();
    kit::InstallBackend(std::move(backend));
    kit::ResetKitSettings();
    ResetProcessState();

    previousDir_ = fs::current_path();
    // mkdtemp overwrites the trailing XXXXXX in place, so afterwards pattern holds the new
    // directory's path.
    std::string pattern = (fs::temp_directory_path() / "quenmoor-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a temporary directory");
    }
    tempDir_ = fs::canonical(pattern);
    fs::current_path(tempDir_);
}

FakeKitTest::~FakeKitTest() {
    // The error_code overloads keep the destructor from throwing when leaving or deleting the
    // directory fails.
    std::error_code error;
    fs::current_path(previousDir_, error);
    fs::remove_all(tempDir_, error);
    // Before the backend goes, so nothing a test made outlives it.
    ResetProcessState();
    kit::InstallBackend(nullptr);
    kit::ResetKitSettings();
}

void FakeKitTest::WriteFile(const std::string& relativePath, const std::string& bytes) const {
    const fs::path path = tempDir_ / relativePath;
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string FakeKitTest::ReadFile(const std::string& relativePath) const {
    std::ifstream file(tempDir_ / relativePath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void FakeKitTest::SetModificationTime(const std::string& relativePath, long long seconds) const {
    const std::chrono::sys_seconds time{std::chrono::seconds(seconds)};
    fs::last_write_time(tempDir_ / relativePath, std::chrono::file_clock::from_sys(time));
}
