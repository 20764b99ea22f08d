/*
 * Encodes a stereo buffer as an Ogg Vorbis file in one pass. WriteOggVorbis opens the file,
 * creates an Encoder and writes the three header packets first. It then feeds the samples in
 * chunks of up to kChunkFrames, and finally feeds zero frames to end the stream. Encoder owns the
 * libvorbis and libogg state, releasing it in its destructor, and writes each finished Ogg page
 * straight to the file, throwing if a write comes up short.
 */
#include "vorbis_writer.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <stdexcept>

namespace gensounds {
namespace {

// A fixed stream serial number keeps the output identical from build to build.
constexpr int kStreamSerial = 0x51554E4D;
// Samples reach the encoder in blocks of at most this many frames per channel.
constexpr int kChunkFrames = 4096;

// Lets unique_ptr close the file on every exit path, including thrown exceptions.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// Owns the libvorbis and libogg encoder state of one file.
class Encoder {
  public:
    explicit Encoder(float quality) {
        vorbis_info_init(&info_);
        // If setup fails, only info_ has been initialised, so only it is cleared before throwing.
        // The destructor never runs for a constructor that throws.
        if (vorbis_encode_init_vbr(&info_, 2, kSampleRate, quality) != 0) {
            vorbis_info_clear(&info_);
            throw std::runtime_error("the Vorbis encoder refused its settings");
        }
        vorbis_comment_init(&comment_);
        vorbis_comment_add_tag(&comment_, "ENCODER", "quenmoor gensounds");
        vorbis_analysis_init(&dsp_, &info_);
        vorbis_block_init(&dsp_, &block_);
        ogg_stream_init(&stream_, kStreamSerial);
    }

    // State is released in the reverse order of its initialisation.
    ~Encoder() {
        ogg_stream_clear(&stream_);
        vorbis_block_clear(&block_);
        vorbis_dsp_clear(&dsp_);
        vorbis_comment_clear(&comment_);
        vorbis_info_clear(&info_);
    }

    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;

    // The header packets go out with ogg_stream_flush, which forces out pages even when they are
    // not full. The audio data therefore starts on a fresh page, as Ogg Vorbis requires.
    void WriteHeaders(std::FILE* file) {
        ogg_packet identification;
        ogg_packet comments;
        ogg_packet codebooks;
        vorbis_analysis_headerout(&dsp_, &comment_, &identification, &comments, &codebooks);
        ogg_stream_packetin(&stream_, &identification);
        ogg_stream_packetin(&stream_, &comments);
        ogg_stream_packetin(&stream_, &codebooks);
        ogg_page page;
        while (ogg_stream_flush(&stream_, &page) != 0) {
            WritePage(file, page);
        }
    }

    // A frame count of zero tells libvorbis that the stream has ended. The copy is skipped then,
    // so null channel pointers are accepted.
    void Feed(std::FILE* file, const float* left, const float* right, int frames) {
        if (frames > 0) {
            float** buffer = vorbis_analysis_buffer(&dsp_, frames);
            for (int i = 0; i < frames; ++i) {
                buffer[0][i] = left[i];
                buffer[1][i] = right[i];
            }
        }
        vorbis_analysis_wrote(&dsp_, frames);
        Drain(file);
    }

  private:
    // The encoder's blocks are drained into packets and the packets into complete pages. Anything
    // left over waits in the stream state until the next call.
    void Drain(std::FILE* file) {
        while (vorbis_analysis_blockout(&dsp_, &block_) == 1) {
            // The null packet argument lets the bitrate layer collect the analysed block, and
            // packets come out through vorbis_bitrate_flushpacket.
            vorbis_analysis(&block_, nullptr);
            vorbis_bitrate_addblock(&block_);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp_, &packet) != 0) {
                ogg_stream_packetin(&stream_, &packet);
                ogg_page page;
                while (ogg_stream_pageout(&stream_, &page) != 0) {
                    WritePage(file, page);
                }
            }
        }
    }

    // A short write of either the header or the body throws, which stops the encode.
    static void WritePage(std::FILE* file, const ogg_page& page) {
        if (std::fwrite(page.header, 1, page.header_len, file) !=
                static_cast<std::size_t>(page.header_len) ||
            std::fwrite(page.body, 1, page.body_len, file) !=
                static_cast<std::size_t>(page.body_len)) {
            throw std::runtime_error("writing failed");
        }
    }

    vorbis_info info_;
    vorbis_comment comment_;
    vorbis_dsp_state dsp_;
    vorbis_block block_;
    ogg_stream_state stream_;
};

}  // namespace

void WriteOggVorbis(const std::string& path, const StereoBuffer& samples, float quality) {
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file) {
        throw std::runtime_error("cannot create " + path);
    }
    Encoder encoder(quality);
    encoder.WriteHeaders(file.get());
    // The frame count must fit in an int, the type that libvorbis uses for frame counts.
    const auto total = static_cast<int>(samples.Frames());
    for (int at = 0; at < total; at += kChunkFrames) {
        const int frames = std::min(kChunkFrames, total - at);
        encoder.Feed(file.get(), samples.left.data() + at, samples.right.data() + at, frames);
    }
    // The end-of-stream call flushes the final packets, including the last page.
    encoder.Feed(file.get(), nullptr, nullptr, 0);
    // A failure to flush buffered data is reported here. Closing is left to the unique_ptr.
    if (std::fflush(file.get()) != 0) {
        throw std::runtime_error("writing " + path + " failed");
    }
}

}  // namespace gensounds
