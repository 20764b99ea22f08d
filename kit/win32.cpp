/*
 * Implements a set of Win32 directory, file search, font, dialog, message box and sleep calls on
 * std::filesystem and the kit's current backend, with incoming paths passed through
 * kit::ToSystemPath. FindFirstFileA reads, filters and sorts a whole folder listing up front. It
 * keeps that listing in a map under a handle made from the search's own address; FindNextFileA
 * walks the listing and FindClose removes it. The file dialogs turn OPENFILENAMEA into a
 * FileDialogRequest, ask the backend, and write the chosen path back into the caller's buffers.
 */
#include "kit/win32.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "kit/backend.h"
#include "kit/log.h"
#include "kit/path.h"

namespace fs = std::filesystem;

namespace {

// FILETIME counts 100 ns intervals from 1601-01-01; the Unix epoch lies this many after it.
constexpr std::int64_t kUnixEpochInFileTime = 116444736000000000;

struct FoundFile {
    std::string name;
    FILETIME lastWrite;
};

// The files of one search, already matched and sorted; next is the one FindNextFileA gives.
struct FileSearch {
    std::vector<FoundFile> files;
    std::size_t next = 0;
};

// Searches by handle, so that a closed or made-up handle is refused instead of followed.
std::map<HANDLE, std::unique_ptr<FileSearch>>& OpenSearches() {
    // A function-local static, so the map exists before the first search; each entry owns its
    // search until FindClose erases it.
    static std::map<HANDLE, std::unique_ptr<FileSearch>> searches;
    return searches;
}

FileSearch* FindSearch(HANDLE handle) {
    const auto found = OpenSearches().find(handle);
    return found == OpenSearches().end() ? nullptr : found->second.get();
}

char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// '*' any run of characters, '?' one character; letters match either case, as on the desktop
// the game was made for.
bool MatchesPattern(const char* pattern, const char* name) {
    // These remember the last '*' seen and the point in name where it started matching, for
    // backtracking.
    const char* starPattern = nullptr;
    const char* starName = nullptr;
    while (*name != '\0') {
        if (*pattern == '*') {
            // A star first matches nothing; on a later mismatch it takes one more character.
            // Example: with '*.txt' on 'a.txt', '.' fails against 'a', then the star takes 'a' and
            // the rest matches.
            starPattern = ++pattern;
            starName = name;
        } else if (*pattern == '?' ||
                   (*pattern != '\0' && LowerAscii(*pattern) == LowerAscii(*name))) {
            ++pattern;
            ++name;
        } else if (starPattern != nullptr) {
            pattern = starPattern;
            name = ++starName;
        } else {
            return false;
        }
    }
    // Trailing stars match the empty rest of the name, so 'a*' matches 'a'.
    while (*pattern == '*') {
        ++pattern;
    }
    return *pattern == '\0';
}

FILETIME ToFileTime(fs::file_time_type time) {
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10000000>>;
    // The file_clock time is converted to system_clock and counted in 100 ns ticks from the Unix
    // epoch, then moved to FILETIME's origin; earlier times clamp to 0.
    const auto sinceUnixEpoch =
        std::chrono::duration_cast<Ticks>(std::chrono::file_clock::to_sys(time).time_since_epoch());
    const std::uint64_t ticks = static_cast<std::uint64_t>(
        std::max<std::int64_t>(sinceUnixEpoch.count() + kUnixEpochInFileTime, 0));
    // The 64-bit count is split into the low and high halves FILETIME stores.
    return FILETIME{static_cast<DWORD>(ticks & 0xFFFFFFFFu), static_cast<DWORD>(ticks >> 32)};
}

std::uint64_t ToTicks(const FILETIME& time) {
    return static_cast<std::uint64_t>(time.dwHighDateTime) << 32 | time.dwLowDateTime;
}

std::vector<FoundFile> MatchingFiles(const std::string& pattern) {
    const std::size_t slash = pattern.rfind('/');
    const std::string folder =
        slash == std::string::npos ? "." : (slash == 0 ? "/" : pattern.substr(0, slash));
    const std::string namePattern =
        slash == std::string::npos ? pattern : pattern.substr(slash + 1);

    std::vector<FoundFile> files;
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        std::error_code entryError;
        // Names are kept below MAX_PATH before Fill copies them with their terminator. Entries
        // whose type or time cannot be read are skipped without ending the listing.
        if (name.size() >= MAX_PATH || !entry->is_regular_file(entryError) ||
            !MatchesPattern(namePattern.c_str(), name.c_str())) {
            continue;
        }
        const fs::file_time_type lastWrite = entry->last_write_time(entryError);
        if (!entryError) {
            files.push_back(FoundFile{name, ToFileTime(lastWrite)});
        }
    }
    // Sorting by byte-wise name gives FindNextFileA the same order however the folder lists its
    // entries.
    std::sort(files.begin(), files.end(),
              [](const FoundFile& a, const FoundFile& b) { return a.name < b.name; });
    return files;
}

