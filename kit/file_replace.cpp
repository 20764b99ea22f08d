/*
 * Replaces a file in one step on POSIX. ReplaceFile splits the system path into folder and name
 * and opens the folder once, and every later step works relative to that folder descriptor.
 * ReplaceIn first unlinks leftover temporaries, then creates a fresh exclusive temporary, lets the
 * caller's callback fill it through a stdio stream, syncs it, renames it over the target and syncs
 * the folder. Each point of failure maps to its own ReplaceOutcome.
 */
#include "kit/file_replace.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <random>
#include <string>
#include <string_view>

#include "kit/log.h"
#include "kit/path.h"

namespace {

// Every temporary file of ours starts so; nothing else in a folder is ever removed.
constexpr std::string_view kTemporaryPrefix = ".quenmoor-part-";
// Each name draws ten characters from 62 letters; after 64 names that are already taken, creation
// gives up.
constexpr int kSuffixLength = 10;
constexpr int kNameAttempts = 64;

struct FolderAndName {
    std::string folder;
    std::string name;
};

// "saves/a.dat" gives folder "saves" and name "a.dat", "/a.dat" gives "/" and "a.dat", and "a.dat"
// gives "." and "a.dat"; a trailing slash leaves the name empty.
FolderAndName Split(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return {".", path};
    }
    return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

std::string TemporaryName() {
    static constexpr std::string_view kLetters =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::random_device random;
    std::uniform_int_distribution<std::size_t> pick(0, kLetters.size() - 1);
    std::string name(kTemporaryPrefix);
    for (int i = 0; i < kSuffixLength; ++i) {
        name += kLetters[pick(random)];
    }
    return name;
}

// A kill during an earlier replace leaves its temporary file; unlinking never follows a link.
void RemoveStaleTemporaries(int folder) {
    // fdopendir takes ownership of the descriptor it is given, and closedir closes it, so a
    // duplicate is listed while folder stays open for the steps that follow.
    const int listing = dup(folder);
    if (listing < 0) {
        return;
    }
    DIR* entries = fdopendir(listing);
    if (entries == nullptr) {
        close(listing);
        return;
    }
    while (const dirent* entry = readdir(entries)) {
        if (std::string_view(entry->d_name).starts_with(kTemporaryPrefix)) {
            // Failures are ignored; a leftover that cannot be removed does not stop the replace.
            unlinkat(folder, entry->d_name, 0);
        }
    }
    closedir(entries);
}

// O_EXCL refuses any existing entry, a link included, so nothing is written through one.
int CreateTemporary(int folder, std::string& name) {
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        name = TemporaryName();
        const int file = openat(folder, name.c_str(),
                                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        // errno is read only when openat failed; only a name clash retries with a new name, and
        // any other error returns -1 at once.
        if (file >= 0 || errno != EEXIST) {
            return file;
        }
    }
    return -1;
}

// Writes and syncs the temporary file; closes it in every case.
bool WriteWhole(int file, const std::function<void(std::FILE*)>& write) {
    std::FILE* stream = fdopen(file, "wb");
    if (stream == nullptr) {
        close(file);
        return false;
    }
    write(stream);
    // Checking the stream's error flag catches failed writes made by the callback, which has no
    // way to report them itself.
    const bool written = std::fflush(stream) == 0 && std::ferror(stream) == 0;
    const bool synced = written && fsync(fileno(stream)) == 0;
    // fclose also closes the descriptor, so file must not be closed again; it runs even after a
    // failed flush or sync.
    const bool closed = std::fclose(stream) == 0;
    return written && synced && closed;
}

kit::ReplaceOutcome ReplaceIn(int folder, const std::string& target,
                              const std::function<void(std::FILE*)>& write) {
    RemoveStaleTemporaries(folder);
    std::string temporary;
    const int file = CreateTemporary(folder, temporary);
    if (file < 0) {
        return kit::ReplaceOutcome::NotCreated;
    }
    if (!WriteWhole(file, write)) {
        unlinkat(folder, temporary.c_str(), 0);
        return kit::ReplaceOutcome::WriteFailed;
    }
    // The rename stays within one folder and replaces an existing target in a single step.
    if (renameat(folder, temporary.c_str(), folder, target.c_str()) != 0) {
        unlinkat(folder, temporary.c_str(), 0);
        return kit::ReplaceOutcome::NotReplaced;
    }
    // The rename itself reaches the disk only with its folder.
    if (fsync(folder) != 0) {
        // The new file is already in place by now, so this failure is only logged and the outcome
        // stays Replaced.
        kit::Log("folder not synced after replacing: " + target);
    }
    return kit::ReplaceOutcome::Replaced;
}

}  // namespace

namespace kit {

ReplaceOutcome ReplaceFile(const char* path, const std::function<void(std::FILE*)>& write) {
    const FolderAndName parts = Split(ToSystemPath(path));
    // A path that ends in '/' or names "." or ".." has no file to replace.
    if (parts.name.empty() || parts.name == "." || parts.name == "..") {
        return ReplaceOutcome::NotCreated;
    }
    const int folder = open(parts.folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) {
        return ReplaceOutcome::NotCreated;
    }
    const ReplaceOutcome outcome = ReplaceIn(folder, parts.name, write);
    // The folder descriptor is held for the whole replace and closed only here.
    close(folder);
    return outcome;
}

}  // namespace kit
