// Prints the processor features SDL answers, one line for each time it was asked. SDL works them
// out once in a process, so each trial is a process of its own.
//   cpu_features_probe alone     asked on this thread before any other thread exists
//   cpu_features_probe workers   asked by every decode worker and this thread at the same moment,
//                                then once more after they end
#include <SDL.h>

#include <atomic>
#include <chrono>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "kit/sdl/decode_workers.h"

namespace {

constexpr int kWorkers = 4;

std::string Features() {
    const std::pair<const char*, SDL_bool (*)()> features[] = {
        {"RDTSC", SDL_HasRDTSC},     {"AltiVec", SDL_HasAltiVec}, {"MMX", SDL_HasMMX},
        {"3DNow", SDL_Has3DNow},     {"SSE", SDL_HasSSE},         {"SSE2", SDL_HasSSE2},
        {"SSE3", SDL_HasSSE3},       {"SSE41", SDL_HasSSE41},     {"SSE42", SDL_HasSSE42},
        {"AVX", SDL_HasAVX},         {"AVX2", SDL_HasAVX2},       {"AVX512F", SDL_HasAVX512F},
        {"ARMSIMD", SDL_HasARMSIMD}, {"NEON", SDL_HasNEON}};
    std::string names;
    for (const auto& [name, has] : features) {
        if (has()) {
            names += names.empty() ? name : std::string(" ") + name;
        }
    }
    return names;
}

// Each job waits until all are running and this thread is ready, so that all ask at once.
std::vector<std::string> AskedFromWorkers() {
    std::vector<std::string> answers(kWorkers + 2);
    std::atomic<int> waiting{0};
    std::atomic<bool> go{false};
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    const auto waitForGo = [&go, deadline] {
        while (!go && std::chrono::steady_clock::now() < deadline) {
        }
    };
    {
        kit::sdl::DecodeWorkers workers(kWorkers);
        for (int job = 0; job < kWorkers; ++job) {
            workers.Run([&, job] {
                ++waiting;
                waitForGo();
                answers[static_cast<std::size_t>(job)] = Features();
            });
        }
        while (waiting < kWorkers && std::chrono::steady_clock::now() < deadline) {
        }
        go = true;
        answers[kWorkers] = Features();
    }
    answers[kWorkers + 1] = Features();
    return answers;
}

}  // namespace

int main(int argc, char** argv) {
    // As in the game, SDL has started before anything asks.
    if (SDL_Init(0) != 0) {
        std::cerr << "SDL_Init: " << SDL_GetError() << '\n';
        return 1;
    }
    const std::string mode = argc > 1 ? argv[1] : "";
    std::vector<std::string> answers;
    if (mode == "alone") {
        answers.push_back(Features());
    } else if (mode == "workers") {
        answers = AskedFromWorkers();
    } else {
        std::cerr << "usage: cpu_features_probe alone|workers\n";
        return 2;
    }
    for (const std::string& answer : answers) {
        std::cout << answer << '\n';
    }
    SDL_Quit();
    return 0;
}
