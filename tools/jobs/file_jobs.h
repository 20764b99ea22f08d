// The shared main of the build-time generators: each output file written on a pool of threads
// through a temporary name, as many threads as the build allows.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace jobs {

// One output file: its name in the folder, and how to write it to a given path.
struct FileJob {
    std::string fileName;
    std::function<void(const std::string& path)> write;
};

// Threads for this many jobs: the -j of the make that runs the generator (from makeFlags), else
// the build's parallel level, else the machine's cores; at least one, never more than the jobs.
unsigned ThreadCount(const char* makeFlags, const char* parallelLevel, unsigned cores,
                     std::size_t jobCount);

// The generator's whole main: takes the output folder as its one argument, makes it, runs the
// jobs and reports each failure; returns the exit status.
int RunGenerator(const char* name, int argc, char** argv, const std::vector<FileJob>& jobs);

}  // namespace jobs
