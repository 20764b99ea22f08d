// Images and sounds made inside the tests, so no sample file is needed.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace window_test {

using PixelRule = std::function<SDL_Color(int x, int y)>;

// Writes an RGBA PNG (or a JPEG) whose pixel (x, y) is rule(x, y).
void WritePng(const std::string& path, int width, int height, const PixelRule& rule);
void WriteJpeg(const std::string& path, int width, int height, const PixelRule& rule);
// One colour all over.
PixelRule Plain(SDL_Color colour);

// Writes an Ogg Vorbis file of interleaved samples from -1 to 1.
void WriteOgg(const std::string& path, int rate, int channels, const std::vector<float>& samples);
// A sine tone, the same in every channel.
std::vector<float> Tone(int frames, int channels, int rate, double frequency, double amplitude);

// Writes bytes to a file.
void WriteBytes(const std::string& path, const std::string& bytes);
std::string ReadBytes(const std::string& path);

}  // namespace window_test
