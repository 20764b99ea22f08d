/*
 * Renders one note of a chosen instrument as mono float samples, long enough for the held gate
 * plus a decay or release tail. Render passes the request to RenderRaw, which picks one routine
 * per instrument family: a delay-line plucked string, two-operator FM, summed decaying sine
 * partials, filtered wavetable saws and harmonic tables, or filtered noise. Render then softens
 * the first millisecond. The saw, flute and clarinet wavetables belong to the renderer and cache
 * their band-limited tables across calls, while filters, phases and noise sources are local to
 * each call. Oscillator phases count cycles: each sample adds frequency divided by kSampleRate.
 */
#include "voice_renderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "audio.h"
#include "random.h"
#include "svf_filter.h"

namespace gensounds {
namespace {

// Harmonic n at amplitude 1/n gives a sawtooth spectrum; forty harmonics cover the range that
// Wavetable keeps for low notes.
std::vector<double> SawHarmonics() {
    std::vector<double> harmonics;
    for (int n = 1; n <= 40; ++n) {
        harmonics.push_back(1.0 / n);
    }
    return harmonics;
}

// Rises over the attack (raised sine), holds to the gate, then falls to zero over the release.
double GateEnvelope(double t, double attack, double gate, double release) {
    // The rise is still computed past the gate, so a note released before its attack ends fades
    // from the level it reached. With attack 0.1 and gate 0.05, the release starts from 0.5 -
    // 0.5·cos(pi/2) = 0.5.
    const double rise = t < attack ? 0.5 - 0.5 * std::cos(std::numbers::pi * t / attack) : 1.0;
    if (t <= gate) {
        return rise;
    }
    // u runs from 0 at the gate to 1 at the end of the release, and the raised cosine carries the
    // level down to zero there.
    const double u = (t - gate) / release;
    return u >= 1.0 ? 0.0 : rise * (0.5 + 0.5 * std::cos(std::numbers::pi * u));
}

// Never returns fewer than one frame, so the routines below always index a non-empty vector.
std::size_t Frames(double seconds) {
    return static_cast<std::size_t>(std::max(1.0, SecondsToSamples(seconds)));
}

// Slow vibrato that fades in after the onset, as a frequency factor.
double Vibrato(double t, double rate, double depth, double delay) {
    // The depth ramps linearly from zero at the delay to full 0.4 s later; before the delay the
    // factor is exactly 1.
    const double fadeIn = std::clamp((t - delay) / 0.4, 0.0, 1.0);
    return 1.0 + depth * fadeIn * std::sin(kTwoPi * rate * t);
}

}  // namespace

// Only odd harmonics are non-zero in the clarinet table, which gives its hollow tone; the flute's
// amplitudes fall off quickly, leaving a near-sine tone.
VoiceRenderer::VoiceRenderer()
    : saw_(SawHarmonics()),
      flute_({1.0, 0.32, 0.11, 0.05, 0.02, 0.01}),
      clarinet_({1.0, 0.0, 0.48, 0.0, 0.26, 0.0, 0.14, 0.0, 0.07, 0.0, 0.04, 0.0, 0.02}) {}

std::vector<float> VoiceRenderer::Render(const VoiceRequest& request) {
    std::vector<float> voice = RenderRaw(request);
    // Even the sharpest attack takes a millisecond, so no note starts with a step.
    const std::size_t ramp = std::min<std::size_t>(voice.size(), kSampleRate / 1000);
    for (std::size_t i = 0; i < ramp; ++i) {
        voice[i] *=
            static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * static_cast<double>(i) /
                                                    static_cast<double>(ramp)));
    }
    return voice;
}

