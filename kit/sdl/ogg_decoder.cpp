#include "kit/sdl/ogg_decoder.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "kit/regular_file.h"
#include "kit/sdl/pcm.h"
#include "kit/sdl/streamed_ogg.h"

namespace kit::sdl {
namespace {

// Sounds are kept compressed in memory: a file larger than this is no sound of the game.
constexpr std::size_t kMaxFileBytes = 64u << 20;
// Sounds decoded whole: at most this many frames before or after resampling (64 MB each way).
constexpr std::size_t kMaxDecodedFrames = (64u << 20) / (kMixChannels * sizeof(std::int16_t));

std::size_t ResampledFrames(std::size_t frames, int rate) {
    return static_cast<std::size_t>(static_cast<unsigned long long>(frames) * kMixRate /
                                    static_cast<unsigned long long>(rate));
}

bool FitsWhenDecoded(std::size_t frames, int rate) {
    return frames <= kMaxDecodedFrames && ResampledFrames(frames, rate) <= kMaxDecodedFrames;
}

// Every frame, read a piece at a time: the length the file declares is not trusted for an
// allocation. False when the data ends before that length or runs on past what fits.
bool ReadAll(const SoundData& sound, std::vector<std::int16_t>& samples) {
    constexpr std::size_t kPiece = 16384;
    const std::unique_ptr<SoundCursor> cursor = sound.OpenCursor();
    std::size_t frames = 0;
    for (;;) {
        if (!FitsWhenDecoded(frames, sound.SourceRate())) {
            return false;
        }
        samples.resize((frames + kPiece) * kMixChannels);
        const std::size_t read =
            cursor->Read(frames, samples.data() + frames * kMixChannels, kPiece);
        frames += read;
        if (read < kPiece) {
            samples.resize(frames * kMixChannels);
            return frames >= sound.Frames();
        }
    }
}

// Linear interpolation is plenty for the few sounds not made at the mixer's rate.
std::vector<std::int16_t> Resample(std::vector<std::int16_t> stereo, int rate) {
    if (rate == kMixRate) {
        return stereo;
    }
    const std::size_t inFrames = stereo.size() / kMixChannels;
    const auto outFrames =
        static_cast<std::size_t>(static_cast<long long>(inFrames) * kMixRate / rate);
    std::vector<std::int16_t> out(outFrames * kMixChannels);
    for (std::size_t frame = 0; frame < outFrames; ++frame) {
        const double at = static_cast<double>(frame) * rate / kMixRate;
        const auto before = static_cast<std::size_t>(at);
        const std::size_t after = before + 1 < inFrames ? before + 1 : before;
        const double weight = at - static_cast<double>(before);
        for (std::size_t channel = 0; channel < kMixChannels; ++channel) {
            const double a = stereo[before * kMixChannels + channel];
            const double b = stereo[after * kMixChannels + channel];
            out[frame * kMixChannels + channel] = static_cast<std::int16_t>(a + (b - a) * weight);
        }
    }
    return out;
}

std::shared_ptr<const Pcm> DecodeWhole(const SoundData& sound, std::string& error) {
    if (!FitsWhenDecoded(sound.Frames(), sound.SourceRate())) {
        error = "is too long to decode (" + std::to_string(sound.Frames()) + " frames at " +
                std::to_string(sound.SourceRate()) + " Hz)";
        return nullptr;
    }
    std::vector<std::int16_t> samples;
    if (!ReadAll(sound, samples)) {
        error = "is damaged or longer than it says";
        return nullptr;
    }
    auto pcm = std::make_shared<Pcm>();
    pcm->samples = Resample(std::move(samples), sound.SourceRate());
    pcm->sourceRate = sound.SourceRate();
    return pcm;
}

// Streamed when it is at the mixer's rate; otherwise decoded and resampled whole.
std::shared_ptr<const SoundData> Playable(std::shared_ptr<const StreamedOgg> streamed,
                                          std::string& error) {
    if (streamed == nullptr || streamed->SourceRate() == kMixRate) {
        return streamed;
    }
    return DecodeWhole(*streamed, error);
}

}  // namespace

std::shared_ptr<const SoundData> LoadOggSound(const std::string& path, std::string& error) {
    // Read whole now and held, so that playing never touches the file: the mixer's thread neither
    // waits on the disk nor sees the file change. A file cut while read plays until its data ends.
    std::optional<std::string> bytes = ReadRegularFileOfAtMost(path, kMaxFileBytes, error);
    if (!bytes) {
        return nullptr;
    }
    return LoadOggBytes(path, std::move(*bytes), error);
}

std::shared_ptr<const SoundData> LoadOggBytes(std::string origin, std::string bytes,
                                              std::string& error) {
    return Playable(StreamedOgg::Open(std::move(origin), std::move(bytes), error), error);
}

}  // namespace kit::sdl
