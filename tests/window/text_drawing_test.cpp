/*
 * Tests of the kit's text path. Fonts come from CreateFontToHandle, are measured with
 * MeasureFormattedText and drawn with DrawTextWithFont into the backend window, whose picture is
 * read back and scanned pixel by pixel. TextTest checks widths, where drawn text lands, tint and
 * alpha, and the text renderer's cache and work counters. FontsTest registers files with
 * AddFontResourceExA and RemoveFontResourceExA, then checks which file a handle resolves to and
 * how changed, deleted, oversized, collected or non-font files are handled. Every test shares the
 * fixture's backend and its log, read through LogText, and many rely on the IPAex fonts at fixed
 * system paths.
 */
#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "bench/varied_text.h"
#include "kit/handle_ranges.h"
#include "kit/kit.h"
#include "kit/win32.h"
#include "tests/support/big_endian.h"
#include "tests/window/kit_window_test.h"
#include "tests/window/test_media.h"

namespace window_test {
namespace {

constexpr const char* kMinchoPath = "/usr/share/fonts/opentype/ipaexfont-mincho/ipaexm.ttf";
constexpr const char* kGothicPath = "/usr/share/fonts/opentype/ipaexfont-gothic/ipaexg.ttf";

using TextTest = KitWindowTest;

// Asks for a face with an empty name at the given size, with the same trailing arguments as every
// other CreateFontToHandle call here; it yields -1 when fontconfig offers no default face.
int DefaultFont(int size) {
    return CreateFontToHandle("", size, -1, 2, -1, -1, 0, -1);
}

// The box around everything but black, and how many pixels are not black.
struct Extent {
    // Starts beyond any picture coordinate so the first lit pixel sets left and top. Right and
    // bottom start at -1, so an all-black picture leaves left greater than right and litPixels at
    // 0.
    int left = 1 << 30;
    int right = -1;
    int top = 1 << 30;
    int bottom = -1;
    int litPixels = 0;
};

// Scans row by row; a pixel counts as lit when any of its low 24 bits is set, so the top byte
// never decides.
Extent LitExtent(const kit::sdl::Picture& picture) {
    Extent extent;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            // The row is widened to size_t before multiplying, so the index is computed in size_t
            // rather than int.
            if ((picture.pixels[static_cast<std::size_t>(y) * picture.width + x] & 0xFFFFFF) != 0) {
                extent.left = std::min(extent.left, x);
                extent.right = std::max(extent.right, x);
                extent.top = std::min(extent.top, y);
                extent.bottom = std::max(extent.bottom, y);
                ++extent.litPixels;
            }
        }
    }
    return extent;
}

// Each text appends characters to the one before, so each width must be strictly greater than the
// last.
TEST_F(TextTest, WidthGrowsWithTheText) {
    const int font = DefaultFont(18);
    ASSERT_GE(font, 0) << LogText();
    const char* texts[] = {"日", "日目", "日目です", "日目です。Quenmoor"};
    int previous = 0;
    for (const char* text : texts) {
        const int width = MeasureFormattedText(font, text);
        EXPECT_GT(width, previous) << text;
        previous = width;
    }
    // An empty string measures 0 rather than failing with -1.
    EXPECT_EQ(MeasureFormattedText(font, ""), 0);
    EXPECT_GT(MeasureFormattedText(DefaultFont(36), "日目"), MeasureFormattedText(font, "日目"));
}

// Handle 9999 was never created, and a size of 0 is refused at creation, so each call returns -1.
TEST_F(TextTest, BadFontHandleFails) {
    EXPECT_EQ(MeasureFormattedText(9999, "日目"), -1);
    EXPECT_EQ(DrawTextWithFont(0, 0, "日目", MakeColour(255, 255, 255), 9999, 0, 0), -1);
    EXPECT_EQ(CreateFontToHandle("", 0, -1, 2, -1, -1, 0, -1), -1);
}

