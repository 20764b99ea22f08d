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