std::vector<float> VoiceRenderer::RenderRaw(const VoiceRequest& request) {
    const double f = request.frequency;
    switch (request.instrument) {
        case Instrument::Harp:
            // Lower notes ring longer: at 220 Hz t60 = 3.5 s, at 880 Hz 3.5·0.5 = 1.75 s, clamped
            // to 0.8–6 s. Harder notes start with brighter noise.
            return Pluck(request, std::clamp(3.5 * std::sqrt(220.0 / f), 0.8, 6.0),
                         0.45 + 0.35 * request.velocity, 0.35);
        case Instrument::Pizzicato:
            return Pluck(request, std::clamp(0.7 * std::sqrt(220.0 / f), 0.25, 1.2), 0.3, 0.06);
        case Instrument::Bass:
            return Bass(request);
        case Instrument::EPiano:
            return EPiano(request);
        case Instrument::Mallet: {
            // At 440 Hz t60 is 2 s; the partials at 4× and 9.9× die in 12% and 3% of that time, so
            // the strike is bright and the tail nearly pure.
            const double t60 = std::clamp(2.0 * std::sqrt(440.0 / f), 0.6, 3.5);
            return Partials(request, {1.0, 4.0, 9.9}, {1.0, 0.22, 0.06},
                            {t60, t60 * 0.12, t60 * 0.03});
        }
        case Instrument::Bell: {
            // The partial ratios are inharmonic. The 0.5× hum outlasts the fundamental, and the
            // higher partials fade progressively faster.
            const double t60 = std::clamp(4.5 * std::sqrt(523.0 / f), 1.5, 7.0);
            return Partials(
                request, {0.5, 1.0, 2.0, 2.4, 3.0, 4.5, 5.33},
                {0.25, 1.0, 0.45, 0.3, 0.25, 0.15, 0.1},
                {t60 * 1.2, t60, t60 * 0.7, t60 * 0.55, t60 * 0.45, t60 * 0.25, t60 * 0.18});
        }
        case Instrument::Strings:
            return Bowed(request, 0.16, 0.45, 5.0);
        case Instrument::Pad:
            return Bowed(request, 0.7, 1.2, 2.5);
        case Instrument::Flute:
            return Wind(request, flute_, 0.07, 0.14, 0.05);
        case Instrument::Clarinet:
            return Wind(request, clarinet_, 0.04, 0.1, 0.015);
        case Instrument::Brass:
            return Brass(request);
        case Instrument::Kick:
            return Kick(request);
        case Instrument::Snare:
            return Snare(request);
        case Instrument::Shaker:
            return Noise(request, 7000.0, true, 0.008, 0.09, 0.12);
        case Instrument::Tick:
            return Partials(request, {1.0, 2.3}, {0.7, 0.3}, {0.03, 0.015});
        case Instrument::Timpani:
            return Timpani(request);
        case Instrument::WoodBlock:
            return Partials(request, {1.0, 2.7}, {1.0, 0.35}, {0.07, 0.035});
    }
    // An instrument value outside the listed cases yields an empty voice.
    return {};
}