// Byte sequences that do not form valid characters must still measure wider than 0 and draw with
// status 0.
TEST_F(TextTest, BytesThatAreNoShiftJisStillMeasure) {
    const int font = DefaultFont(18);
    // The literal is split after the escape because "\xFFB" would read the B as a further hex
    // digit.
    for (const char* text : {"\x81",
                             "A\xFF"
                             "B",
                             "\x82\xA0\x80"}) {
        EXPECT_GT(MeasureFormattedText(font, text), 0) << text;
        EXPECT_EQ(DrawTextWithFont(0, 0, text, MakeColour(255, 255, 255), font, 0, 0), 0);
    }
}

// Drawn at (100, 200): every lit pixel must fall within the measured width, the last lit column
// must pass three quarters of it, and the bottom may reach at most 200 + 24 * 3 / 2 = 236.
TEST_F(TextTest, ShiftJisTextDrawsWithinItsMeasuredWidth) {
    const int font = DefaultFont(24);
    const char* text = "事件を解決する";
    const int width = MeasureFormattedText(font, text);
    ASSERT_GT(width, 100);

    ASSERT_EQ(DrawTextWithFont(100, 200, text, MakeColour(255, 255, 255), font, 0, 0), 0);
    // LitExtent counts every non-black pixel in the window, so the bounds hold only if nothing
    // else has been drawn.
    const Extent drawn = LitExtent(backend().window().ReadPicture());
    EXPECT_GT(drawn.litPixels, 200);
    EXPECT_GE(drawn.left, 100);
    EXPECT_LE(drawn.right, 100 + width - 1);
    EXPECT_GT(drawn.right, 100 + width * 3 / 4) << "the text fills its width";
    EXPECT_GE(drawn.top, 200);
    EXPECT_LE(drawn.bottom, 200 + 24 * 3 / 2);
    EXPECT_EQ(MeasureFormattedText(font, text), width) << "drawing changes no width";
}

// The tint scales green by 128/255 and the blend halves everything: red 200 * 128/255 ≈ 100, green
// 255 * 128/255 * 128/255 ≈ 64, blue stays 0.
TEST_F(TextTest, ColourTintAndAlphaApplyToText) {
    const int font = DefaultFont(32);
    const std::string text = "■■";
    ApplyDrawTint(255, 128, 255);
    ApplyBlendState(kBlendAlpha, 128);
    ASSERT_EQ(DrawTextWithFont(10, 10, text.c_str(), MakeColour(200, 255, 0), font, 0, 0), 0);
    const Extent drawn = LitExtent(backend().window().ReadPicture());
    ASSERT_GT(drawn.litPixels, 100);
    const int middleY = (drawn.top + drawn.bottom) / 2;
    // Inside the square: 200 * 255/255 * alpha, 255 * 128/255 * alpha, 0.
    const Rgb pixel = PixelAt(drawn.left + 3, middleY);
    EXPECT_NEAR(pixel.r, 100, 3);
    EXPECT_NEAR(pixel.g, 64, 3);
    EXPECT_EQ(pixel.b, 0);
}

// Five frames each measure and draw the same three texts at one font; only three runs may be
// cached, one per distinct text, however often each is measured or drawn.
TEST_F(TextTest, SameTextsEveryFrameAreMeasuredAndDrawnFromTheCache) {
    const int font = DefaultFont(18);
    const char* texts[] = {"推理", "明日まで休む", "新規資料"};
    for (int frame = 0; frame < 5; ++frame) {
        for (const char* text : texts) {
            MeasureFormattedText(font, text);
            DrawTextWithFont(0, 0, text, MakeColour(255, 255, 255), font, 0, 0);
        }
    }
    EXPECT_EQ(backend().text().cachedRuns(), 3u);
}

