/*
 * Renders the game's short sound effects. Each effect function builds an EffectMixer with a fixed
 * length and seed, then adds voices and, for the failure sound, a pitch glide at set times. It
 * then calls Finish once to add room reverb, fade the tail and normalize. SoundEffects pairs each
 * of these functions with its asset file name, so a sound is rendered only when its render
 * function is called.
 */
#include "effects.h"

#include <algorithm>
#include <cmath>

#include "engine/asset_files.h"
#include "piece_renderer.h"
#include "random.h"
#include "reverb.h"
#include "voice_renderer.h"

namespace gensounds {
namespace {

// Collects the notes of one effect, then adds a little room and trims the tail.
class EffectMixer {
  public:
    // The buffer length is fixed here, and any part of a note that falls past its end is dropped.
    EffectMixer(double seconds, std::uint64_t seed) : buffer_(Frames(seconds)), seed_(seed) {}

    void Add(Instrument instrument, double midi, double at, double gate, double velocity,
             double pan, double gain) {
        // The seed goes up by one per note, so each voice varies on its own while the whole effect
        // stays repeatable.
        const VoiceRequest request{instrument, MidiToFrequency(midi), gate, velocity, seed_++};
        const std::vector<float> voice = voices_.Render(request);
        const PanGains gains = PanToGains(pan);
        // Frames truncates, so at 0.055 s gives 2425 samples (2425.5 rounded down).
        const std::size_t start = Frames(at);
        for (std::size_t i = 0; i < voice.size() && start + i < buffer_.Frames(); ++i) {
            buffer_.left[start + i] += static_cast<float>(voice[i] * gain * gains.left);
            buffer_.right[start + i] += static_cast<float>(voice[i] * gain * gains.right);
        }
    }

    // A tone whose pitch glides from one frequency to another, for the failure sound.
    void AddGlide(double fromHz, double toHz, double at, double seconds, double level) {
        const std::size_t start = Frames(at);
        const std::size_t length = Frames(seconds);
        double phase = 0.0;
        for (std::size_t i = 0; i < length && start + i < buffer_.Frames(); ++i) {
            const double u = static_cast<double>(i) / static_cast<double>(length);
            // Exponential glide: halfway through, with u = 0.5, going from 220 to 110 Hz gives
            // about 155.6 Hz, so the pitch falls evenly.
            const double frequency = fromHz * std::pow(toHz / fromHz, u);
            // sin(pi*sqrt(u)) rises quickly and then falls, and multiplying by (1 - u) makes the
            // end sharper. Both factors are zero at the ends, so the glide starts and stops
            // without a click.
            const double envelope = std::sin(std::numbers::pi * std::sqrt(u)) * (1.0 - u);
            const double tone = FastSine(phase) + 0.3 * FastSine(phase * 2.0 + 0.1);
            const auto sample = static_cast<float>(tone * envelope * level);
            buffer_.left[start + i] += sample;
            buffer_.right[start + i] += sample;
            // Phase accumulates frequency divided by the sample rate, so the waveform stays
            // continuous while the frequency changes.
            phase += frequency / kSampleRate;
        }
    }

    StereoBuffer Finish(double roomSize, double wetLevel, double peak) {
        Reverb room(roomSize, 0.4);
        // The reverb is taken from the dry buffer before the loop below adds it back, so only the
        // dry notes feed the room.
        const StereoBuffer wet = room.ProcessOnce(buffer_);
        const auto level = static_cast<float>(wetLevel);
        for (std::size_t i = 0; i < buffer_.Frames(); ++i) {
            buffer_.left[i] += wet.left[i] * level;
            buffer_.right[i] += wet.right[i] * level;
        }
        // The last 0.05 s (2205 frames), or the whole buffer if it is shorter, fades linearly. At
        // j = 0 the final sample gets weight 0.
        const std::size_t fade = std::min<std::size_t>(buffer_.Frames(), Frames(0.05));
        for (std::size_t j = 0; j < fade; ++j) {
            const auto w = static_cast<float>(static_cast<double>(j) / static_cast<double>(fade));
            buffer_.left[buffer_.Frames() - 1 - j] *= w;
            buffer_.right[buffer_.Frames() - 1 - j] *= w;
        }
        Normalize(buffer_, 1.0, peak);
        return buffer_;
    }

