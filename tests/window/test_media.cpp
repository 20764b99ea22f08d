/*
 * Writes the images, Vorbis files and raw bytes that the window tests load. Images are painted
 * pixel by pixel from a PixelRule into an SDL surface and saved through SDL_image. Sounds are
 * encoded with libvorbis into an Ogg stream: the headers go first, on pages of their own. The
 * audio is then fed in chunks, and each block the encoder finishes is turned into packets and
 * pages as soon as it is ready. Tone supplies the interleaved sine samples WriteOgg takes, and
 * ReadBytes returns an empty string for a file it cannot open.
 */
#include "tests/window/test_media.h"

#include <SDL_image.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <numbers>
#include <stdexcept>

namespace window_test {
namespace {

SDL_Surface* Paint(int width, int height, const PixelRule& rule) {
    // RGBA32 fixes the byte order of each 32-bit pixel, and SDL_MapRGBA packs the rule's colour
    // into that order.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        throw std::runtime_error(SDL_GetError());
    }
    for (int y = 0; y < height; ++y) {
        // Rows are pitch bytes apart, which can exceed width * 4, so each row's address is taken
        // from pitch.
        auto* row =
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < width; ++x) {
            const SDL_Color c = rule(x, y);
            row[x] = SDL_MapRGBA(surface->format, c.r, c.g, c.b, c.a);
        }
    }
    return surface;
}

// Writes every page the stream has ready (or, flushing, every page it holds).
void WritePages(ogg_stream_state& stream, std::FILE* file, bool flush) {
    ogg_page page;
    // pageout hands back only full pages; flush also forces out a partly filled one, so nothing
    // stays buffered.
    while ((flush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page)) != 0) {
        std::fwrite(page.header, 1, static_cast<std::size_t>(page.header_len), file);
        std::fwrite(page.body, 1, static_cast<std::size_t>(page.body_len), file);
    }
}

void DrainBlocks(vorbis_dsp_state& dsp, vorbis_block& block, ogg_stream_state& stream,
                 std::FILE* file) {
    // Each block the encoder has ready is analysed and passed through bitrate management, which
    // may release zero or more packets; each packet goes into the stream, and any page it
    // completes is written at once.
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
        vorbis_analysis(&block, nullptr);
        vorbis_bitrate_addblock(&block);
        ogg_packet packet;
        while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
            ogg_stream_packetin(&stream, &packet);
            WritePages(stream, file, false);
        }
    }
}

}  // namespace

void WritePng(const std::string& path, int width, int height, const PixelRule& rule) {
    SDL_Surface* surface = Paint(width, height, rule);
    const int status = IMG_SavePNG(surface, path.c_str());
    SDL_FreeSurface(surface);
    if (status != 0) {
        throw std::runtime_error(IMG_GetError());
    }
}

void WriteJpeg(const std::string& path, int width, int height, const PixelRule& rule) {
    SDL_Surface* surface = Paint(width, height, rule);
    const int status = IMG_SaveJPG(surface, path.c_str(), 95);
    SDL_FreeSurface(surface);
    if (status != 0) {
        throw std::runtime_error(IMG_GetError());
    }
}

PixelRule Plain(SDL_Color colour) {
    return [colour](int, int) { return colour; };
}

void WriteOgg(const std::string& path, int rate, int channels, const std::vector<float>& samples) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        throw std::runtime_error("cannot write " + path);
    }
    vorbis_info info;
    vorbis_info_init(&info);
    vorbis_encode_init_vbr(&info, channels, rate, 0.5f);
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);

    ogg_packet header;
    ogg_packet commentHeader;
    ogg_packet codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    // Flushing right after the three headers ends their page, so the audio begins on a page of its
    // own.
    WritePages(stream, file, true);

    const int frames = static_cast<int>(samples.size()) / channels;
    // Feeds 1024 frames at a time and the last chunk takes what is left: 22050 frames give 21 full
    // chunks and one of 546.
    constexpr int kChunk = 1024;
    for (int done = 0; done < frames; done += kChunk) {
        const int count = std::min(kChunk, frames - done);
        float** buffer = vorbis_analysis_buffer(&dsp, count);
        for (int i = 0; i < count; ++i) {
            for (int channel = 0; channel < channels; ++channel) {
                // De-interleaves: sample (done + i) * channels + channel goes to position i in
                // that channel's plane.
                buffer[channel][i] =
                    samples[static_cast<std::size_t>((done + i) * channels + channel)];
            }
        }
        vorbis_analysis_wrote(&dsp, count);
        DrainBlocks(dsp, block, stream, file);
    }
    // Writing 0 frames marks the end of input, so the encoder releases its last blocks and the
    // final page is flushed.
    vorbis_analysis_wrote(&dsp, 0);
    DrainBlocks(dsp, block, stream, file);
    WritePages(stream, file, true);

    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    std::fclose(file);
}

std::vector<float> Tone(int frames, int channels, int rate, double frequency, double amplitude) {
    std::vector<float> samples(static_cast<std::size_t>(frames) * channels);
    for (int frame = 0; frame < frames; ++frame) {
        // The phase is 2π · frequency · frame / rate; every channel gets the same value, so a
        // stereo tone has equal channels.
        const double value = amplitude * std::sin(2 * std::numbers::pi * frequency * frame / rate);
        for (int channel = 0; channel < channels; ++channel) {
            samples[static_cast<std::size_t>(frame * channels + channel)] =
                static_cast<float>(value);
        }
    }
    return samples;
}

void WriteBytes(const std::string& path, const std::string& bytes) {
    // The temporary stream is flushed and closed at the end of the statement.
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string ReadBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    // A file that cannot be opened reads as an empty string.
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

}  // namespace window_test