// Lays the text out as a description box does every frame: each character tried on the end of
// its row by measuring the longer prefix, a row ending where the next character would overflow
// or at a line feed; then every row drawn.
void DrawLikeADescriptionBox(int font, const std::string& text, int left, int top) {
    // Rows are 360 pixels wide and drawn 23 pixels apart.
    constexpr int kWrapWidth = 360;
    std::vector<std::string> rows(1);
    for (std::size_t at = 0; at < text.size();) {
        // Any byte at or above 0x80 is taken as the first of a two-byte character.
        const std::size_t length = static_cast<unsigned char>(text[at]) >= 0x80 ? 2 : 1;
        const std::string character = text.substr(at, length);
        at += length;
        if (character == "\n") {
            rows.emplace_back();
            continue;
        }
        const std::string longer = rows.back() + character;
        // Measuring the whole row plus one character makes a long text cost one measurement per
        // character each frame. For example, if a row measures 350 and adding the next character
        // gives 365, that character opens a new row.
        if (MeasureFormattedText(font, longer.c_str()) > kWrapWidth) {
            rows.push_back(character);
        } else {
            rows.back() = longer;
        }
    }
    for (std::size_t row = 0; row < rows.size(); ++row) {
        DrawTextWithFont(left, top + 23 * static_cast<int>(row), rows[row].c_str(),
                         MakeColour(255, 255, 255), font, 0, 0);
    }
}

// Two different varied texts are laid out as two description boxes side by side, and the identical
// second frame must add neither measurements nor renders.
TEST_F(TextTest, SecondFrameOfTwoLongDescriptionsMeasuresAndRendersNothing) {
    const int font = DefaultFont(18);
    const std::string first = bench::VariedText(2048, 1);
    const std::string second = bench::VariedText(2048, 2);
    const auto frame = [&] {
        DrawLikeADescriptionBox(font, first, 20, 20);
        DrawLikeADescriptionBox(font, second, 420, 20);
    };
    // Counters are compared as differences because the fixture may already have done text work
    // before the frame.
    const kit::sdl::TextRenderer::Work before = backend().text().work();
    frame();
    const kit::sdl::TextRenderer::Work firstFrame = backend().text().work();
    // The first frame must measure more distinct texts than kDrawnTexts; the second frame adding
    // none shows the measurement cache holds more entries than the drawn-run cache.
    ASSERT_GT(firstFrame.measurements - before.measurements, kit::sdl::TextRenderer::kDrawnTexts)
        << "more measurements than drawn runs are kept";
    ASSERT_GT(firstFrame.renders, before.renders);

    frame();
    EXPECT_EQ(backend().text().work().measurements, firstFrame.measurements);
    EXPECT_EQ(backend().text().work().renders, firstFrame.renders);
}

// Measuring four times kDrawnTexts fresh numeric strings must not evict the three runs drawn
// before, so drawing them again adds no render.
TEST_F(TextTest, MeasuringManyTextsKeepsTheDrawnOnes) {
    const int font = DefaultFont(18);
    const char* drawn[] = {"推理", "明日まで休む", "新規資料"};
    for (const char* text : drawn) {
        ASSERT_EQ(DrawTextWithFont(0, 0, text, MakeColour(255, 255, 255), font, 0, 0), 0);
    }
    const std::uint64_t renders = backend().text().work().renders;
    for (std::size_t i = 0; i < 4 * kit::sdl::TextRenderer::kDrawnTexts; ++i) {
        ASSERT_GT(MeasureFormattedText(font, std::to_string(i).c_str()), 0);
    }
    for (const char* text : drawn) {
        ASSERT_EQ(DrawTextWithFont(0, 0, text, MakeColour(255, 255, 255), font, 0, 0), 0);
    }
    EXPECT_EQ(backend().text().work().renders, renders);
}

using FontsTest = KitWindowTest;

// Turns the handle into its slot index through kFontHandles and asks the text renderer for the
// file; with no file it returns an empty string, so a path comparison fails instead of
// dereferencing null.
std::string FontPathOf(kit::sdl::SdlBackend& backend, int font) {
    const kit::sdl::FontFile* file = backend.text().FileOf(kit::kFontHandles.IndexOf(font));
    return file == nullptr ? "" : file->path;
}

std::string DefaultFacePath(kit::sdl::SdlBackend& backend) {
    return FontPathOf(backend, DefaultFont(18));
}

