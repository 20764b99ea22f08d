#include "kit/sdl/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace kit::sdl {
namespace {

// Letters and digits stay; every other byte of the caption becomes its hex code.
std::string FileNameOf(const std::string& name) {
    std::string file = "quenmoor-instance-";
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
            (byte >= '0' && byte <= '9')) {
            file += c;
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", byte);
            file += hex;
        }
    }
    return file + ".lock";
}

}  // namespace

std::string InstanceLock::PathFor(const std::string& name) {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime != nullptr && runtime[0] == '/') {
        return std::string(runtime) + "/" + FileNameOf(name);
    }
    return "/tmp/" + std::to_string(geteuid()) + "-" + FileNameOf(name);
}

InstanceLock::Outcome InstanceLock::Acquire(const std::string& name, std::string& error) {
    Release();
    const std::string path = PathFor(name);
    // A shared folder such as /tmp may hold a link or a pipe planted under our name; neither is
    // followed nor waited on, and a file another user made there is not taken for ours.
    const int descriptor =
        open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (descriptor < 0) {
        error = "cannot open the lock file " + path + ": " + std::strerror(errno);
        return Outcome::kNoLock;
    }
    struct stat file = {};
    if (fstat(descriptor, &file) != 0 || !S_ISREG(file.st_mode) || file.st_uid != geteuid()) {
        error = "the lock file " + path + " is not a file of this user";
        close(descriptor);
        return Outcome::kNoLock;
    }
    if (flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        const int reason = errno;
        close(descriptor);
        if (reason == EWOULDBLOCK) {
            error = "another copy is running (" + path + ")";
            return Outcome::kAnotherCopy;
        }
        error = "cannot lock " + path + ": " + std::strerror(reason);
        return Outcome::kNoLock;
    }
    descriptor_ = descriptor;
    return Outcome::kHeld;
}

void InstanceLock::Release() {
    if (descriptor_ >= 0) {
        close(descriptor_);
        descriptor_ = -1;
    }
}

}  // namespace kit::sdl