// Karplus-Strong string: a noise burst circulating in a tuned, slightly lossy delay line.
std::vector<float> VoiceRenderer::Pluck(const VoiceRequest& request, double t60, double brightness,
                                        double release) {
    // The two-point average below delays the signal by half a sample, so that half sample is taken
    // off the line length. The remaining period goes into a whole-sample line plus a fractional
    // allpass.
    const double delay = kSampleRate / request.frequency - 0.5;
    // Flooring delay - 0.1 keeps the fraction at 0.1 or more. For example, delay 100.35 gives
    // whole 100, fraction 0.35 and allpass coefficient 0.65 / 1.35 ≈ 0.48. The line is never
    // shorter than two samples.
    const int whole = std::max(2, static_cast<int>(std::floor(delay - 0.1)));
    const double fraction = delay - whole;
    const double allpass = (1.0 - fraction) / (1.0 + fraction);
    // The wave passes the loss factor once per period, that is f·t60 times in t60 seconds. The
    // product of those passes is 10^-3, a 60 dB fall.
    const double loss = std::pow(10.0, -3.0 / (request.frequency * t60));

    Random random(request.seed);
    std::vector<double> line(static_cast<std::size_t>(whole));
    double smoothed = 0.0;
    double mean = 0.0;
    for (double& value : line) {
        // A one-pole smoother on the noise burst: a brightness near 1 keeps it harsh, while a low
        // brightness dulls the initial spectrum.
        smoothed += brightness * (random.Bipolar() - smoothed);
        value = smoothed;
        mean += smoothed;
    }
    // Removing the mean leaves no DC offset circulating in the line, which the averaging filter
    // would barely reduce.
    mean /= whole;
    for (double& value : line) {
        value -= mean;
    }

    const double gate = request.gateSeconds;
    // Output stops either at the end of the release or shortly after the natural decay, whichever
    // comes first.
    std::vector<float> out(Frames(std::min(gate + release, t60 * 1.1)));
    const double releaseLoss = DecayPerSample(release / 3.0);
    double previous = 0.0;
    double apIn = 0.0;
    double apOut = 0.0;
    double damping = 1.0;
    std::size_t position = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        // The output is the sample leaving the line. The averaged, lossy and fractionally delayed
        // value is written back in its place for the next period.
        const double x = line[position];
        const double averaged = 0.5 * (x + previous) * loss;
        previous = x;
        const double shifted = allpass * averaged + apIn - allpass * apOut;
        apIn = averaged;
        apOut = shifted;
        line[position] = shifted;
        position = (position + 1) % line.size();
        // Extra damping starts only once time passes the gate, shortening the string's ring into a
        // release.
        if (static_cast<double>(i) / kSampleRate > gate) {
            damping *= releaseLoss;
        }
        // The last 64 samples fade linearly, down to 1/64 on the final one, so the cut at the
        // buffer's end makes no click.
        const double fadeOut = std::min(1.0, static_cast<double>(out.size() - i) / 64.0);
        out[i] = static_cast<float>(x * damping * fadeOut * request.velocity);
    }
    return out;
}

std::vector<float> VoiceRenderer::Bass(const VoiceRequest& request) {
    // A dull, short plucked string supplies the attack texture, and a decaying sine at the
    // fundamental underneath gives the body.
    std::vector<float> out = Pluck(request, 1.6, 0.22, 0.08);
    const double decay = DecayPerSample(1.4);
    double level = request.velocity * 0.45;
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double envelope = GateEnvelope(t, 0.004, request.gateSeconds, 0.08);
        out[i] += static_cast<float>(level * envelope * FastSine(phase));
        level *= decay;
        phase += request.frequency / kSampleRate;
    }
    return out;
}

// Two-operator FM electric piano: the modulation index decays, so the tone mellows.
std::vector<float> VoiceRenderer::EPiano(const VoiceRequest& request) {
    const double f = request.frequency;
    // At 261 Hz t60 is 2.6 s. Higher notes shorten it with a gentle 0.4 power, clamped to 0.6–4 s.
    const double t60 = std::clamp(2.6 * std::pow(261.0 / f, 0.4), 0.6, 4.0);
    const double release = 0.15;
    std::vector<float> out(Frames(std::min(request.gateSeconds + release, t60)));
    const double decay = DecayPerSample(t60);
    // At full velocity the index starts at 2.4 and decays with a 0.3 s time constant towards the
    // 0.18 floor, so loud notes begin brighter.
    const double startIndex = 0.8 + 1.6 * request.velocity;
    double level = request.velocity * 0.6;
    double carrier = 0.0;
    double tine = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double index = startIndex * std::exp(-t / 0.3) + 0.18;
        // FastSine phases are in cycles, so the index, which is in radians, is divided by kTwoPi
        // before it is added to the carrier phase.
        const double modulation = index * FastSine(carrier) / kTwoPi;
        const double body = FastSine(carrier + modulation);
        // A short partial at seven times the pitch, fading over about 50 ms, adds the tine's
        // metallic attack.
        const double ping = 0.12 * std::exp(-t / 0.05) * FastSine(tine);
        const double envelope = GateEnvelope(t, 0.003, request.gateSeconds, release);
        const double fadeOut = std::min(1.0, static_cast<double>(out.size() - i) / 64.0);
        out[i] = static_cast<float>(level * envelope * fadeOut * (body + ping));
        level *= decay;
        carrier += f / kSampleRate;
        tine += 7.0 * f / kSampleRate;
    }
    return out;
}

