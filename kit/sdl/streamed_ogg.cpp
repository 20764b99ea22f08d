/*
 * Decodes an Ogg Vorbis file held in memory through vorbisfile's callback interface, giving every
 * cursor its own decoder and read position over the one byte string the sound owns. Open moves the
 * bytes into a new sound, and Probe opens a throwaway cursor to read the total frame count and the
 * rate. Streams whose rate falls outside the accepted range are refused. Each OggCursor seeks only
 * when asked for a frame other than the one it gives next, and turns vorbisfile's float samples
 * into interleaved 16-bit stereo.
 */
#include "kit/sdl/streamed_ogg.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

namespace kit::sdl {
namespace {

// The read position of one decoder in the shared bytes.
struct MemorySource {
    std::string_view bytes;
    std::size_t offset = 0;
};

// Only whole items are copied, as fread does: with 10 bytes left and a size of 4, items is 2 and 8
// bytes are copied. A size of 0 returns before it is used as a divisor.
std::size_t ReadMemory(void* destination, std::size_t size, std::size_t count, void* source) {
    auto* memory = static_cast<MemorySource*>(source);
    if (size == 0) {
        return 0;
    }
    const std::size_t left = memory->bytes.size() - memory->offset;
    const std::size_t items = std::min(count, left / size);
    std::memcpy(destination, memory->bytes.data() + memory->offset, items * size);
    memory->offset += items * size;
    return items;
}

// Any whence other than SEEK_CUR or SEEK_END counts from the start. A target before 0 or past the
// end fails with -1 and leaves the offset unchanged, while seeking exactly to the end is allowed.
int SeekMemory(void* source, ogg_int64_t offset, int whence) {
    auto* memory = static_cast<MemorySource*>(source);
    const auto size = static_cast<ogg_int64_t>(memory->bytes.size());
    ogg_int64_t base = 0;
    if (whence == SEEK_CUR) {
        base = static_cast<ogg_int64_t>(memory->offset);
    } else if (whence == SEEK_END) {
        base = size;
    }
    const ogg_int64_t target = base + offset;
    if (target < 0 || target > size) {
        return -1;
    }
    memory->offset = static_cast<std::size_t>(target);
    return 0;
}

long TellMemory(void* source) {
    return static_cast<long>(static_cast<MemorySource*>(source)->offset);
}

// The close callback is null because the bytes belong to the StreamedOgg and the MemorySource to
// the cursor, so clearing a decoder frees neither.
constexpr ov_callbacks kMemoryCallbacks = {ReadMemory, SeekMemory, nullptr, TellMemory};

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

// Rounded to nearest and clipped, as vorbisfile's own 16-bit output is.
std::int16_t ToSample(float value) {
    // Full scale 1.0 becomes 32768 and is clipped to 32767, while -1.0 gives -32768 unclipped.
    const long scaled = std::lrint(value * 32768.0f);
    return static_cast<std::int16_t>(std::clamp(scaled, -32768L, 32767L));
}

// One decoder over the shared bytes.
class OggCursor : public SoundCursor {
  public:
    // source_ is declared before file_ and status_, so it already holds the bytes when
    // ov_open_callbacks reads through it. The open's result is kept, not thrown, and a failed open
    // makes every Read return 0.
    explicit OggCursor(std::string_view bytes)
        : source_{bytes},
          status_(ov_open_callbacks(&source_, &file_, nullptr, 0, kMemoryCallbacks)) {}
    // Only a decoder that opened successfully is cleared.
    ~OggCursor() override {
        if (status_ == 0) {
            ov_clear(&file_);
        }
    }
    OggCursor(const OggCursor&) = delete;
    OggCursor& operator=(const OggCursor&) = delete;

    int status() const { return status_; }
    OggVorbis_File* file() { return &file_; }

