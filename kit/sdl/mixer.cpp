/*
 * Keeps voices in a map keyed by handle, under one mutex that every public call takes. Each voice
 * holds a shared sound, its own cursor, a position in mixer frames, a loop start and a level. Add
 * or Clone makes a voice, and Start opens its cursor and rewinds it. Mix sums every playing voice
 * into 32-bit totals a piece at a time, then clamps them into the 16-bit output. Skip moves
 * positions on by the same end and loop rules without reading. Faults found while mixing gather
 * until TakeFaults hands them over.
 */
#include "kit/sdl/mixer.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace kit::sdl {
namespace {

// Frames read from a voice's cursor at a time.
constexpr std::size_t kPieceFrames = 1024;

}  // namespace

Mixer::Mixer() : piece_(kPieceFrames * kMixChannels) {}

int Mixer::Add(std::shared_ptr<const SoundData> sound) {
    std::lock_guard lock(mutex_);
    Voice voice;
    voice.sound = std::move(sound);
    voices_.emplace(nextHandle_, std::move(voice));
    // Handles count up from zero and never go down, so a handle is not handed out again after
    // Delete.
    return nextHandle_++;
}

int Mixer::Clone(int voice) {
    std::lock_guard lock(mutex_);
    const Voice* original = Find(voice);
    if (original == nullptr) {
        return -1;
    }
    // The copy gets no cursor, position or playing state; Start opens its own cursor, so the two
    // voices never share a read position.
    Voice copy;
    copy.sound = original->sound;
    copy.loopStart = original->loopStart;
    copy.level = original->level;
    voices_.emplace(nextHandle_, std::move(copy));
    return nextHandle_++;
}

int Mixer::Start(int voice, bool loop) {
    std::lock_guard lock(mutex_);
    Voice* found = Find(voice);
    if (found == nullptr) {
        return -1;
    }
    // The cursor is kept across restarts; only the position goes back to 0.
    if (found->cursor == nullptr) {
        found->cursor = found->sound->OpenCursor();
    }
    found->position = 0;
    found->loop = loop;
    // A sound of zero frames never counts as playing. This matters because MixVoice, looping over
    // an empty sound, would read nothing and never advance.
    found->playing = found->sound->Frames() > 0;
    return 0;
}

int Mixer::Halt(int voice) {
    std::lock_guard lock(mutex_);
    Voice* found = Find(voice);
    if (found == nullptr) {
        return -1;
    }
    found->playing = false;
    return 0;
}

int Mixer::IsPlaying(int voice) const {
    std::lock_guard lock(mutex_);
    const auto found = voices_.find(voice);
    if (found == voices_.end()) {
        return -1;
    }
    return found->second.playing ? 1 : 0;
}

int Mixer::SetLoopStart(int voice, int samples) {
    std::lock_guard lock(mutex_);
    Voice* found = Find(voice);
    if (found == nullptr || samples < 0) {
        return -1;
    }
    // Works in long long so the product cannot overflow int. For example, with kMixRate twice the
    // source rate, 1000 samples become a loop start of 2000 frames.
    const auto scaled = static_cast<long long>(samples) * kMixRate / found->sound->SourceRate();
    found->loopStart = static_cast<std::size_t>(scaled);
    return 0;
}

int Mixer::SetLevel(int voice, int level) {
    std::lock_guard lock(mutex_);
    Voice* found = Find(voice);
    if (found == nullptr) {
        return -1;
    }
    found->level = std::clamp(level, 0, 255);
    return 0;
}

int Mixer::Delete(int voice) {
    std::lock_guard lock(mutex_);
    // Erasing an unknown handle removes nothing and returns -1.
    return voices_.erase(voice) == 1 ? 0 : -1;
}

void Mixer::DeleteAll() {
    std::lock_guard lock(mutex_);
    voices_.clear();
}