// A sum of decaying sine partials: mallets, bells, ticks and wood blocks.
std::vector<float> VoiceRenderer::Partials(const VoiceRequest& request,
                                           const std::vector<double>& ratios,
                                           const std::vector<double>& amplitudes,
                                           const std::vector<double>& t60s) {
    // t60s must not be empty, and amplitudes and t60s must be at least as long as ratios. The
    // slowest partial decides how long the note can last.
    const double longest = *std::max_element(t60s.begin(), t60s.end());
    const double release = 0.25;
    std::vector<float> out(Frames(std::min(request.gateSeconds + release, longest)));
    for (std::size_t p = 0; p < ratios.size(); ++p) {
        const double frequency = request.frequency * ratios[p];
        // Partials above 0.42 of the sample rate are dropped instead of aliasing. High notes
        // therefore lose their upper partials.
        if (frequency > kSampleRate * 0.42) {
            continue;
        }
        const double decay = DecayPerSample(t60s[p]);
        double level = amplitudes[p] * request.velocity * 0.5;
        double phase = 0.0;
        // A partial stops being added once its level falls below 1e-6, which saves work on long
        // buffers.
        for (std::size_t i = 0; i < out.size() && level > 1e-6; ++i) {
            out[i] += static_cast<float>(level * FastSine(phase));
            level *= decay;
            phase += frequency / kSampleRate;
        }
    }
    // The attack, release and end fade are applied once to the summed partials rather than to each
    // partial.
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double fadeOut = std::min(1.0, static_cast<double>(out.size() - i) / 64.0);
        out[i] *=
            static_cast<float>(GateEnvelope(t, 0.0015, request.gateSeconds, release) * fadeOut);
    }
    return out;
}

// Three detuned band-limited saws through a low-pass: strings and pads.
std::vector<float> VoiceRenderer::Bowed(const VoiceRequest& request, double attack, double release,
                                        double cutoffFactor) {
    const double f = request.frequency;
    // The table is chosen for 1.01 × f because detune (+7 cents ≈ 1.004) and vibrato (0.25%)
    // together raise the pitch by about 0.66%. Its harmonics then still stay under the limit.
    const auto& table = saw_.ForFrequency(f * 1.01);
    std::vector<float> out(Frames(request.gateSeconds + release));
    Random random(request.seed);
    const double detune[3] = {1.0, std::pow(2.0, 7.0 / 1200.0), std::pow(2.0, -6.0 / 1200.0)};
    // The three saws start at random phases, so their summed waveform does not begin with all
    // three peaks aligned.
    double phase[3] = {random.Unit(), random.Unit(), random.Unit()};
    const double vibratoRate = 4.8 + random.Unit() * 0.8;
    // At 440 Hz with the strings factor 5 and velocity 1, the cutoff is min(2200, 3500) + 900 =
    // 3100 Hz. Two separate filters, each keeping its own state, are cascaded for a steeper slope.
    SvfFilter first(std::min(f * cutoffFactor, 3500.0) + 900.0 * request.velocity, 0.6);
    SvfFilter second(std::min(f * cutoffFactor, 3500.0) + 900.0 * request.velocity, 0.6);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double wobble = Vibrato(t, vibratoRate, 0.0025, 0.25);
        double sum = 0.0;
        for (int v = 0; v < 3; ++v) {
            sum += Wavetable::Read(table, phase[v]);
            phase[v] += f * detune[v] * wobble / kSampleRate;
        }
        const double filtered = second.Low(first.Low(sum / 3.0));
        const double envelope = GateEnvelope(t, attack, request.gateSeconds, release);
        out[i] = static_cast<float>(filtered * envelope * request.velocity * 0.7);
    }
    return out;
}

