// Base fixture of tests that run on the fake backend.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "kit/fake/fake_backend.h"

// Gives each test a fresh FakeBackend as the kit's backend, fresh kit settings with the log off,
// the game's process-wide state as at start, and a fresh temporary directory as the working
// directory; all undone after the test.
class FakeKitTest : public ::testing::Test {
  protected:
    FakeKitTest();
    ~FakeKitTest() override;

    kit::FakeBackend& fake() { return *fake_; }
    // The temporary directory, which is the working directory when the test starts.
    const std::filesystem::path& tempDir() const { return tempDir_; }

    // Writes bytes to a file below the temporary directory, making its folders.
    void WriteFile(const std::string& relativePath, const std::string& bytes = "") const;
    // The bytes of a file below the temporary directory; empty when it does not exist.
    std::string ReadFile(const std::string& relativePath) const;
    // Sets a file's last-write time to this many seconds after 1970-01-01 UTC.
    void SetModificationTime(const std::string& relativePath, long long seconds) const;

  private:
    kit::FakeBackend* fake_ = nullptr;
    std::filesystem::path previousDir_;
    std::filesystem::path tempDir_;
};