  private:
    static std::size_t Frames(double seconds) {
        return static_cast<std::size_t>(SecondsToSamples(seconds));
    }

    StereoBuffer buffer_;
    std::uint64_t seed_;
    VoiceRenderer voices_;
};

// A bright rising arpeggio with a glittering top: a deduction that hits.
StereoBuffer Success() {
    EffectMixer mix(1.6, 502);
    const double notes[5] = {79, 84, 88, 91, 96};
    for (int i = 0; i < 5; ++i) {
        // The mallets pan from -0.4 to 0.4 as they rise, and the bells an octave above pan the
        // opposite way, from 0.4 to -0.4.
        mix.Add(Instrument::Mallet, notes[i], 0.055 * i, 0.5, 0.8, -0.4 + 0.2 * i, 0.6);
        mix.Add(Instrument::Bell, notes[i] + 12, 0.055 * i + 0.01, 0.3, 0.35, 0.4 - 0.2 * i, 0.2);
    }
    mix.Add(Instrument::Bell, 96, 0.28, 0.8, 0.5, 0.0, 0.35);
    mix.Add(Instrument::Pad, 72, 0.0, 0.35, 0.5, 0.0, 0.5);
    mix.Add(Instrument::Pad, 76, 0.0, 0.35, 0.5, 0.0, 0.5);
    mix.Add(Instrument::Pad, 79, 0.0, 0.35, 0.5, 0.0, 0.5);
    return mix.Finish(0.7, 0.9, 0.8);
}

// A falling, muffled pair of notes with a sinking tone under it: a deduction that misses.
StereoBuffer Failure() {
    EffectMixer mix(1.0, 505);
    mix.Add(Instrument::Clarinet, 55, 0.0, 0.14, 0.8, -0.1, 0.8);
    mix.Add(Instrument::Clarinet, 49, 0.16, 0.32, 0.75, 0.1, 0.8);
    mix.Add(Instrument::Pizzicato, 37, 0.16, 0.3, 0.9, 0.0, 0.9);
    // The glide starts 0.12 s in and lasts 0.5 s, so it ends inside the 1.0 s buffer.
    mix.AddGlide(220.0, 110.0, 0.12, 0.5, 0.25);
    return mix.Finish(0.5, 0.6, 0.75);
}

// A short, soft double tick: a click accepted.
StereoBuffer Confirm() {
    EffectMixer mix(0.25, 506);
    mix.Add(Instrument::WoodBlock, 86, 0.0, 0.05, 0.8, 0.0, 0.8);
    mix.Add(Instrument::Mallet, 93, 0.035, 0.06, 0.5, 0.0, 0.35);
    return mix.Finish(0.3, 0.3, 0.55);
}

// A low, muted two-step going down: a click refused, or something closed.
StereoBuffer Refuse() {
    EffectMixer mix(0.35, 507);
    mix.Add(Instrument::WoodBlock, 74, 0.0, 0.05, 0.7, 0.0, 0.7);
    mix.Add(Instrument::WoodBlock, 67, 0.06, 0.06, 0.7, 0.0, 0.7);
    mix.Add(Instrument::Pizzicato, 43, 0.06, 0.1, 0.6, 0.0, 0.5);
    return mix.Finish(0.3, 0.3, 0.55);
}

// Morning bells over a warm chord: the next day begins.
StereoBuffer DayAdvance() {
    EffectMixer mix(2.8, 508);
    const double bells[4] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) {
        mix.Add(Instrument::Bell, bells[i], 0.16 * i, 1.2, 0.65, -0.3 + 0.2 * i, 0.45);
    }
    for (double midi : {48.0, 55.0, 64.0, 67.0}) {
        mix.Add(Instrument::Pad, midi, 0.0, 1.2, 0.5, 0.0, 0.35);
    }
    mix.Add(Instrument::Harp, 60, 0.48, 1.5, 0.6, 0.2, 0.5);
    return mix.Finish(0.85, 1.0, 0.75);
}

}  // namespace

// Returns the effects in a fixed order. Each render function builds its sound again every time it
// is called.
std::vector<SoundEffect> SoundEffects() {
    using namespace asset_files;
    return {{kSuccessSound, Success},
            {kFailureSound, Failure},
            {kConfirmSound, Confirm},
            {kRefuseSound, Refuse},
            {kDayAdvanceSound, DayAdvance}};
}

}  // namespace gensounds