// A wind instrument: a harmonic table with delayed vibrato and a little breath noise.
std::vector<float> VoiceRenderer::Wind(const VoiceRequest& request, Wavetable& wavetable,
                                       double attack, double release, double breath) {
    const double f = request.frequency;
    const auto& table = wavetable.ForFrequency(f * 1.01);
    std::vector<float> out(Frames(request.gateSeconds + release));
    Random random(request.seed);
    // The breath noise is band-passed around twice the pitch, capped at 6000 Hz, so it sits near
    // the tone's upper harmonics.
    SvfFilter breathFilter(std::min(f * 2.0, 6000.0), 1.5);
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double wobble = Vibrato(t, 5.2, 0.004, 0.3);
        const double tone = Wavetable::Read(table, phase);
        const double air = breathFilter.Band(random.Bipolar()) * breath * 4.0;
        const double envelope = GateEnvelope(t, attack, request.gateSeconds, release);
        out[i] = static_cast<float>((tone + air) * envelope * request.velocity * 0.5);
        phase += f * wobble / kSampleRate;
    }
    return out;
}

// Two saws through a low-pass whose cutoff opens on the attack: a soft brass section.
std::vector<float> VoiceRenderer::Brass(const VoiceRequest& request) {
    const double f = request.frequency;
    const auto& table = saw_.ForFrequency(f * 1.01);
    const double release = 0.14;
    std::vector<float> out(Frames(request.gateSeconds + release));
    Random random(request.seed);
    double phase[2] = {random.Unit(), random.Unit()};
    const double detune[2] = {std::pow(2.0, 4.0 / 1200.0), std::pow(2.0, -4.0 / 1200.0)};
    SvfFilter filter(f * 1.5, 0.9);
    const double open = 2.5 + 4.0 * request.velocity;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // The cutoff is recomputed every 16 samples, so SetCutoff's tan runs once per block
        // instead of once per sample.
        if (i % 16 == 0) {
            const double swell = std::min(1.0, t / 0.07);
            const double settle = 1.0 - 0.35 * std::min(1.0, std::max(0.0, t - 0.07) / 0.4);
            // At velocity 1, open is 6.5. The cutoff starts at 1.2·f, peaks at 7.7·f at 70 ms and
            // settles by 0.47 s at 1.2 + 6.5·0.65 = 5.425 times f.
            filter.SetCutoff(f * (1.2 + open * swell * settle));
        }
        const double wobble = Vibrato(t, 5.0, 0.002, 0.35);
        double sum = 0.0;
        for (int v = 0; v < 2; ++v) {
            sum += Wavetable::Read(table, phase[v]);
            phase[v] += f * detune[v] * wobble / kSampleRate;
        }
        const double envelope = GateEnvelope(t, 0.04, request.gateSeconds, release);
        out[i] = static_cast<float>(filter.Low(sum * 0.5) * envelope * request.velocity * 0.8);
    }
    return out;
}

std::vector<float> VoiceRenderer::Kick(const VoiceRequest& request) {
    // The kick has a fixed length of 0.5 s and ignores the gate and the requested frequency.
    std::vector<float> out(Frames(0.5));
    Random random(request.seed);
    const double decay = DecayPerSample(0.45);
    double level = request.velocity;
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // For the first 4 ms a noise click, fading linearly to zero, marks the beater hit.
        const double click = t < 0.004 ? random.Bipolar() * 0.15 * (1.0 - t / 0.004) : 0.0;
        const double fadeOut = std::min(1.0, static_cast<double>(out.size() - i) / 256.0);
        out[i] = static_cast<float>((level * FastSine(phase) + click * request.velocity) * fadeOut);
        level *= decay;
        // The pitch sweeps from 120 Hz down towards 45 Hz with a 35 ms time constant.
        phase += (45.0 + 75.0 * std::exp(-t / 0.035)) / kSampleRate;
    }
    return out;
}

