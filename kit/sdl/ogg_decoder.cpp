#include "kit/sdl/ogg_decoder.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <utility>
#include <vector>

#include "kit/sdl/pcm.h"
#include "kit/sdl/streamed_ogg.h"

namespace kit::sdl {
namespace {

bool ReadWholeFile(const std::string& path, std::string& bytes) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return false;
    }
    bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return !file.bad();
}

std::shared_ptr<const StreamedOgg> OpenOggFile(const std::string& path, std::string& error) {
    std::string bytes;
    if (!ReadWholeFile(path, bytes)) {
        error = "cannot be read";
        return nullptr;
    }
    return StreamedOgg::Open(path, std::move(bytes), error);
}

// Every frame, read a piece at a time: the length the file declares is not trusted for an
// allocation. False when the data ends before that length.
bool ReadAll(const SoundData& sound, std::vector<std::int16_t>& samples) {
    constexpr std::size_t kPiece = 16384;
    const std::unique_ptr<SoundCursor> cursor = sound.OpenCursor();
    std::size_t frames = 0;
    for (;;) {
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
        for (int channel = 0; channel < kMixChannels; ++channel) {
            const double a = stereo[before * kMixChannels + channel];
            const double b = stereo[after * kMixChannels + channel];
            out[frame * kMixChannels + channel] = static_cast<std::int16_t>(a + (b - a) * weight);
        }
    }
    return out;
}

std::shared_ptr<const Pcm> DecodeWhole(const SoundData& sound, std::string& error) {
    std::vector<std::int16_t> samples;
    if (!ReadAll(sound, samples)) {
        error = "is damaged";
        return nullptr;
    }
    auto pcm = std::make_shared<Pcm>();
    pcm->samples = Resample(std::move(samples), sound.SourceRate());
    pcm->sourceRate = sound.SourceRate();
    return pcm;
}

}  // namespace

std::shared_ptr<const SoundData> LoadOggSound(const std::string& path, std::string& error) {
    std::shared_ptr<const StreamedOgg> streamed = OpenOggFile(path, error);
    if (streamed == nullptr || streamed->SourceRate() == kMixRate) {
        return streamed;
    }
    return DecodeWhole(*streamed, error);
}

}  // namespace kit::sdl
