// The process's peak memory, for the rows that bound what a home of large images may take.
#pragma once

#include <cstdint>
#include <fstream>
#include <string>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// The sanitizers keep their shadow (and the address sanitizer freed blocks in quarantine) beside
// the program's memory: there the process's peak is not the program's, which the other builds
// check.
inline constexpr bool kPeakIsTheProgramsOwn = false;
#else
inline constexpr bool kPeakIsTheProgramsOwn = true;
#endif

// The most memory the process has held, from the kernel's own count.
inline std::uint64_t PeakResidentBytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with("VmHWM:")) {
            return std::stoull(line.substr(6)) * 1024;
        }
    }
    return 0;
}
