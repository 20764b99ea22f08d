// The scans of a JPEG are counted as a decoder meets them, so that a file of too many is refused
// before libjpeg walks its blocks once for each: segments are skipped by their length, a scan's
// data up to the next marker that is neither stuffing nor a restart, and nothing is read past the
// bytes given, however they end.
#include "kit/sdl/jpeg_scans.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/jpeg_bytes.h"
#include "tests/support/jpeg_writer.h"

namespace {

using kit::sdl::CountJpegScans;
using kit::sdl::kMaxJpegScans;
using test_support::JpegOptions;

constexpr std::size_t kCountAll = std::numeric_limits<std::size_t>::max();

// Pixels that do not compress, so that the data holds bytes 0xFF (stuffed) in plenty.
std::string NoiseJpeg(const JpegOptions& options) {
    std::mt19937 random(7);
    return test_support::WriteJpeg(
        options, [&random](int, int, int) { return static_cast<std::uint8_t>(random() & 0xFF); });
}

bool Holds(const std::string& bytes, std::string_view part) {
    return bytes.find(part) != std::string::npos;
}

// The count over a copy of exactly the bytes given, so that a read past them is a fault the
// address sanitizer sees.
std::size_t CountInOwnBuffer(std::string_view bytes, std::size_t stopAfter) {
    const auto copy = std::make_unique<char[]>(bytes.size());
    std::copy(bytes.begin(), bytes.end(), copy.get());
    return CountJpegScans(std::string_view(copy.get(), bytes.size()), stopAfter);
}

// Noise of the given size and kind; the rest as libjpeg sets it by default.
JpegOptions Options(int width, int height, bool progressive) {
    JpegOptions options;
    options.width = width;
    options.height = height;
    options.progressive = progressive;
    return options;
}

struct WrittenCase {
    const char* name;
    bool progressive;
    int components;
    int restartRows;
    std::string comment;
    std::size_t scans;
};

// libjpeg's own progression sends colour in 10 scans and grey in 6.
TEST(CountJpegScansTest, CountsTheScansLibjpegWrites) {
    const std::vector<WrittenCase> cases = {
        {"baseline colour", false, 3, 0, "", 1},
        {"baseline grey", false, 1, 0, "", 1},
        {"progressive colour", true, 3, 0, "", 10},
        {"progressive grey", true, 1, 0, "", 6},
        {"baseline, restarts", false, 3, 1, "", 1},
        {"progressive, restarts", true, 3, 1, "", 10},
        // Skipped by its length, though it holds what looks like the start of a scan.
        {"comment", false, 3, 0, std::string("\xFF\xDA\x00\x08\xFF\xDA", 6), 1},
    };
    for (const WrittenCase& written : cases) {
        JpegOptions options = Options(64, 64, written.progressive);
        options.components = written.components;
        options.quality = 100;
        options.restartRows = written.restartRows;
        options.comment = written.comment;
        const std::string jpeg = NoiseJpeg(options);
        EXPECT_EQ(CountJpegScans(jpeg, kCountAll), written.scans) << written.name;
        EXPECT_TRUE(Holds(jpeg, std::string_view("\xFF\x00", 2))) << written.name;
        if (written.restartRows > 0) {
            EXPECT_TRUE(Holds(jpeg, "\xFF\xD1")) << written.name;
        }
    }
}

TEST(CountJpegScansTest, StopsOnceOneMoreThanAskedIsSeen) {
    const std::string jpeg = NoiseJpeg(Options(64, 64, true));
    EXPECT_EQ(CountJpegScans(jpeg, 0), 1U);
    EXPECT_EQ(CountJpegScans(jpeg, 3), 4U);
    EXPECT_EQ(CountJpegScans(jpeg, 9), 10U);
    EXPECT_EQ(CountJpegScans(jpeg, 10), 10U);
}

// A file libjpeg decodes whole, slowly: each empty scan walks every block of its component.
TEST(CountJpegScansTest, CountsTwentyThousandEmptyScansNoFurtherThanAsked) {
    const std::string jpeg =
        test_support::EmptyScansAppended(NoiseJpeg(Options(16, 16, true)), 20000);
    EXPECT_EQ(CountJpegScans(jpeg, kMaxJpegScans), kMaxJpegScans + 1);
    EXPECT_EQ(CountJpegScans(jpeg, kCountAll), 20010U);

    SDL_RWops* file = SDL_RWFromConstMem(jpeg.data(), static_cast<int>(jpeg.size()));
    SDL_Surface* decoded = IMG_LoadJPG_RW(file);
    SDL_RWclose(file);
    EXPECT_NE(decoded, nullptr) << IMG_GetError();
    SDL_FreeSurface(decoded);
}

struct MadeCase {
    const char* name;
    std::string bytes;
    std::size_t scans;
};

std::string Bytes(std::string_view text) {
    return std::string(text);
}

// Markers set down by hand: SOI, then scans of one component, their data, and what follows.
TEST(CountJpegScansTest, ReadsScanDataUpToTheNextRealMarker) {
    const std::string soi("\xFF\xD8", 2);
    const std::string sos("\xFF\xDA\x00\x08\x01\x01\x00\x00\x3F\x00", 10);
    const std::string eoi("\xFF\xD9", 2);
    const std::vector<MadeCase> cases = {
        {"stuffed", soi + sos + Bytes({"\x12\xFF\x00\xDA\x00\x08\xFF\x00\xFF\x00", 10}) + eoi, 1},
        {"restarts", soi + sos + Bytes({"\x12\xFF\xD0\x34\xFF\xD7\x56", 7}) + sos + eoi, 2},
        {"fill before a marker", soi + sos + Bytes({"\x55\xFF\xFF\xFF", 4}) + sos + eoi, 2},
        {"fill before stuffing", soi + sos + Bytes({"\x55\xFF\xFF\x00\xDA", 5}) + eoi, 1},
        {"nothing after the end", soi + sos + eoi + sos + sos, 1},
        {"no end", soi + sos + Bytes({"\x01\x02", 2}) + sos, 2},
        {"bytes between segments", soi + Bytes({"junk", 4}) + sos + eoi, 1},
        {"restart between segments", soi + Bytes({"\xFF\xD3", 2}) + sos + eoi, 1},
        {"length below its own", soi + Bytes({"\xFF\xE0\x00\x01", 4}) + sos + eoi, 0},
        {"length past the end", soi + Bytes({"\xFF\xE0\xFF\xFF", 4}) + sos + eoi, 0},
        {"scan header cut short", soi + sos.substr(0, 7), 0},
        {"no start of image", sos + sos + eoi, 0},
        {"empty", "", 0},
    };
    for (const MadeCase& made : cases) {
        EXPECT_EQ(CountInOwnBuffer(made.bytes, kCountAll), made.scans) << made.name;
    }
}

// Cut at every length, a file counts no more than what it holds: never more than the whole, and
// never more for less.
TEST(CountJpegScansTest, CountsWhatATruncatedFileHolds) {
    JpegOptions options = Options(24, 16, true);
    options.quality = 100;
    options.restartRows = 1;
    const std::string jpeg = NoiseJpeg(options);
    std::size_t before = 0;
    for (std::size_t length = 0; length <= jpeg.size(); ++length) {
        const std::size_t scans =
            CountInOwnBuffer(std::string_view(jpeg).substr(0, length), kCountAll);
        ASSERT_GE(scans, before) << "cut at " << length;
        before = scans;
    }
    EXPECT_EQ(before, 10U);
    EXPECT_EQ(CountInOwnBuffer(std::string_view(jpeg).substr(0, jpeg.size() - 2), kCountAll), 10U);
}

// Each counted scan stands at a start-of-scan marker of its own.
TEST(CountJpegScansTest, CountsNoMoreInRandomBytesThanTheyHoldStartOfScanMarkers) {
    for (unsigned seed = 1; seed <= 200; ++seed) {
        std::mt19937 random(seed);
        std::string bytes(4096, '\0');
        for (char& byte : bytes) {
            // Weighted towards marker bytes, so that segments and scans turn up.
            const unsigned value = random() & 0x1FF;
            byte = static_cast<char>(value > 0x17F ? 0xFF : value > 0x13F ? 0xDA : value & 0xFF);
        }
        EXPECT_EQ(CountInOwnBuffer(bytes, kCountAll), 0U) << "seed " << seed;
        bytes.replace(0, 2, "\xFF\xD8");
        std::size_t markers = 0;
        for (std::size_t at = bytes.find("\xFF\xDA"); at != std::string::npos;
             at = bytes.find("\xFF\xDA", at + 1)) {
            ++markers;
        }
        EXPECT_LE(CountInOwnBuffer(bytes, kCountAll), markers) << "seed " << seed;
    }
}

}  // namespace
