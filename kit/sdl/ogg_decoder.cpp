#include "kit/sdl/ogg_decoder.h"

#include <vorbis/vorbisfile.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace kit::sdl {
namespace {

// Owns an open vorbisfile stream.
class OggFile {
  public:
    explicit OggFile(const std::string& path) : status_(ov_fopen(path.c_str(), &file_)) {}
    ~OggFile() {
        if (status_ == 0) {
            ov_clear(&file_);
        }
    }
    OggFile(const OggFile&) = delete;
    OggFile& operator=(const OggFile&) = delete;

    int status() const { return status_; }
    OggVorbis_File* get() { return &file_; }

  private:
    OggVorbis_File file_{};
    int status_;
};

std::string DescribeOpenError(int status) {
    switch (status) {
        case OV_EREAD:
            return "cannot be read";
        case OV_ENOTVORBIS:
            return "is not Ogg Vorbis";
        case OV_EVERSION:
            return "has an unknown Vorbis version";
        case OV_EBADHEADER:
            return "has a damaged header";
        default:
            return "cannot be opened";
    }
}

// Reads every sample, interleaved in the file's own channel count.
bool ReadAll(OggVorbis_File* file, std::vector<std::int16_t>& samples) {
    alignas(std::int16_t) char buffer[16384];
    int section = 0;
    for (;;) {
        const long bytes = ov_read(file, buffer, sizeof buffer, 0, 2, 1, &section);
        if (bytes == 0) {
            return true;
        }
        if (bytes == OV_HOLE) {
            continue;
        }
        if (bytes < 0) {
            return false;
        }
        const auto* words = reinterpret_cast<const std::int16_t*>(buffer);
        samples.insert(samples.end(), words, words + bytes / 2);
    }
}

// Taken by value: a stereo sound, nearly every one, is handed back without a copy.
std::vector<std::int16_t> ToStereo(std::vector<std::int16_t> samples, int channels) {
    if (channels == kMixChannels) {
        return samples;
    }
    const std::size_t frames = samples.size() / channels;
    std::vector<std::int16_t> stereo(frames * kMixChannels);
    for (std::size_t frame = 0; frame < frames; ++frame) {
        const std::int16_t left = samples[frame * channels];
        const std::int16_t right = channels > 1 ? samples[frame * channels + 1] : left;
        stereo[frame * kMixChannels] = left;
        stereo[frame * kMixChannels + 1] = right;
    }
    return stereo;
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

}  // namespace

std::shared_ptr<const Pcm> DecodeOggFile(const std::string& path, std::string& error) {
    OggFile file(path);
    if (file.status() != 0) {
        error = DescribeOpenError(file.status());
        return nullptr;
    }
    const vorbis_info* info = ov_info(file.get(), -1);
    if (info == nullptr || info->channels < 1 || info->rate < 1) {
        error = "has no usable stream";
        return nullptr;
    }
    std::vector<std::int16_t> samples;
    if (!ReadAll(file.get(), samples)) {
        error = "is damaged";
        return nullptr;
    }
    auto pcm = std::make_shared<Pcm>();
    const int rate = static_cast<int>(info->rate);
    pcm->samples = Resample(ToStereo(std::move(samples), info->channels), rate);
    pcm->sourceRate = rate;
    return pcm;
}

}  // namespace kit::sdl
