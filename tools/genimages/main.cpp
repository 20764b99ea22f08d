// Draws the game's backgrounds, interface images and portraits into a folder.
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

#include "backgrounds.h"
#include "canvas.h"
#include "interface_images.h"
#include "portraits.h"

namespace {

using genimages::Canvas;

constexpr int kBackgroundQuality = 84;
constexpr int kConversationBoxQuality = 90;

// One image file: its size, how to draw it, and the JPEG quality (0 writes PNG).
struct ImageJob {
    std::string fileName;
    int width;
    int height;
    std::function<void(Canvas&)> draw;
    int jpegQuality;
};

std::vector<ImageJob> AllJobs() {
    using namespace genimages;
    std::vector<ImageJob> jobs = {
        {"G001.jpg", 800, 600, DrawMoorAtNight, kBackgroundQuality},
        {"G002.jpg", 800, 600, DrawStudy, kBackgroundQuality},
        {"conversationwindow.jpg", kConversationBoxWidth, kConversationBoxHeight,
         DrawConversationBox, kConversationBoxQuality},
        {"windowframe.png", kFrameWidth, kFrameHeight, DrawWindowFrame, 0},
        {"icon025.png", kIconSize, kIconSize, DrawSaveIcon, 0},
        {"icon019.png", kIconSize, kIconSize, DrawLoadIcon, 0},
        {"icon009.png", kIconSize, kIconSize, DrawSettingsIcon, 0},
        {"icon026.png", kIconSize, kIconSize, DrawHelpIcon, 0},
        {"slider.png", kSliderWidth, kSliderHeight, DrawSliderTrack, 0},
        {"bar.png", kKnobWidth, kKnobHeight, DrawSliderKnob, 0},
        {"up.png", kScrollMarkWidth, kScrollMarkHeight, DrawScrollUp, 0},
        {"down.png", kScrollMarkWidth, kScrollMarkHeight, DrawScrollDown, 0},
        {"particle4u_2.png", kParticleSize, kParticleSize, DrawSuccessParticle, 0},
        {"particle4u.png", kParticleSize, kParticleSize, DrawFailureParticle, 0},
    };
    const std::pair<const char*, Speaker> speakers[] = {
        {"orvel", Speaker::Orvel}, {"karvo", Speaker::Karvo}, {"sela", Speaker::Sela}};
    for (const auto& [key, speaker] : speakers) {
        for (int expression = 1; expression <= kExpressions; ++expression) {
            jobs.push_back({std::string(key) + "0" + std::to_string(expression) + ".png",
                            kPortraitWidth, kPortraitHeight,
                            [speaker, expression](Canvas& canvas) {
                                DrawPortrait(canvas, speaker, expression);
                            },
                            0});
        }
    }
    return jobs;
}

// Writes through a temporary name, so an interrupted build never leaves a half file behind.
void RunJob(const ImageJob& job, const std::filesystem::path& folder) {
    Canvas canvas(job.width, job.height);
    job.draw(canvas);
    const std::filesystem::path partial = folder / (job.fileName + ".part");
    if (job.jpegQuality > 0) {
        canvas.SaveJpeg(partial.string(), job.jpegQuality);
    } else {
        canvas.SavePng(partial.string());
    }
    std::filesystem::rename(partial, folder / job.fileName);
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
        std::fprintf(stderr, "genimages: cannot create %s: %s\n", argv[1], error.message().c_str());
        return 1;
    }

    const std::vector<ImageJob> jobs = AllJobs();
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
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t) {
        pool.emplace_back(worker);
    }
    for (std::thread& thread : pool) {
        thread.join();
    }
    for (const std::string& failure : failures) {
        std::fprintf(stderr, "genimages: %s\n", failure.c_str());
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("genimages: %zu files in %s, %.1f s\n", jobs.size() - failures.size(), argv[1],
                seconds);
    return failures.empty() ? 0 : 1;
}
