// The kit's own cost of drawing one busy frame on the SDL backend: 40 short Shift-JIS texts
// (measured and drawn, as the screens do) and 30 images, cleared and presented.
//
// Run after a build:   build/bench_kit_frame
// It needs no display: unless SDL_VIDEODRIVER / SDL_AUDIODRIVER say otherwise it uses SDL's
// dummy drivers (software rendering into memory). To time a real window instead:
//   SDL_VIDEODRIVER=x11 build/bench_kit_frame
// Read the figures as ratios between runs on one machine.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/scratch_folder.h"
#include "kit/kit.h"

namespace {

const char* const kTexts[40] = {"事件概要",
                                "人物情報",
                                "現場状況",
                                "物的証拠",
                                "証言",
                                "推理",
                                "新規資料",
                                "1日目",
                                "明日まで休む",
                                "事件を解決する",
                                "セーブ",
                                "ロード",
                                "設定",
                                "ヘルプ",
                                "はい",
                                "いいえ",
                                "この組み合わせで推理しますか",
                                "文字速度",
                                "音量",
                                "ニューゲーム",
                                "遅い",
                                "普通",
                                "速い",
                                "瞬間",
                                "組み合わせヒント",
                                "キーワードヒント",
                                "あり",
                                "なし",
                                "被害者",
                                "容疑者",
                                "凶器",
                                "アリバイ",
                                "目撃者",
                                "時刻表",
                                "鍵",
                                "手紙",
                                "足跡",
                                "指紋",
                                "動機",
                                "結論"};

constexpr int kImages = 30;

// The kit started on a fresh folder with 30 generated images and the game's main text font.
class KitFrame {
  public:
    KitFrame() {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        std::filesystem::create_directories(folder_.path());
        std::filesystem::current_path(folder_.path());
        ChangeWindowMode(1);
        ConfigureScreenMode(800, 600, 32, 60);
        SetWindowTitle("QuenmoorBench");
        AllowWindowResize(1, 1);
        started_ = StartupKit() == 0;
        SelectDrawTarget(kBackBuffer);
        for (int i = 0; i < kImages; ++i) {
            images_.push_back(LoadImageFile(WriteImage(i).c_str(), 0));
        }
        font_ = CreateFontToHandle("", 18, -1, 2, -1, -1, 0, -1);
        white_ = MakeColour(255, 255, 255);
    }
    ~KitFrame() {
        ShutdownKit();
        std::error_code ignored;
        std::filesystem::current_path("/", ignored);
    }

    bool ready() const { return started_ && font_ >= 0 && images_.back() >= 0; }

    void DrawImages() const {
        for (int i = 0; i < kImages; ++i) {
            DrawImageAt(20 + (i % 10) * 76, 40 + (i / 10) * 150, images_[i], 1);
        }
    }

    // Each text measured and then drawn, as the text objects do.
    void DrawTexts(const std::string* texts) const {
        for (int i = 0; i < 40; ++i) {
            const int width = MeasureFormattedText(font_, texts[i].c_str());
            DrawTextWithFont(790 - width - (i % 2) * 400, 10 + i * 14, texts[i].c_str(), white_,
                             font_, 0, 0);
        }
    }

  private:
    static std::string WriteImage(int index) {
        SDL_Surface* surface =
            SDL_CreateRGBSurfaceWithFormat(0, 64, 48, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(surface, nullptr,
                     SDL_MapRGBA(surface->format, static_cast<Uint8>(index * 8), 128, 200, 220));
        const std::string name = "image" + std::to_string(index) + ".png";
        IMG_SavePNG(surface, name.c_str());
        SDL_FreeSurface(surface);
        return name;
    }

    bench::ScratchFolder folder_{"bench"};
    bool started_ = false;
    std::vector<int> images_;
    int font_ = -1;
    std::uint32_t white_ = 0;
};

KitFrame* frame = nullptr;

std::vector<std::string> SameTexts() {
    return std::vector<std::string>(kTexts, kTexts + 40);
}

// The steady state: the same texts every frame, as on a screen the player looks at.
void BM_FrameOf40TextsAnd30Images(benchmark::State& state) {
    const std::vector<std::string> texts = SameTexts();
    for (auto _ : state) {
        ClearDrawTarget(nullptr);
        frame->DrawImages();
        frame->DrawTexts(texts.data());
        PresentBackBuffer();
    }
}
BENCHMARK(BM_FrameOf40TextsAnd30Images)->Unit(benchmark::kMicrosecond);

// The worst case: every text is new in every frame (a scrolling list, a typewriter line).
void BM_FrameOf40NewTextsAnd30Images(benchmark::State& state) {
    std::vector<std::string> texts = SameTexts();
    long long serial = 0;
    for (auto _ : state) {
        for (std::string& text : texts) {
            text = kTexts[serial % 40] + std::to_string(serial);
            ++serial;
        }
        ClearDrawTarget(nullptr);
        frame->DrawImages();
        frame->DrawTexts(texts.data());
        PresentBackBuffer();
    }
}
BENCHMARK(BM_FrameOf40NewTextsAnd30Images)->Unit(benchmark::kMicrosecond);

// Drawing alone, without clearing and presenting the picture.
void BM_DrawCallsOnly(benchmark::State& state) {
    const std::vector<std::string> texts = SameTexts();
    for (auto _ : state) {
        frame->DrawImages();
        frame->DrawTexts(texts.data());
    }
}
BENCHMARK(BM_DrawCallsOnly)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    KitFrame kit;
    if (!kit.ready()) {
        std::fprintf(stderr, "the kit did not start: no video driver, or no font for text\n");
        return 1;
    }
    frame = &kit;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
