// A read-only file seen as memory: unless asked to load them at once, only the pages something
// reads are ever loaded.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace kit {

class MappedFile {
  public:
    enum class Pages { kOnFirstRead, kLoadNow };

    // The file, when it is a regular file of at most maxBytes bytes; null, with the reason in
    // error, otherwise. An empty file maps to no bytes.
    static std::unique_ptr<const MappedFile> Open(const std::string& path, std::size_t maxBytes,
                                                  std::string& error,
                                                  Pages pages = Pages::kOnFirstRead);
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    const unsigned char* data() const { return static_cast<const unsigned char*>(address_); }
    std::size_t size() const { return size_; }

  private:
    MappedFile(void* address, std::size_t size) : address_(address), size_(size) {}

    void* address_;
    std::size_t size_;
};

}  // namespace kit
