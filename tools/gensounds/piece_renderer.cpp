/*
 * Turns a Piece into a stereo buffer. Each part's score is parsed and checked against its section
 * length. Each note is rendered by the voice renderer and summed into a dry bus and a reverb-send
 * bus. The loop body is built first, with notes and reverb wrapped around its end so it repeats
 * without a seam. When the piece has a loop start, an intro of exactly that many frames is
 * rendered without wrapping, blended into the body's final frames and placed before it.
 */
#include "piece_renderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "random.h"
#include "reverb.h"
#include "score.h"

namespace gensounds {
namespace {

// Length of the raised-cosine blend at the end of the intro; JoinIntroToBody also caps it at the
// length of either section.
constexpr double kJoinSeconds = 0.15;
// Scales for Bipolar() draws: a delay in seconds for note starts, and a relative change to note
// velocity.
constexpr double kTimingJitterSeconds = 0.004;
constexpr double kVelocityJitter = 0.06;

// A section with no notes and zero beats counts as absent and passes, so a part may leave its
// intro empty. Any other score, rests included, must span the section's beats within 1e-9, or
// rendering stops with an error that names the part.
void CheckLength(const Score& score, double expected, const std::string& what) {
    if (score.notes.empty() && score.beats == 0.0) {
        return;
    }
    if (std::abs(score.beats - expected) > 1e-9) {
        throw std::runtime_error(what + " lasts " + std::to_string(score.beats) +
                                 " beats instead of " + std::to_string(expected));
    }
}

}  // namespace

// With a loop start, the tempo comes from fitting introBeats into exactly loopStart frames, so the
// intro's beats end on the loop point. For example, 16 beats in 352800 frames gives 22050 samples
// per beat. Otherwise bpm sets the tempo. bodyFrames_ is rounded from samplesPerBeat_ and relies
// on samplesPerBeat_ being declared before it.
PieceRenderer::PieceRenderer(const Piece& piece)
    : piece_(piece),
      samplesPerBeat_(piece.loopStart > 0 ? static_cast<double>(piece.loopStart) / piece.introBeats
                                          : kSampleRate * 60.0 / piece.bpm),
      bodyFrames_(std::lround(piece.bodyBeats * samplesPerBeat_)) {}

// The body is rendered before the intro because the intro's blend needs the finished loop. Without
// a loop start, the result is the loop alone.
StereoBuffer PieceRenderer::Render() {
    Bus body{StereoBuffer(bodyFrames_), StereoBuffer(bodyFrames_)};
    AddParts(body, true);
    const StereoBuffer loop = Mix(body, true);
    if (piece_.loopStart == 0) {
        return loop;
    }
    // The intro bus holds exactly loopStart frames, so the appended body starts at the loop point.
    // Notes and reverb that run past the end are cut off, and the blend covers that edge.
    Bus intro{StereoBuffer(piece_.loopStart), StereoBuffer(piece_.loopStart)};
    AddParts(intro, false);
    StereoBuffer whole = Mix(intro, false);
    JoinIntroToBody(whole, loop);
    whole.left.insert(whole.left.end(), loop.left.begin(), loop.left.end());
    whole.right.insert(whole.right.end(), loop.right.begin(), loop.right.end());
    return whole;
}

void PieceRenderer::AddParts(Bus& bus, bool body) {
    // Each section draws its jitter from its own sequence, seeded from the piece seed.
    Random jitter(piece_.seed ^ (body ? 0x5151u : 0x1717u));
    for (std::size_t p = 0; p < piece_.parts.size(); ++p) {
        const Part& part = piece_.parts[p];
        const Score score = ParseScore(body ? part.body : part.intro);
        const std::string what =
            piece_.fileName + " part " + std::to_string(p) + (body ? " body" : " intro");
        CheckLength(score, body ? piece_.bodyBeats : piece_.introBeats, what);
        for (std::size_t n = 0; n < score.notes.size(); ++n) {
            const ScoreNote& note = score.notes[n];
            // Notes on beat 0 keep an exact start. Other notes draw a shift, and negative draws
            // become zero, so jitter only ever delays. Because beat-0 notes skip this draw, they
            // change which later draws each following note receives.
            const double shift = note.beat == 0.0 ? 0.0 : jitter.Bipolar() * kTimingJitterSeconds;
            const long start =
                std::lround(note.beat * samplesPerBeat_ + SecondsToSamples(std::max(0.0, shift)));
            // Velocity is jittered, then held within [0.05, 1].
            const double velocity =
                std::clamp(note.velocity * (1.0 + jitter.Bipolar() * kVelocityJitter), 0.05, 1.0);
            // Duration in seconds is the length in beats times samples per beat, divided by the
            // sample rate. The voice seed mixes piece, part and note index; intro and body use the
            // same formula, so note n of a part gets the same seed in both sections.
            const VoiceRequest request{part.instrument, MidiToFrequency(note.pitch),
                                       note.length * samplesPerBeat_ / kSampleRate, velocity,
                                       piece_.seed * 1000003u + p * 7919u + n};
            AddVoice(bus, voices_.Render(request), start, part, body);
        }
    }
}

void PieceRenderer::AddVoice(Bus& bus, const std::vector<float>& voice, long start,
                             const Part& part, bool wrap) {
    const PanGains pan = PanToGains(part.pan);
    const auto gain = static_cast<float>(part.gain);
    const auto send = static_cast<float>(part.reverbSend);
    const long frames = static_cast<long>(bus.dry.Frames());
    for (std::size_t i = 0; i < voice.size(); ++i) {
        long at = start + static_cast<long>(i);
        // Body notes wrap around the loop. With 100 frames, a 10-sample voice starting at 95 fills
        // 95..99 and then 0..4, so ringing past the loop end sounds at its start. Intro notes stop
        // at the end of the bus instead.
        if (wrap) {
            at %= frames;
        } else if (at >= frames) {
            break;
        }
        const float sample = voice[i] * gain;
        bus.dry.left[at] += sample * pan.left;
        bus.dry.right[at] += sample * pan.right;
        bus.send.left[at] += sample * send * pan.left;
        bus.send.right[at] += sample * send * pan.right;
    }
}

StereoBuffer PieceRenderer::Mix(const Bus& bus, bool periodic) {
    // Damping is fixed at 0.35, and only room size varies per piece. The body's send is run
    // through the room as if it repeated forever, so its reverb tail wraps too; the intro's send
    // is processed once, starting from silence.
    Reverb room(piece_.roomSize, 0.35);
    const StereoBuffer wet = periodic ? room.ProcessPeriodic(bus.send) : room.ProcessOnce(bus.send);
    StereoBuffer out(bus.dry.Frames());
    const auto level = static_cast<float>(piece_.reverbLevel);
    for (std::size_t i = 0; i < out.Frames(); ++i) {
        out.left[i] = bus.dry.left[i] + wet.left[i] * level;
        out.right[i] = bus.dry.right[i] + wet.right[i] * level;
    }
    return out;
}

// The last moment of the intro blends into the last moment of the loop body, so that the
// first pass reaches the loop start exactly as every later pass does.
void PieceRenderer::JoinIntroToBody(StereoBuffer& intro, const StereoBuffer& body) const {
    // Weights rise from near 0 to exactly 1 at the last frame; a join of 4 gives 0.146, 0.5, 0.854
    // and 1. The intro's last sample therefore equals the body's last sample, and the appended
    // body's first sample follows it just as it does when the loop wraps.
    const std::size_t join = std::min(
        {intro.Frames(), body.Frames(), static_cast<std::size_t>(SecondsToSamples(kJoinSeconds))});
    for (std::size_t j = 0; j < join; ++j) {
        const double w = 0.5 - 0.5 * std::cos(std::numbers::pi * static_cast<double>(j + 1) /
                                              static_cast<double>(join));
        const std::size_t at = intro.Frames() - join + j;
        const std::size_t from = body.Frames() - join + j;
        intro.left[at] = static_cast<float>(intro.left[at] * (1.0 - w) + body.left[from] * w);
        intro.right[at] = static_cast<float>(intro.right[at] * (1.0 - w) + body.right[from] * w);
    }
}

void Normalize(StereoBuffer& buffer, double targetRms, double peakCeiling) {
    double sumSquares = 0.0;
    // Starting the peak at 1e-9 keeps the ceiling division finite for a silent buffer.
    double peak = 1e-9;
    for (std::size_t i = 0; i < buffer.Frames(); ++i) {
        sumSquares += buffer.left[i] * buffer.left[i] + buffer.right[i] * buffer.right[i];
        peak = std::max({peak, std::abs(static_cast<double>(buffer.left[i])),
                         std::abs(static_cast<double>(buffer.right[i]))});
    }
    // RMS averages over both channels, that is 2 × frames values; an empty buffer divides by 1
    // instead of 0.
    const double rms =
        std::sqrt(sumSquares / static_cast<double>(std::max<std::size_t>(1, 2 * buffer.Frames())));
    // The smaller gain wins. With RMS 0.05 and a target of 0.11, the loudness gain would be 2.2,
    // but a peak of 0.6 under a ceiling of 0.9 allows only 1.5, so 1.5 is applied. Quiet buffers
    // are raised as well as loud ones lowered.
    const double gain = std::min(targetRms / std::max(rms, 1e-9), peakCeiling / peak);
    for (std::size_t i = 0; i < buffer.Frames(); ++i) {
        buffer.left[i] = static_cast<float>(buffer.left[i] * gain);
        buffer.right[i] = static_cast<float>(buffer.right[i] * gain);
    }
}

}  // namespace gensounds
