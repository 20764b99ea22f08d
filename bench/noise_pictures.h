// Pictures of seeded noise, which no encoder can squeeze: the most detail a file of their size can
// hold. Encoded by ImageMagick's convert (Debian package imagemagick), which also writes
// progressive JPEG files.
#pragma once

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

namespace bench {

// RGB pixels whose channels each take one of 16 levels at random: 12 bits a pixel, so a
// 4096 x 4096 picture is 25 MB as PNG.
inline std::string NoisePixels(unsigned seed, int side) {
    std::mt19937 random(seed);
    std::string pixels(static_cast<std::size_t>(side) * side * 3, '\0');
    for (char& channel : pixels) {
        constexpr unsigned kLevelStep = 17;
        channel = static_cast<char>((random() & 0xF) * kLevelStep);
    }
    return pixels;
}

// Hands the pixels to convert, whose arguments after them say what to write; false when it fails.
inline bool Convert(const std::string& pixels, int side, const std::string& output) {
    const std::string size = std::to_string(side) + "x" + std::to_string(side);
    const std::string command = "convert -size " + size + " -depth 8 rgb:- " + output;
    std::FILE* convert = popen(command.c_str(), "w");
    if (convert == nullptr) {
        return false;
    }
    const bool written = std::fwrite(pixels.data(), 1, pixels.size(), convert) == pixels.size();
    return pclose(convert) == 0 && written;
}

// Unfiltered, so that the file holds the noise as it is, and without the dates convert would
// stamp in it.
inline bool WriteNoisePng(const std::filesystem::path& path, unsigned seed, int side) {
    return Convert(NoisePixels(seed, side), side,
                   "-define png:compression-filter=0 -define png:exclude-chunk=date,time 'png24:" +
                       path.string() + "'");
}

// Progressive (libjpeg's own progression, 10 scans) at quality 100, where convert keeps the
// colour at full resolution.
inline bool WriteProgressiveNoiseJpeg(const std::filesystem::path& path, unsigned seed, int side) {
    return Convert(NoisePixels(seed, side), side,
                   "-interlace Plane -quality 100 '" + path.string() + "'");
}

}  // namespace bench