    // A read that continues from the frame given last does not seek. OV_HOLE, a gap in the stream,
    // is skipped and decoding goes on, while 0 (the end) or another error stops with what was
    // decoded so far. For example, reading 1024 frames from 0 and then asking from 1024 never
    // seeks.
    std::size_t Read(std::size_t from, std::int16_t* out, std::size_t frames) override {
        if (status_ != 0 || !MoveTo(from)) {
            return 0;
        }
        std::size_t done = 0;
        while (done < frames) {
            const long decoded = DecodeInto(out + done * kMixChannels, frames - done);
            if (decoded == OV_HOLE) {
                continue;
            }
            if (decoded <= 0) {
                break;
            }
            done += static_cast<std::size_t>(decoded);
        }
        next_ += done;
        return done;
    }

  private:
    // Seeks by PCM frame in the file's own rate. next_ moves only when ov_pcm_seek succeeds, and
    // on failure Read returns 0.
    bool MoveTo(std::size_t frame) {
        if (frame == next_) {
            return true;
        }
        if (ov_pcm_seek(&file_, static_cast<ogg_int64_t>(frame)) != 0) {
            return false;
        }
        next_ = frame;
        return true;
    }

    // Decodes at most frames frames into out, widened or narrowed to stereo; the frames decoded,
    // 0 at the end, or a vorbisfile error.
    long DecodeInto(std::int16_t* out, std::size_t frames) {
        float** channels = nullptr;
        int link = 0;
        // At most 4096 frames are asked for each call, and fewer may come back. link names the
        // logical stream the samples came from, and its channel count decides the mixing below.
        const long decoded = ov_read_float(
            &file_, &channels, static_cast<int>(std::min<std::size_t>(frames, 4096)), &link);
        if (decoded <= 0) {
            return decoded;
        }
        const vorbis_info* info = ov_info(&file_, link);
        // A mono stream, or one whose info is missing, has its one channel copied to both sides; a
        // stream with more than two channels keeps only the first two.
        const bool mono = info == nullptr || info->channels < 2;
        for (long i = 0; i < decoded; ++i) {
            const std::int16_t left = ToSample(channels[0][i]);
            out[i * kMixChannels] = left;
            out[i * kMixChannels + 1] = mono ? left : ToSample(channels[1][i]);
        }
        return decoded;
    }

    MemorySource source_;
    OggVorbis_File file_{};
    int status_;
    std::size_t next_ = 0;  // the frame the decoder gives next
};

}  // namespace

// The constructor is private, so the shared_ptr is made with new. The bytes are moved in before
// probing, so the probe reads the sound's own copy; on failure the sound is dropped and error
// holds the reason.
std::shared_ptr<const StreamedOgg> StreamedOgg::Open(std::string origin, std::string bytes,
                                                     std::string& error) {
    std::shared_ptr<StreamedOgg> sound(new StreamedOgg(std::move(origin)));
    sound->bytes_ = std::move(bytes);
    return sound->Probe(error) ? sound : nullptr;
}

// -1 asks about the whole stream across all its links, and a negative total is a vorbisfile error
// and is refused. For example, a 4000 Hz file gives "has a sample rate of 4000 Hz (8000 to 192000
// are played)".
bool StreamedOgg::Probe(std::string& error) {
    OggCursor probe(bytes_);
    if (probe.status() != 0) {
        error = DescribeOpenError(probe.status());
        return false;
    }
    const vorbis_info* info = ov_info(probe.file(), -1);
    const ogg_int64_t frames = ov_pcm_total(probe.file(), -1);
    if (info == nullptr || info->channels < 1 || frames < 0) {
        error = "has no usable stream";
        return false;
    }
    if (info->rate < kMinSourceRate || info->rate > kMaxSourceRate) {
        error = "has a sample rate of " + std::to_string(info->rate) + " Hz (" +
                std::to_string(kMinSourceRate) + " to " + std::to_string(kMaxSourceRate) +
                " are played)";
        return false;
    }
    frames_ = static_cast<std::size_t>(frames);
    rate_ = static_cast<int>(info->rate);
    return true;
}

// Each call opens a fresh decoder, so voices never share a read position. The cursor's view points
// into bytes_.
std::unique_ptr<SoundCursor> StreamedOgg::OpenCursor() const {
    return std::make_unique<OggCursor>(bytes_);
}

}  // namespace kit::sdl