// Once the file is registered, the Japanese family name, the English one and an all-lowercase
// spelling all resolve to it.
TEST_F(FontsTest, RegisteredFontIsFoundByAnyOfItsFamilyNames) {
    ASSERT_GT(AddFontResourceExA(kMinchoPath, FR_PRIVATE, nullptr), 0);
    for (const char* face : {"IPAex明朝", "IPAexMincho", "ipaexmincho"}) {
        const int font = CreateFontToHandle(face, 18, -1, 2, -1, -1, 0, -1);
        ASSERT_GE(font, 0) << face;
        EXPECT_EQ(FontPathOf(backend(), font), kMinchoPath) << face;
        EXPECT_GT(MeasureFormattedText(font, "明朝"), 0) << face;
    }
}

// Before registration the Mincho name resolves to the default face. An unknown name still gives a
// valid handle on that face, and the log records the unknown name.
TEST_F(FontsTest, UnknownOrUnregisteredFaceFallsBackToTheDefault) {
    const std::string fallback = DefaultFacePath(backend());
    ASSERT_FALSE(fallback.empty()) << "fontconfig finds a default face";
    EXPECT_NE(fallback, kMinchoPath);

    const int unregistered = CreateFontToHandle("IPAex明朝", 18, -1, 2, -1, -1, 0, -1);
    EXPECT_EQ(FontPathOf(backend(), unregistered), fallback) << "not registered yet";

    ASSERT_GT(AddFontResourceExA(kMinchoPath, FR_PRIVATE, nullptr), 0);
    const int unknown = CreateFontToHandle("No Such Face", 18, -1, 2, -1, -1, 0, -1);
    ASSERT_GE(unknown, 0);
    EXPECT_EQ(FontPathOf(backend(), unknown), fallback);
    EXPECT_NE(LogText().find("No Such Face"), std::string::npos) << LogText();
}

TEST_F(FontsTest, RemovedFontIsNoLongerFound) {
    ASSERT_GT(AddFontResourceExA(kMinchoPath, FR_PRIVATE, nullptr), 0);
    const int before = CreateFontToHandle("IPAex明朝", 18, -1, 2, -1, -1, 0, -1);
    // The first removal reports 1 and a repeat reports 0. A handle made before removal still
    // measures, while one made after resolves elsewhere.
    EXPECT_EQ(RemoveFontResourceExA(kMinchoPath, FR_PRIVATE, nullptr), 1);
    EXPECT_EQ(RemoveFontResourceExA(kMinchoPath, FR_PRIVATE, nullptr), 0);

    const int after = CreateFontToHandle("IPAex明朝", 18, -1, 2, -1, -1, 0, -1);
    EXPECT_NE(FontPathOf(backend(), after), kMinchoPath);
    EXPECT_GT(MeasureFormattedText(before, "明朝"), 0) << "a font made earlier keeps working";
}

// The path uses backslashes and is relative to the folder at registration. Opening after the
// change of folder shows the path is resolved at registration, and the stored path uses forward
// slashes.
TEST_F(FontsTest, RelativePathRegisteredBeforeAChangeOfFolderStillOpens) {
    std::filesystem::create_directories("data/font");
    std::filesystem::copy_file(kMinchoPath, "data/font/ipaexm.ttf");
    ASSERT_GT(AddFontResourceExA("data\\font\\ipaexm.ttf", FR_PRIVATE, nullptr), 0);
    std::filesystem::current_path("data");

    const int font = CreateFontToHandle("IPAex明朝", 18, -1, 2, -1, -1, 0, -1);
    ASSERT_GE(font, 0);
    EXPECT_NE(FontPathOf(backend(), font).find("data/font/ipaexm.ttf"), std::string::npos);
    EXPECT_GT(MeasureFormattedText(font, "明朝"), 0);
    // The folder is restored before removal because the same relative string is used to
    // unregister.
    std::filesystem::current_path("..");
    EXPECT_EQ(RemoveFontResourceExA("data\\font\\ipaexm.ttf", FR_PRIVATE, nullptr), 1);
}

