// Renders the game's sound effects and music loops into a folder as Ogg Vorbis files.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "effects.h"
#include "piece_renderer.h"
#include "pieces.h"
#include "vorbis_writer.h"

namespace {

// Music gets fewer bits than the effects: the loops are long and the data folder is small.
constexpr float kMusicQuality = -0.05f;
constexpr float kEffectQuality = 0.3f;

struct Job {
    std::string fileName;
    std::function<gensounds::StereoBuffer()> render;
    float quality;
};

std::vector<Job> AllJobs() {
    std::vector<Job> jobs;
    for (const gensounds::Piece& piece : gensounds::MusicPieces()) {
        jobs.push_back({piece.fileName,
                        [piece] {
                            gensounds::StereoBuffer samples =
                                gensounds::PieceRenderer(piece).Render();
                            gensounds::Normalize(samples, piece.loudness, 0.9);
                            return samples;
                        },
                        kMusicQuality});
    }
    for (const gensounds::SoundEffect& effect : gensounds::SoundEffects()) {
        jobs.push_back({effect.fileName, effect.render, kEffectQuality});
    }
    return jobs;
}

// Writes through a temporary name, so an interrupted build never leaves a half file behind.
void RunJob(const Job& job, const std::filesystem::path& folder) {
    const std::filesystem::path target = folder / job.fileName;
    const std::filesystem::path partial = folder / (job.fileName + ".part");
    gensounds::WriteOggVorbis(partial.string(), job.render(), job.quality);
    std::filesystem::rename(partial, target);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT-FOLDER\n", argv[0]);
        return 2;
    }
    const auto started = std::chrono::steady_clock::now();
    const std::filesystem::path folder = argv[1];
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::fprintf(stderr, "gensounds: cannot create %s: %s\n", argv[1], error.message().c_str());
        return 1;
    }

    const std::vector<Job> jobs = AllJobs();
    std::atomic<std::size_t> next{0};
    std::mutex failureLock;
    std::vector<std::string> failures;
    auto worker = [&] {
        for (std::size_t i = next++; i < jobs.size(); i = next++) {
            try {
                RunJob(jobs[i], folder);
            } catch (const std::exception& failure) {
                const std::lock_guard<std::mutex> hold(failureLock);
                failures.push_back(jobs[i].fileName + ": " + failure.what());
            }
        }
    };
    const unsigned threads =
        std::clamp(std::thread::hardware_concurrency(), 1u, static_cast<unsigned>(jobs.size()));
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t) {
        pool.emplace_back(worker);
    }
    for (std::thread& thread : pool) {
        thread.join();
    }
    for (const std::string& failure : failures) {
        std::fprintf(stderr, "gensounds: %s\n", failure.c_str());
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("gensounds: %zu files in %s, %.1f s\n", jobs.size() - failures.size(), argv[1],
                seconds);
    return failures.empty() ? 0 : 1;
}
