// Replacing a file in one step, so that a crash or a power cut leaves either the old file or the
// whole new one.
#pragma once

#include <cstdio>
#include <functional>

namespace kit {

enum class ReplaceOutcome {
    Replaced,
    // No temporary file could be made in the target's folder.
    NotCreated,
    // Writing or syncing the temporary file failed; the target is untouched.
    WriteFailed,
    // The temporary file could not take the target's place; the target is untouched.
    NotReplaced,
};

// Writes a new file through write into a temporary file of its own beside the target ('\' counts
// as a folder separator), syncs it, renames it over the target and syncs the folder. The
// temporary file is made exclusively and never through a link; ones that an interrupted earlier
// replace left in that folder are removed first. A failure leaves no temporary file behind.
ReplaceOutcome ReplaceFile(const char* path, const std::function<void(std::FILE*)>& write);

}  // namespace kit