// Two full-width glyphs measure exactly two ems, e.g. 2 * 18 = 36 at size 18.
TEST_F(FontsTest, EverySizeOfAFaceMeasuresAsItsOwnSize) {
    ASSERT_GT(AddFontResourceExA(kMinchoPath, FR_PRIVATE, nullptr), 0);
    int previousWidth = 0;
    for (const int size : {12, 14, 18, 24, 32, 64}) {
        const int font = CreateFontToHandle("IPAex明朝", size, -1, 2, -1, -1, 0, -1);
        ASSERT_GE(font, 0) << size;
        const int width = MeasureFormattedText(font, "明朝");
        EXPECT_EQ(width, 2 * size) << "a full-width glyph is one em wide";
        EXPECT_GT(width, previousWidth);
        previousWidth = width;
    }
}

// The copy is deleted right after registration, before any handle exists, so both sizes must draw
// from bytes read when it was registered. Size 24 is first opened only after size 18 has been
// used, and it must measure 48.
TEST_F(FontsTest, EverySizeOfAFaceDrawsFromTheBytesReadAtRegistration) {
    std::filesystem::copy_file(kMinchoPath, "gone.ttf");
    ASSERT_GT(AddFontResourceExA("gone.ttf", FR_PRIVATE, nullptr), 0);
    std::filesystem::remove("gone.ttf");
    const int used = CreateFontToHandle("IPAex明朝", 18, -1, 2, -1, -1, 0, -1);
    const int unused = CreateFontToHandle("IPAex明朝", 24, -1, 2, -1, -1, 0, -1);
    ASSERT_GE(used, 0);
    ASSERT_GE(unused, 0);
    ASSERT_EQ(MeasureFormattedText(used, "明朝"), 36);

    EXPECT_EQ(MeasureFormattedText(unused, "明朝"), 48) << "opened after another size's first use";
    EXPECT_EQ(DrawTextWithFont(0, 0, "明朝", MakeColour(255, 255, 255), unused, 0, 0), 0);
    EXPECT_GT(LitExtent(backend().window().ReadPicture()).litPixels, 100);
    EXPECT_EQ(MeasureFormattedText(used, "日目"), 36);
    EXPECT_EQ(LogText().find("cannot be opened"), std::string::npos) << LogText();
}

// The sizes the file-change rows draw at: one in use before the change, one first opened after.
constexpr int kSizeInUse = 18;
constexpr int kSizeOpenedLater = 32;

// A row of Latin letters and digits, then every character of the varied prose in rows of the
// given length.
std::vector<std::string> ChangeRows(std::size_t charactersPerRow) {
    // Rows are cut when their byte length reaches twice the character count; at size 18, 760 / 18
    // = 42 characters, or 84 bytes.
    std::vector<std::string> rows{"Quenmoor 1234"};
    std::string row;
    for (const std::string& character : bench::VariedCharacters()) {
        row += character;
        if (row.size() == 2 * charactersPerRow) {
            rows.push_back(std::move(row));
            row.clear();
        }
    }
    if (!row.empty()) {
        rows.push_back(row);
    }
    return rows;
}

// The rows drawn at both sizes, each filling the picture's width, one under another; the picture
// they make.
kit::sdl::Picture DrawChangeTexts(kit::sdl::SdlBackend& backend, int inUse, int openedLater) {
    // Clearing first makes each returned picture depend only on these rows, so pictures from
    // separate calls can be compared pixel for pixel.
    EXPECT_EQ(ClearDrawTarget(nullptr), 0);
    int y = 0;
    for (const auto& [font, size] :
         {std::pair{inUse, kSizeInUse}, std::pair{openedLater, kSizeOpenedLater}}) {
        for (const std::string& row : ChangeRows(760 / size)) {
            EXPECT_EQ(DrawTextWithFont(0, y, row.c_str(), MakeColour(255, 255, 255), font, 0, 0),
                      0);
            y += size + 2;
        }
    }
    return backend.window().ReadPicture();
}

