#include "kit/sdl/font_bytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace kit::sdl {
namespace {

// Closes the descriptor on every way out.
class FileDescriptor {
  public:
    explicit FileDescriptor(int descriptor) : descriptor_(descriptor) {}
    ~FileDescriptor() {
        if (descriptor_ >= 0) {
            close(descriptor_);
        }
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return descriptor_; }

  private:
    int descriptor_;
};

bool ReadAll(int descriptor, std::vector<unsigned char>& bytes, std::string& error) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t read = ::read(descriptor, bytes.data() + done, bytes.size() - done);
        if (read < 0 && errno == EINTR) {
            continue;
        }
        if (read <= 0) {
            error = read == 0 ? "the file ended early" : std::strerror(errno);
            return false;
        }
        done += static_cast<std::size_t>(read);
    }
    return true;
}

}  // namespace

std::optional<std::vector<unsigned char>> ReadFontBytes(const std::string& path,
                                                        std::string& error) {
    // Non-blocking, so that a named pipe in the font's place cannot hold the game in open.
    const FileDescriptor file(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat status {};
    if (file.get() < 0 || fstat(file.get(), &status) != 0) {
        error = std::strerror(errno);
        return std::nullopt;
    }
    if (!S_ISREG(status.st_mode)) {
        error = "not a regular file";
        return std::nullopt;
    }
    if (static_cast<unsigned long long>(status.st_size) > kLargestFontFile) {
        error = "larger than " + std::to_string(kLargestFontFile >> 20) + " MB";
        return std::nullopt;
    }
    std::vector<unsigned char> bytes(static_cast<std::size_t>(status.st_size));
    if (!ReadAll(file.get(), bytes, error)) {
        return std::nullopt;
    }
    return bytes;
}

}  // namespace kit::sdl