void Fill(const FoundFile& file, WIN32_FIND_DATAA* found) {
    found->ftLastWriteTime = file.lastWrite;
    std::memcpy(found->cFileName, file.name.c_str(), file.name.size() + 1);
}

// Copies text into a buffer of the given size when it fits with its terminator.
bool CopyIfFits(const std::string& text, char* buffer, DWORD size) {
    // It fails on a null buffer, or when text plus terminator needs more than size; nothing is
    // written then.
    if (buffer == nullptr || text.size() >= size) {
        return false;
    }
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return true;
}

// The pattern of the chosen type in a list of label and pattern pairs.
std::string FilterPattern(const char* filter, DWORD filterIndex) {
    if (filter == nullptr) {
        return {};
    }
    // Index 0 counts as the first pair. An index past the list falls back to the first pattern,
    // and a null or empty list gives no pattern.
    const DWORD wanted = filterIndex == 0 ? 1 : filterIndex;
    std::string first;
    for (DWORD index = 1; *filter != '\0'; ++index) {
        // Each pair is a label and a pattern, both NUL-terminated, and an empty string ends the
        // list. Example: 'Saves', '*.sav', 'All', '*.*' with index 2 gives '*.*'.
        const char* pattern = filter + std::strlen(filter) + 1;
        // A label with no pattern after it ends the list.
        if (*pattern == '\0') {
            break;
        }
        if (index == 1) {
            first = pattern;
        }
        if (index == wanted) {
            return pattern;
        }
        filter = pattern + std::strlen(pattern) + 1;
    }
    return first;
}

std::string FileNamePart(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string WithDefaultExtension(const std::string& path, const std::string& extension) {
    const std::string name = FileNamePart(path);
    if (extension.empty() || name.empty() || name.find('.') != std::string::npos) {
        return path;
    }
    return path + "." + extension;
}

kit::FileDialogRequest RequestOf(const OPENFILENAMEA& dialog, bool save) {
    kit::FileDialogRequest request;
    request.save = save;
    request.title = dialog.lpstrTitle == nullptr ? "" : dialog.lpstrTitle;
    request.initialFolder = kit::ToSystemPath(dialog.lpstrInitialDir);
    request.pattern = FilterPattern(dialog.lpstrFilter, dialog.nFilterIndex);
    request.defaultExtension = dialog.lpstrDefExt == nullptr ? "" : dialog.lpstrDefExt;
    // A leading dot is dropped, so '.sav' and 'sav' both become 'sav'.
    if (!request.defaultExtension.empty() && request.defaultExtension.front() == '.') {
        request.defaultExtension.erase(0, 1);
    }
    request.confirmOverwrite = (dialog.Flags & OFN_OVERWRITEPROMPT) != 0;
    request.mustExist = (dialog.Flags & OFN_FILEMUSTEXIST) != 0;
    return request;
}

void EmptyResult(OPENFILENAMEA* dialog) {
    if (dialog->lpstrFile != nullptr && dialog->nMaxFile > 0) {
        dialog->lpstrFile[0] = '\0';
    }
    if (dialog->lpstrFileTitle != nullptr && dialog->nMaxFileTitle > 0) {
        dialog->lpstrFileTitle[0] = '\0';
    }
}

BOOL RunFileDialog(OPENFILENAMEA* dialog, bool save) {
    if (dialog == nullptr || dialog->lpstrFile == nullptr || dialog->nMaxFile == 0) {
        return 0;
    }
    const kit::FileDialogRequest request = RequestOf(*dialog, save);
    std::string chosen;
    const bool picked = kit::CurrentBackend().FileDialog(request, chosen);
    // The buffers are emptied before the result is checked, so a cancel or failure leaves them
    // blank.
    EmptyResult(dialog);
    if (!picked || chosen.empty()) {
        return 0;
    }
    // This applies to whatever path the backend returns; a name that already has a dot is kept as
    // it is.
    const std::string path = WithDefaultExtension(chosen, request.defaultExtension);
    if (!CopyIfFits(path, dialog->lpstrFile, dialog->nMaxFile)) {
        kit::Log("file dialog: path too long for its buffer: " + path);
        EmptyResult(dialog);
        return 0;
    }
    if (dialog->lpstrFileTitle != nullptr) {
        // The title is best effort: if it does not fit, it stays empty and the call still succeeds
        // with the full path.
        CopyIfFits(FileNamePart(path), dialog->lpstrFileTitle, dialog->nMaxFileTitle);
    }
    return 1;
}

}  // namespace

