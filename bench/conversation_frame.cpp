// The per-frame cost of the two things drawn anew in every frame without a cache: a conversation
// line laid out from its first byte, and the particle bursts at their most numerous.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/font_handles.h"
#include "engine/named_colors.h"
#include "kit/backend.h"
#include "kit/fake/fake_backend.h"
#include "kit/kit.h"
#include "screens/objects/conversation_object.h"
#include "screens/particles/particle_controller.h"

namespace {

constexpr std::size_t kLongestText = 2048;

// The longest line the data files hold, without line feeds: about forty wrapped lines, each
// character measured against the line before it.
std::string LongestLine() {
    std::string text;
    while (text.size() + 2 <= kLongestText) {
        text += text.size() % 40 == 38 ? "。" : "証";
    }
    return text;
}

kit::FakeBackend& InstallFakeKit() {
    auto backend = std::make_unique<kit::FakeBackend>();
    kit::FakeBackend& fake = *backend;
    kit::InstallBackend(std::move(backend));
    InitColors();
    FontHandles::font18 = CreateFontToHandle("", 18, -1, 2, -1, -1, 0, -1);
    return fake;
}

void BM_FullyShownLongestLine(benchmark::State& state) {
    kit::FakeBackend& fake = InstallFakeKit();
    ConversationObject line;
    line.SetText(LongestLine());
    line.shownText = line.fullText;
    for (auto _ : state) {
        line.Draw(0, 0);
        fake.ClearDraws();
    }
}
BENCHMARK(BM_FullyShownLongestLine)->Unit(benchmark::kMicrosecond);

// A particle image the fake kit accepts, so that every particle is drawn and recorded.
int LoadParticleImage() {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / "quenmoor-bench-particle.png";
    std::ofstream(file) << "";
    const int image = LoadImageFile(file.string().c_str(), 0);
    std::filesystem::remove(file);
    return image;
}

void BM_MostBursts(benchmark::State& state) {
    kit::FakeBackend& fake = InstallFakeKit();
    const int image = LoadParticleImage();
    fake.SetClock(0);
    ParticleController controller;
    for (int burst = 0; burst <= ParticleController::kMaxGroupsBeforeDrop; ++burst) {
        fake.AdvanceClock(ParticleController::kMinimumGap);
        controller.AddGroup(image, 400.0f, 300.0f);
    }
    // Endless lives keep all 31 bursts running for the whole run.
    for (const auto& group : controller.groups) {
        for (const auto& particle : group->particles) {
            particle->step = 0.0f;
        }
    }
    for (auto _ : state) {
        controller.Update();
        fake.ClearDraws();
    }
    state.counters["bursts"] = static_cast<double>(controller.groups.size());
}
BENCHMARK(BM_MostBursts)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