void Mixer::Mix(std::int16_t* out, int frames) {
    std::lock_guard lock(mutex_);
    // Reusing sum_ keeps its capacity, so a call allocates only when it asks for more frames than
    // any earlier call.
    sum_.assign(static_cast<std::size_t>(frames) * kMixChannels, 0);
    for (auto& [handle, voice] : voices_) {
        if (voice.playing) {
            MixVoice(voice, frames);
        }
    }
    // Sums of several loud voices can pass the 16-bit range and are clipped to it rather than
    // wrapping.
    constexpr std::int32_t low = std::numeric_limits<std::int16_t>::min();
    constexpr std::int32_t high = std::numeric_limits<std::int16_t>::max();
    for (std::size_t i = 0; i < sum_.size(); ++i) {
        out[i] = static_cast<std::int16_t>(std::clamp(sum_[i], low, high));
    }
}

void Mixer::Skip(std::int64_t frames) {
    std::lock_guard lock(mutex_);
    for (auto& [handle, voice] : voices_) {
        if (voice.playing && frames > 0) {
            SkipVoice(voice, frames);
        }
    }
}

std::vector<std::string> Mixer::TakeFaults() {
    std::lock_guard lock(mutex_);
    return std::exchange(faults_, {});
}

Mixer::Voice* Mixer::Find(int voice) {
    const auto found = voices_.find(voice);
    return found == voices_.end() ? nullptr : &found->second;
}

void Mixer::MixVoice(Voice& voice, int frames) {
    const std::size_t length = voice.sound->Frames();
    std::size_t done = 0;
    while (done < static_cast<std::size_t>(frames)) {
        // At the end, a one-shot voice stops. A looping voice jumps to loopStart, or to 0 when
        // loopStart lies at or past the end.
        if (voice.position >= length) {
            if (!voice.loop) {
                voice.playing = false;
                return;
            }
            voice.position = voice.loopStart < length ? voice.loopStart : 0;
        }
        // Each piece is limited by the output still to fill, the frames left before the end, and
        // the size of piece_.
        const std::size_t wanted = std::min(
            {static_cast<std::size_t>(frames) - done, length - voice.position, kPieceFrames});
        const std::size_t read = voice.cursor->Read(voice.position, piece_.data(), wanted);
        AddPiece(voice, done, read);
        voice.position += read;
        done += read;
        // A short read means the sound's data broke off. The voice stops and a fault is recorded
        // instead of reading the same spot again.
        if (read < wanted) {
            faults_.push_back("sound " + voice.sound->origin() + " is damaged");
            voice.playing = false;
            return;
        }
    }
    // A one-shot voice that reaches its last frame exactly as the output fills stops now rather
    // than on the next call.
    if (voice.position >= length && !voice.loop) {
        voice.playing = false;
    }
}

void Mixer::SkipVoice(Voice& voice, std::int64_t frames) {
    const auto length = static_cast<std::int64_t>(voice.sound->Frames());
    const auto position = static_cast<std::int64_t>(voice.position);
    if (position + frames < length) {
        voice.position = static_cast<std::size_t>(position + frames);
        return;
    }
    if (!voice.loop) {
        voice.position = static_cast<std::size_t>(length);
        voice.playing = false;
        return;
    }
    // Past the end of a looping voice, the frames left after the end wrap over the loop span. For
    // example, with length 100, position 90, loopStart 20 and 95 frames: 85 remain, and 20 + 85 %
    // 80 gives 25.
    frames -= length - position;
    const auto wanted = static_cast<std::int64_t>(voice.loopStart);
    const std::int64_t loopStart = wanted < length ? wanted : 0;
    voice.position = static_cast<std::size_t>(loopStart + frames % (length - loopStart));
}

void Mixer::AddPiece(const Voice& voice, std::size_t at, std::size_t frames) {
    std::int32_t* sum = sum_.data() + at * kMixChannels;
    for (std::size_t i = 0; i < frames * kMixChannels; ++i) {
        // Level 255 is full volume and lower levels scale linearly. For example, sample 1000 at
        // level 128 adds 1000 * 128 / 255 = 501.
        sum[i] += piece_[i] * voice.level / 255;
    }
}

}  // namespace kit::sdl
