// The source window's worst case: both description boxes at the longest text the source file
// holds (2048 bytes), of text that does not repeat, so every row is measured and drawn anew
// unless the kit keeps them.
#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "bench/game_frame_rig.h"
#include "bench/varied_text.h"
#include "model/dat_string.h"

namespace bench {

// Gives two owned sources of different categories the longest varied descriptions, so that the
// rig opens them; puts the shipped texts back when it goes.
class LongDescriptions {
  public:
    LongDescriptions() {
        Vosh::sp<Source> first;
        for (const auto& [id, source] : GeneralInformation::playerMng->ownedSources) {
            if (!first || source->GetCategory() != first->GetCategory()) {
                Lengthen(source, static_cast<std::uint32_t>(saved_.size() + 1));
                first = source;
            }
            if (saved_.size() == 2) {
                break;
            }
        }
    }
    ~LongDescriptions() {
        for (auto& [source, text] : saved_) {
            source->text = std::move(text);
        }
    }
    LongDescriptions(const LongDescriptions&) = delete;
    LongDescriptions& operator=(const LongDescriptions&) = delete;

    bool Ready() const { return saved_.size() == 2; }

  private:
    void Lengthen(const Vosh::sp<Source>& source, std::uint32_t seed) {
        saved_.emplace_back(source, source->text);
        source->text = VariedText(kDatStringMaxBytes, seed);
    }

    std::vector<std::pair<Vosh::sp<Source>, std::string>> saved_;
};

// What the worst frame of play is missing, or nullptr when all of it is on the screen.
inline const char* MissingFromWorstCase(const GameFrameRig& game) {
    if (!game.ShowsConversation()) {
        return "the conversation window is not drawing its line";
    }
    if (!GameFrameRig::ShowsTwoDescriptions()) {
        return "the source window is not showing two descriptions";
    }
    if (ParticleController::GetInstance().groups.size() != static_cast<std::size_t>(kBurstsADay)) {
        return "the bursts are not all on the screen";
    }
    return nullptr;
}

// The worst frame of play, all at once: the two longest descriptions, a conversation typing the
// longest line and the day's bursts. The game keeps one window slot for each kind, so the
// conversation and source windows draw in the same frame. The conversation window, which covers
// the whole screen, opens first: the cursor goes to the topmost window under it, so the source
// window must lie above for its row to be hovered, and the descriptions partly cover the
// conversation box, which is still drawn in full every frame.
inline void RunWorstCaseFrames(benchmark::State& state, GameFrameRig& game) {
    const LongDescriptions descriptions;
    const char* failed = nullptr;
    if (!descriptions.Ready()) {
        failed = "no two sources of different categories to lengthen";
    } else if (!game.OpenLongestConversation()) {
        failed = "no conversation line in the data";
    } else if (!game.StartBursts(kBurstsADay)) {
        failed = "the bursts could not be started";
    } else if (!game.OpenSourceWindowWithTwoDescriptions()) {
        failed = "the source window could not be set up";
    } else {
        failed = MissingFromWorstCase(game);
    }
    if (failed == nullptr) {
        for (auto _ : state) {
            game.KeepTyping();
            game.Frame();
        }
        // Checked again: a window closing itself midway would leave a lighter frame measured.
        failed = MissingFromWorstCase(game);
        state.counters["line_bytes"] = static_cast<double>(game.line().fullText.size());
    }
    if (failed != nullptr) {
        state.SkipWithError(failed);
    }
    GeneralInformation::windowList->RemoveSourceWindow();
    game.CloseConversation();
    ParticleController::GetInstance().groups.clear();
}

// `holdFrames(false)` lets the frames follow each other at once and `holdFrames(true)` holds them
// to 60 a second again: the unheld run's wall time a frame says whether 60 a second holds.
inline void RegisterWorstCaseFrame(const std::function<GameFrameRig&()>& rig,
                                   const std::function<void(bool)>& holdFrames,
                                   const std::string& suffix) {
    benchmark::RegisterBenchmark(
        ("BM_WorstCaseFrame" + suffix).c_str(),
        [rig](benchmark::State& state) { RunWorstCaseFrames(state, rig()); })
        ->Unit(benchmark::kMicrosecond)
        ->MeasureProcessCPUTime();
    benchmark::RegisterBenchmark(("BM_WorstCaseFrameUnheld" + suffix).c_str(),
                                 [rig, holdFrames](benchmark::State& state) {
                                     holdFrames(false);
                                     RunWorstCaseFrames(state, rig());
                                     holdFrames(true);
                                 })
        ->Unit(benchmark::kMicrosecond)
        ->MeasureProcessCPUTime();
}

inline void RegisterLongDescriptions(const std::function<GameFrameRig&()>& rig,
                                     const std::string& suffix) {
    benchmark::RegisterBenchmark(
        ("BM_SourceWindowTwoLongestDescriptions" + suffix).c_str(),
        [rig](benchmark::State& state) {
            GameFrameRig& game = rig();  // starts the game the descriptions are taken from
            const LongDescriptions descriptions;
            if (!descriptions.Ready()) {
                state.SkipWithError("no two sources of different categories to lengthen");
                return;
            }
            RunSourceWindowFrames(state, game);
        })
        ->Unit(benchmark::kMicrosecond)
        ->MeasureProcessCPUTime();
}

}  // namespace bench
