#pragma once

#include <cstdint>
#include <vector>

#include "wavetable.h"

namespace gensounds {

enum class Instrument {
    Harp,
    Pizzicato,
    Bass,
    EPiano,
    Mallet,
    Bell,
    Strings,
    Pad,
    Flute,
    Clarinet,
    Brass,
    Kick,
    Snare,
    Shaker,
    Tick,
    Timpani,
    WoodBlock,
};

// One note to render: pitch, how long it is held, how hard it is played, and its noise seed.
struct VoiceRequest {
    Instrument instrument;
    double frequency;
    double gateSeconds;
    double velocity;
    std::uint64_t seed;
};

// Renders single notes of every instrument to mono samples, tail included; keeps the
// band-limited tables it builds, so one renderer should serve one thread.
class VoiceRenderer {
  public:
    VoiceRenderer();

    std::vector<float> Render(const VoiceRequest& request);

  private:
    std::vector<float> RenderRaw(const VoiceRequest& request);
    std::vector<float> Pluck(const VoiceRequest& request, double t60, double brightness,
                             double release);
    std::vector<float> Bass(const VoiceRequest& request);
    std::vector<float> EPiano(const VoiceRequest& request);
    std::vector<float> Partials(const VoiceRequest& request, const std::vector<double>& ratios,
                                const std::vector<double>& amplitudes,
                                const std::vector<double>& t60s);
    std::vector<float> Bowed(const VoiceRequest& request, double attack, double release,
                             double cutoffFactor);
    std::vector<float> Wind(const VoiceRequest& request, Wavetable& table, double attack,
                            double release, double breath);
    std::vector<float> Brass(const VoiceRequest& request);
    std::vector<float> Kick(const VoiceRequest& request);
    std::vector<float> Noise(const VoiceRequest& request, double cutoff, bool highPass,
                             double attack, double t60, double length);
    std::vector<float> Snare(const VoiceRequest& request);
    std::vector<float> Timpani(const VoiceRequest& request);

    Wavetable saw_;
    Wavetable flute_;
    Wavetable clarinet_;
};

}  // namespace gensounds