std::vector<float> VoiceRenderer::Noise(const VoiceRequest& request, double cutoff, bool highPass,
                                        double attack, double t60, double length) {
    std::vector<float> out(Frames(length));
    Random random(request.seed);
    SvfFilter filter(cutoff, 0.7);
    const double decay = DecayPerSample(t60);
    double level = request.velocity * 0.5;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const auto bands = filter.Process(random.Bipolar());
        // The level rises linearly over the attack, and its decay begins only after the attack
        // ends, so the peak is reached in full.
        const double rise = t < attack ? t / attack : 1.0;
        const double fadeOut = std::min(1.0, static_cast<double>(out.size() - i) / 64.0);
        // highPass selects the high-pass output for hiss like the shaker; otherwise the band-pass
        // output gives a pitched noise band.
        out[i] = static_cast<float>((highPass ? bands.high : bands.band) * level * rise * fadeOut);
        if (t >= attack) {
            level *= decay;
        }
    }
    return out;
}

std::vector<float> VoiceRenderer::Snare(const VoiceRequest& request) {
    // Band-passed noise around 1900 Hz, boosted by 1.6, gives the snare wires. The 185 Hz tone
    // added below, fading faster, gives the drum body.
    std::vector<float> out = Noise(request, 1900.0, false, 0.002, 0.22, 0.3);
    const double decay = DecayPerSample(0.12);
    double level = request.velocity * 0.35;
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        out[i] = out[i] * 1.6f + static_cast<float>(level * FastSine(phase));
        level *= decay;
        phase += 185.0 / kSampleRate;
    }
    return out;
}

std::vector<float> VoiceRenderer::Timpani(const VoiceRequest& request) {
    const double f = request.frequency;
    // The length follows the gate plus 0.6 s of ring, capped at 2.2 s.
    const double length = std::min(request.gateSeconds + 0.6, 2.2);
    std::vector<float> out(Frames(length));
    Random random(request.seed);
    SvfFilter thump(350.0, 0.7);
    const double ratios[3] = {1.0, 1.5, 1.98};
    const double amplitudes[3] = {1.0, 0.45, 0.22};
    const double decays[3] = {DecayPerSample(1.8), DecayPerSample(1.1), DecayPerSample(0.6)};
    double level[3];
    double phase[3] = {0.0, 0.0, 0.0};
    for (int p = 0; p < 3; ++p) {
        level[p] = amplitudes[p] * request.velocity * 0.6;
    }
    const double noiseDecay = DecayPerSample(0.09);
    double noiseLevel = request.velocity * 0.9;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // The pitch starts 2.5% sharp and settles with a 60 ms time constant, like a drum head
        // relaxing after the hit.
        const double bend = 1.0 + 0.025 * std::exp(-t / 0.06);
        // Low-passed noise at 350 Hz, decaying quickly, gives the mallet thump under the tuned
        // partials.
        double sum = thump.Low(random.Bipolar()) * noiseLevel;
        noiseLevel *= noiseDecay;
        for (int p = 0; p < 3; ++p) {
            sum += level[p] * FastSine(phase[p]);
            level[p] *= decays[p];
            phase[p] += f * ratios[p] * bend / kSampleRate;
        }
        // This fade covers the last 512 samples, longer than the other fades, because the timpani
        // is usually cut off while still ringing.
        const double fadeOut = std::min(1.0, static_cast<double>(out.size() - i) / 512.0);
        out[i] = static_cast<float>(sum * fadeOut);
    }
    return out;
}

}  // namespace gensounds