// Returns -1 when the pictures differ in size, so that case cannot pass as an equal count;
// otherwise it returns the number of differing pixels, with 0 meaning identical.
int PixelsApart(const kit::sdl::Picture& a, const kit::sdl::Picture& b) {
    if (a.pixels.size() != b.pixels.size()) {
        return -1;
    }
    int apart = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i) {
        apart += a.pixels[i] != b.pixels[i] ? 1 : 0;
    }
    return apart;
}

// Another program cuts the font's file or writes another font over it in place while the game
// draws in it: texts drawn afterwards, at a size in use and at one first opened afterwards, are
// the very pictures the unchanged file gives.
TEST_F(FontsTest, TextDrawnAfterTheFontFileChangesIsAsTheUnchangedFileDrawsIt) {
    // The reference picture is drawn from the untouched system file, which is then unregistered so
    // each case resolves the name to its own copy.
    ASSERT_GT(AddFontResourceExA(kMinchoPath, FR_PRIVATE, nullptr), 0);
    const kit::sdl::Picture unchanged = DrawChangeTexts(
        backend(), CreateFontToHandle("IPAex明朝", kSizeInUse, -1, 2, -1, -1, 0, -1),
        CreateFontToHandle("IPAex明朝", kSizeOpenedLater, -1, 2, -1, -1, 0, -1));
    ASSERT_GT(LitExtent(unchanged).litPixels, 2000);
    ASSERT_EQ(RemoveFontResourceExA(kMinchoPath, FR_PRIVATE, nullptr), 1);

    // Three changes: cut to zero bytes, cut to half, or overwritten from the start with the
    // smaller Gothic file, which leaves the Mincho's tail behind it. Opening with in and out
    // together writes into the existing file without truncating it.
    const std::uintmax_t whole = std::filesystem::file_size(kMinchoPath);
    const std::string gothic = ReadBytes(kGothicPath);
    ASSERT_LT(gothic.size(), whole);
    const struct {
        const char* path;
        std::function<void(const char*)> change;
    } cases[] = {
        {"nothing.ttf", [](const char* path) { std::filesystem::resize_file(path, 0); }},
        {"half.ttf", [whole](const char* path) { std::filesystem::resize_file(path, whole / 2); }},
        {"gothic.ttf",
         [&gothic](const char* path) {
             std::fstream(path, std::ios::in | std::ios::out | std::ios::binary)
                 .write(gothic.data(), static_cast<std::streamsize>(gothic.size()));
         }},
    };
    for (const auto& row : cases) {
        std::filesystem::copy_file(kMinchoPath, row.path);
        // The 18 size is drawn once before the change so it is in use; the 32 size is only created
        // and is first drawn after the change.
        ASSERT_EQ(AddFontResourceExA(row.path, FR_PRIVATE, nullptr), 1) << row.path;
        const int used = CreateFontToHandle("IPAex明朝", kSizeInUse, -1, 2, -1, -1, 0, -1);
        const int later = CreateFontToHandle("IPAex明朝", kSizeOpenedLater, -1, 2, -1, -1, 0, -1);
        ASSERT_EQ(DrawTextWithFont(0, 0, "文字", MakeColour(255, 255, 255), used, 0, 0), 0);
        row.change(row.path);

        EXPECT_EQ(PixelsApart(DrawChangeTexts(backend(), used, later), unchanged), 0) << row.path;
        EXPECT_EQ(MeasureFormattedText(used, "文字"), 36) << row.path;
        EXPECT_EQ(RemoveFontResourceExA(row.path, FR_PRIVATE, nullptr), 1);
    }
    // No log line may mention "font" at all, so none of the three changes may be noticed when
    // drawing.
    EXPECT_EQ(LogText().find("font"), std::string::npos) << LogText();
}