DWORD GetCurrentDirectoryA(DWORD bufferSize, char* buffer) {
    std::error_code error;
    const std::string path = fs::current_path(error).string();
    if (error) {
        return 0;
    }
    // When the buffer is null or too small, the call returns the size needed including the
    // terminator; on success it returns the length without it.
    if (buffer == nullptr || path.size() >= bufferSize) {
        return static_cast<DWORD>(path.size() + 1);
    }
    std::memcpy(buffer, path.c_str(), path.size() + 1);
    return static_cast<DWORD>(path.size());
}

BOOL SetCurrentDirectoryA(const char* path) {
    const std::string folder = kit::ToSystemPath(path);
    // An empty converted path is refused rather than passed to current_path.
    if (folder.empty()) {
        return 0;
    }
    std::error_code error;
    fs::current_path(folder, error);
    return error ? 0 : 1;
}

HANDLE FindFirstFileA(const char* pattern, WIN32_FIND_DATAA* found) {
    const std::string searched = kit::ToSystemPath(pattern);
    if (searched.empty() || found == nullptr) {
        return INVALID_HANDLE_VALUE;
    }
    auto search = std::make_unique<FileSearch>();
    search->files = MatchingFiles(searched);
    if (search->files.empty()) {
        // No match registers nothing, so there is no handle to close.
        return INVALID_HANDLE_VALUE;
    }
    Fill(search->files[0], found);
    search->next = 1;
    // The search's own address serves as the handle, and it stays unique while the map owns that
    // object.
    HANDLE handle = search.get();
    OpenSearches()[handle] = std::move(search);
    return handle;
}

BOOL FindNextFileA(HANDLE search, WIN32_FIND_DATAA* found) {
    FileSearch* open = FindSearch(search);
    // A handle not in the map, a closed one included, fails, and so does a search past its last
    // file.
    if (open == nullptr || found == nullptr || open->next >= open->files.size()) {
        return 0;
    }
    Fill(open->files[open->next++], found);
    return 1;
}

BOOL FindClose(HANDLE search) {
    // Erasing destroys the search, so a second close of the same handle returns 0.
    return OpenSearches().erase(search) == 1 ? 1 : 0;
}

long CompareFileTime(const FILETIME* first, const FILETIME* second) {
    // A null on either side compares as equal.
    if (first == nullptr || second == nullptr) {
        return 0;
    }
    const std::uint64_t a = ToTicks(*first);
    const std::uint64_t b = ToTicks(*second);
    return a < b ? -1 : (a > b ? 1 : 0);
}

int AddFontResourceExA(const char* path, DWORD /*flags*/, void* /*reserved*/) {
    const std::string file = kit::ToSystemPath(path);
    if (file.empty()) {
        return 0;
    }
    // The backend reports how many faces it added; zero or fewer is logged and returned as 0.
    const int faces = kit::CurrentBackend().AddFontFile(file);
    if (faces <= 0) {
        kit::Log("font not registered: " + file);
        return 0;
    }
    return faces;
}

BOOL RemoveFontResourceExA(const char* path, DWORD /*flags*/, void* /*reserved*/) {
    const std::string file = kit::ToSystemPath(path);
    if (file.empty()) {
        return 0;
    }
    return kit::CurrentBackend().RemoveFontFile(file) ? 1 : 0;
}

BOOL GetSaveFileNameA(OPENFILENAMEA* dialog) {
    return RunFileDialog(dialog, true);
}

BOOL GetOpenFileNameA(OPENFILENAMEA* dialog) {
    return RunFileDialog(dialog, false);
}

int MessageBoxA(void* /*owner*/, const char* text, const char* caption, unsigned /*type*/) {
    // A null text or caption becomes an empty string, owner and type are not used, and the
    // backend's answer is returned as it is.
    return kit::CurrentBackend().MessageBox(text == nullptr ? "" : text,
                                            caption == nullptr ? "" : caption);
}

void Sleep(DWORD milliseconds) {
    // Waits longer than INT_MAX milliseconds are clamped to fit the backend's int.
    kit::CurrentBackend().Sleep(static_cast<int>(std::min<DWORD>(milliseconds, INT_MAX)));
}
