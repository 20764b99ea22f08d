// The cost of one frame of a source's description box: a 2048-byte text made, parsed, laid out,
// measured, laid out again with the tag colours and drawn, as the box does every frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/varied_text.h"
#include "engine/font_handles.h"
#include "engine/named_colors.h"
#include "kit/backend.h"
#include "kit/fake/fake_backend.h"
#include "kit/kit.h"
#include "model/dat_string.h"
#include "text/smart_string.h"

namespace {

constexpr std::size_t kLongestText = kDatStringMaxBytes;

// A description of the longest length the data files hold, with tags and line feeds, of text
// that does not repeat: one paragraph over and over would be measured once and then cached.
std::string LongDescription() {
    std::string text = "事件当夜、<red>被害者</red>は書斎にいた。<blue>執事</blue>の証言。\n";
    text += bench::VariedText(kLongestText - text.size(), 1);
    return text;
}

// Every byte a line feed or a character on its own line: the most tags a text can hold.
std::string ManyLineFeeds() {
    std::string text;
    while (text.size() + 2 <= kLongestText) {
        text += "a\n";
    }
    return text;
}

void DrawDescriptionFrame(const std::string& body) {
    Vosh::sp<SmartString> text(new SmartString);
    text->font = FontHandles::font18;
    text->defaultColor = NamedColors::white;
    text->wrapWidth = 360;
    text->text = body;
    text->Parse();
    text->Layout();
    benchmark::DoNotOptimize(text->Measure());
    text->useTagColors = true;
    text->Layout();
    text->Draw(20, 345);
}

void MakeFonts() {
    InitColors();
    FontHandles::font18 = CreateFontToHandle("", 18, -1, 2, -1, -1, 0, -1);
}

kit::FakeBackend& InstallFakeKit() {
    auto backend = std::make_unique<kit::FakeBackend>();
    kit::FakeBackend& fake = *backend;
    kit::InstallBackend(std::move(backend));
    MakeFonts();
    return fake;
}

void RunOnFakeKit(benchmark::State& state, const std::string& body) {
    kit::FakeBackend& fake = InstallFakeKit();
    for (auto _ : state) {
        DrawDescriptionFrame(body);
        fake.ClearDraws();
    }
}

void BM_DescriptionFrameFakeKit(benchmark::State& state) {
    RunOnFakeKit(state, LongDescription());
}
BENCHMARK(BM_DescriptionFrameFakeKit)->Unit(benchmark::kMicrosecond);

void BM_DescriptionFrameFakeKitManyLineFeeds(benchmark::State& state) {
    RunOnFakeKit(state, ManyLineFeeds());
}
BENCHMARK(BM_DescriptionFrameFakeKitManyLineFeeds)->Unit(benchmark::kMicrosecond);

// The real kit with its default face; needs a display (SDL_VIDEODRIVER=dummy will do).
bool StartRealKit() {
    kit::InstallBackend(nullptr);
    ChangeWindowMode(1);
    ConfigureScreenMode(800, 600, 32, 60);
    SetWindowTitle("Quenmoor bench");
    if (StartupKit() == -1) {
        return false;
    }
    SelectDrawTarget(kBackBuffer);
    MakeFonts();
    return FontHandles::font18 >= 0;
}

void BM_DescriptionFrameRealKit(benchmark::State& state) {
    static const bool started = StartRealKit();
    if (!started) {
        state.SkipWithError("the kit did not start");
        return;
    }
    const std::string body = LongDescription();
    for (auto _ : state) {
        DrawDescriptionFrame(body);
    }
}
// Registered last: it leaves the real kit installed.
BENCHMARK(BM_DescriptionFrameRealKit)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