// Another program rewrites the font's file over and over (as a copy over it does: emptied, then
// written) while the game registers it.
TEST_F(FontsTest, RegisteringAFileBeingRewrittenNeverFaults) {
    // A second thread rewrites the file in a loop while this thread registers it 200 times. Each
    // attempt must report 0 or 1 faces, never fault or report anything else.
    const std::string font = ReadBytes(kMinchoPath);
    WriteBytes("moving.ttf", font);
    std::atomic<bool> done{false};
    std::thread rewriter([&] {
        while (!done) {
            WriteBytes("moving.ttf", font);
        }
    });
    for (int attempt = 0; attempt < 200; ++attempt) {
        const int faces = AddFontResourceExA("moving.ttf", FR_PRIVATE, nullptr);
        EXPECT_TRUE(faces == 0 || faces == 1) << faces;
    }
    // The atomic flag ends the loop; after the join the file is whole and must register its one
    // face.
    done = true;
    rewriter.join();
    EXPECT_EQ(AddFontResourceExA("moving.ttf", FR_PRIVATE, nullptr), 1) << "whole again";
    EXPECT_EQ(PumpWindowMessages(), 0);
}

TEST_F(FontsTest, SizeTheFaceCannotTakeFailsOnceAndTheOthersGoOn) {
    ASSERT_GT(AddFontResourceExA(kMinchoPath, FR_PRIVATE, nullptr), 0);
    const int used = CreateFontToHandle("IPAex明朝", 18, -1, 2, -1, -1, 0, -1);
    // 1 << 20 is 1,048,576 pixels. Creation still succeeds because a further size of an opened
    // face is opened only on first use; then measuring and drawing fail with -1.
    const int huge = CreateFontToHandle("IPAex明朝", 1 << 20, -1, 2, -1, -1, 0, -1);
    ASSERT_GE(used, 0);
    ASSERT_GE(huge, 0) << "a further size of an opened face opens when first used";

    EXPECT_EQ(MeasureFormattedText(huge, "明朝"), -1);
    EXPECT_EQ(DrawTextWithFont(0, 0, "明朝", MakeColour(255, 255, 255), huge, 0, 0), -1);
    EXPECT_GT(MeasureFormattedText(used, "日目"), 0) << "a font already in use keeps working";
    const std::string log = LogText();
    const auto first = log.find("cannot be opened");
    ASSERT_NE(first, std::string::npos) << log;
    // Searching again from one past the first match finds any second report, so two failed uses
    // must log the failure only once.
    EXPECT_EQ(log.find("cannot be opened", first + 1), std::string::npos) << "tried once: " << log;
    EXPECT_EQ(PresentBackBuffer(), 0);
}

TEST_F(FontsTest, WithoutAnyFontTextFailsAndTheKitGoesOn) {
    // A fontconfig configuration with no entries is selected through FONTCONFIG_FILE just for the
    // one font creation, then unset again.
    std::ofstream("empty.conf") << "<?xml version=\"1.0\"?><fontconfig></fontconfig>";
    setenv("FONTCONFIG_FILE", (std::filesystem::current_path() / "empty.conf").c_str(), 1);
    const int font = DefaultFont(18);
    unsetenv("FONTCONFIG_FILE");

    // Text calls on handle -1 fail, while message pumping and presenting still report 0.
    EXPECT_EQ(font, -1);
    EXPECT_EQ(MeasureFormattedText(font, "日目"), -1);
    EXPECT_EQ(DrawTextWithFont(0, 0, "日目", MakeColour(255, 255, 255), font, 0, 0), -1);
    EXPECT_NE(LogText().find("no default font face"), std::string::npos) << LogText();
    EXPECT_EQ(PumpWindowMessages(), 0);
    EXPECT_EQ(PresentBackBuffer(), 0);
}

