/*
 * Runs a list of file-writing jobs in parallel for a generator program, given the output folder on
 * its command line. RunGenerator creates the folder and picks a thread count with ThreadCount,
 * preferring make's -j, then CMAKE_BUILD_PARALLEL_LEVEL, then the core count. RunAll starts that
 * many workers, which take job indices from a shared atomic counter. Each job writes to a .part
 * file that is renamed when done. Failures are collected under a mutex and printed, and the exit
 * status is 1 if any job failed.
 */
#include "file_jobs.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <mutex>
#include <sstream>
#include <thread>

namespace jobs {

namespace {

// The N of a "-jN" word in make's flags; 0 when there is none or it is unbounded.
unsigned MakeJobs(const char* makeFlags) {
    std::istringstream words(makeFlags != nullptr ? makeFlags : "");
    std::string word;
    while (words >> word) {
        // A bare "-j" (unbounded) is skipped because of the size check. A word like "-jx" parses
        // to 0, which callers treat as absent.
        if (word.starts_with("-j") && word.size() > 2) {
            return static_cast<unsigned>(std::strtoul(word.c_str() + 2, nullptr, 10));
        }
    }
    return 0;
}

unsigned PositiveNumber(const char* text) {
    // Returns 0 for a null pointer or for text that does not start with a number.
    return text != nullptr ? static_cast<unsigned>(std::strtoul(text, nullptr, 10)) : 0;
}

// Writes through a temporary name, so an interrupted build never leaves a half file behind.
void RunJob(const FileJob& job, const std::filesystem::path& folder) {
    const std::filesystem::path partial = folder / (job.fileName + ".part");
    job.write(partial.string());
    // Until the rename, the final name is untouched; the rename replaces any file already there.
    // If write throws, the .part file stays behind.
    std::filesystem::rename(partial, folder / job.fileName);
}

// Runs every job; returns the failures, each as "file: reason".
std::vector<std::string> RunAll(const std::vector<FileJob>& jobs,
                                const std::filesystem::path& folder, unsigned threads) {
    std::atomic<std::size_t> next{0};
    std::mutex failureLock;
    std::vector<std::string> failures;
    auto worker = [&] {
        // The atomic post-increment hands each index to exactly one worker. A worker stops after
        // drawing an index past the end.
        for (std::size_t i = next++; i < jobs.size(); i = next++) {
            try {
                RunJob(jobs[i], folder);
            } catch (const std::exception& failure) {
                // Failures arrive in whatever order the threads finish, so their order can change
                // from run to run.
                const std::lock_guard<std::mutex> hold(failureLock);
                failures.push_back(jobs[i].fileName + ": " + failure.what());
            }
        }
    };
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t) {
        pool.emplace_back(worker);
    }
    for (std::thread& thread : pool) {
        thread.join();
    }
    return failures;
}

}  // namespace

unsigned ThreadCount(const char* makeFlags, const char* parallelLevel, unsigned cores,
                     std::size_t jobCount) {
    unsigned threads = MakeJobs(makeFlags);
    // A zero at each step falls through to the next source. A missing or zero core count ends in
    // the clamp to 1.
    if (threads == 0) {
        threads = PositiveNumber(parallelLevel);
    }
    if (threads == 0) {
        threads = cores;
    }
    const unsigned most = static_cast<unsigned>(std::max<std::size_t>(jobCount, 1));
    // No more threads than jobs. With 3 jobs and 16 cores the result is 3, and with no jobs it is
    // 1.
    return std::clamp(threads, 1u, most);
}

int RunGenerator(const char* name, int argc, char** argv, const std::vector<FileJob>& jobs) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT-FOLDER\n", argv[0]);
        return 2;
    }
    const auto started = std::chrono::steady_clock::now();
    const std::filesystem::path folder = argv[1];
    std::error_code error;
    // create_directories succeeds without error if the folder already exists.
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::fprintf(stderr, "%s: cannot create %s: %s\n", name, argv[1], error.message().c_str());
        return 1;
    }
    const unsigned threads =
        ThreadCount(std::getenv("MAKEFLAGS"), std::getenv("CMAKE_BUILD_PARALLEL_LEVEL"),
                    std::thread::hardware_concurrency(), jobs.size());
    const std::vector<std::string> failures = RunAll(jobs, folder, threads);
    for (const std::string& failure : failures) {
        std::fprintf(stderr, "%s: %s\n", name, failure.c_str());
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // Only successful files are counted in the summary; failures were reported above.
    std::printf("%s: %zu files in %s on %u threads, %.1f s\n", name, jobs.size() - failures.size(),
                argv[1], threads, seconds);
    return failures.empty() ? 0 : 1;
}

}  // namespace jobs
