// The few desktop-system calls the game makes, with only the record fields and flags it uses.
// Paths may use '\' as the folder separator.
#pragma once

#include <cstdint>

using DWORD = std::uint32_t;
using BOOL = int;
using HANDLE = void*;

inline HANDLE const INVALID_HANDLE_VALUE = reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(-1));

inline constexpr DWORD MAX_PATH = 260;

struct FILETIME {
    DWORD dwLowDateTime;
    DWORD dwHighDateTime;
};

struct WIN32_FIND_DATAA {
    FILETIME ftLastWriteTime;
    char cFileName[MAX_PATH];
};

inline constexpr DWORD OFN_OVERWRITEPROMPT = 0x0002;
inline constexpr DWORD OFN_NOCHANGEDIR = 0x0008;
inline constexpr DWORD OFN_FILEMUSTEXIST = 0x1000;

struct OPENFILENAMEA {
    DWORD lStructSize;
    void* hwndOwner;
    void* hInstance;
    const char* lpstrFilter;  // pairs of NUL-terminated label and pattern, ended by an empty one
    char* lpstrCustomFilter;
    DWORD nMaxCustFilter;
    DWORD nFilterIndex;
    char* lpstrFile;
    DWORD nMaxFile;
    char* lpstrFileTitle;
    DWORD nMaxFileTitle;
    const char* lpstrInitialDir;
    const char* lpstrTitle;
    DWORD Flags;
    const char* lpstrDefExt;
};

inline constexpr unsigned MB_OK = 0x0000;
inline constexpr int IDOK = 1;
inline constexpr DWORD FR_PRIVATE = 0x10;

// Length of the path written, 0 on failure (buffer too small: the needed size).
DWORD GetCurrentDirectoryA(DWORD bufferSize, char* buffer);
BOOL SetCurrentDirectoryA(const char* path);

// A search over one folder with a '*'/'?' pattern on the file name.
HANDLE FindFirstFileA(const char* pattern, WIN32_FIND_DATAA* found);
BOOL FindNextFileA(HANDLE search, WIN32_FIND_DATAA* found);
BOOL FindClose(HANDLE search);
// -1, 0 or 1 as the first time is earlier, equal or later.
long CompareFileTime(const FILETIME* first, const FILETIME* second);

// Registers a font file for this process; the number of faces added, 0 on failure.
int AddFontResourceExA(const char* path, DWORD flags, void* reserved);
BOOL RemoveFontResourceExA(const char* path, DWORD flags, void* reserved);

// Modal file choosers; nonzero when a file was chosen (its full path is in lpstrFile).
BOOL GetSaveFileNameA(OPENFILENAMEA* dialog);
BOOL GetOpenFileNameA(OPENFILENAMEA* dialog);

// Modal; returns IDOK when closed.
int MessageBoxA(void* owner, const char* text, const char* caption, unsigned type);

void Sleep(DWORD milliseconds);