// A font collection whose header lists `faces` faces, every one of them the Mincho (its tables
// moved behind the header).
void WriteCollectionOfMincho(const std::string& path, std::uint32_t faces) {
    using test_support::GetBigEndian32;
    using test_support::PutBigEndian32;
    // Once the collection header sits in front of the font, each table offset, counted from the
    // start of the file, must grow by the header size; for 3 faces the header is 12 + 4 * 3 = 24
    // bytes.
    std::string font = ReadBytes(kMinchoPath);
    // At most 200,000 faces, so the header's size fits the format's 32-bit offsets.
    const auto header = static_cast<std::uint32_t>(12 + 4 * static_cast<std::size_t>(faces));
    // Bytes 4 and 5 of an OpenType font hold its table count, big-endian.
    const std::size_t tables =
        static_cast<unsigned char>(font[4]) << 8 | static_cast<unsigned char>(font[5]);
    for (std::size_t table = 0; table < tables; ++table) {
        // Table records are 16 bytes each and start at byte 12; each one's offset field lies 8
        // bytes in, so table 0's offset sits at byte 20.
        const std::size_t offsetAt = 12 + 16 * table + 8;
        PutBigEndian32(font, offsetAt, GetBigEndian32(font, offsetAt) + header);
    }
    std::string collection(header, '\0');
    collection.replace(0, 4, "ttcf");
    PutBigEndian32(collection, 4, 0x00010000);
    PutBigEndian32(collection, 8, faces);
    // Every face entry points just past the header, at the one embedded font, so all faces are the
    // same Mincho.
    for (std::uint32_t face = 0; face < faces; ++face) {
        PutBigEndian32(collection, 12 + 4 * static_cast<std::size_t>(face), header);
    }
    WriteBytes(path, collection + font);
}

// Listing 3 faces or exactly the maximum registers them all; listing 200,000 registers only the
// maximum. The expected log line reads the first 128 and skips 200000 − 128 = 199872.
TEST_F(FontsTest, CollectionIsReadUpToTheMostFacesAFileMayHold) {
    constexpr int kMost = kit::sdl::FontCatalog::kMostFacesPerFile;
    const struct {
        std::uint32_t listed;
        int registered;
    } cases[] = {{3, 3}, {kMost, kMost}, {200000, kMost}};
    for (const auto& collection : cases) {
        const std::string path = "listed" + std::to_string(collection.listed) + ".ttc";
        WriteCollectionOfMincho(path, collection.listed);
        EXPECT_EQ(AddFontResourceExA(path.c_str(), FR_PRIVATE, nullptr), collection.registered)
            << collection.listed;
        const int font = CreateFontToHandle("IPAex明朝", 18, -1, 2, -1, -1, 0, -1);
        // Every face shares the Mincho name, so the handle resolves to the collection file, and
        // one removal per file reports 1.
        EXPECT_NE(FontPathOf(backend(), font).find(path), std::string::npos);
        EXPECT_EQ(MeasureFormattedText(font, "明朝"), 36);
        EXPECT_EQ(RemoveFontResourceExA(path.c_str(), FR_PRIVATE, nullptr), 1);
        std::filesystem::remove(path);
    }
    const std::string log = LogText();
    EXPECT_NE(log.find("lists 200000 faces; the first 128 are read and the other 199872 skipped"),
              std::string::npos)
        << log;
    // Listing exactly the maximum must log no skipping note.
    EXPECT_EQ(log.find("lists " + std::to_string(kMost) + " faces"), std::string::npos) << log;
}

// A text file, a path that does not exist and a named pipe each register 0 faces. Opening a FIFO
// for reading normally blocks until a writer appears, so the pipe must be refused without waiting,
// and the log must name it.
TEST_F(FontsTest, FilesThatAreNoFontsAreRefused) {
    std::ofstream("fake.ttf") << "not a font";
    ASSERT_EQ(mkfifo("pipe.ttf", 0600), 0);
    EXPECT_EQ(AddFontResourceExA("fake.ttf", FR_PRIVATE, nullptr), 0);
    EXPECT_EQ(AddFontResourceExA("missing.ttf", FR_PRIVATE, nullptr), 0);
    EXPECT_EQ(AddFontResourceExA("pipe.ttf", FR_PRIVATE, nullptr), 0) << "refused, not waited on";
    EXPECT_NE(LogText().find("pipe.ttf cannot be registered: cannot be opened"), std::string::npos)
        << LogText();
}

}  // namespace
}  // namespace window_test
