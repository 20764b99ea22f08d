/*
 * Each test drives the kit's C-style calls (window settings, startup, message pump, clock, mouse,
 * wheel, random numbers, drawing, text, sounds, message boxes) and then reads back through fake()
 * what the fake backend recorded or answered. Settings calls made before StartupKit are only
 * stored, and startup hands them over together. Draws and sound calls are kept as ordered logs
 * that record the state in force at each call. Handles of images, fonts and sounds come from
 * separate ranges, and a refused call returns -1 and is left out of the logs.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "kit/kit.h"
#include "kit/win32.h"
#include "tests/support/fake_kit.h"
#include "tests/support/kit_printers.h"

namespace {

using kit::DrawKind;
using kit::FakeBackend;
using kit::SoundCall;
using kit::SoundCallKind;

// Adds nothing to FakeKitTest; the tests use its fake(), WriteFile and tempDir, and each test gets
// a fresh fake.
class FakeBackendTest : public FakeKitTest {};

TEST_F(FakeBackendTest, SettingsCallsReachStartup) {
    ChangeWindowMode(1);
    ConfigureScreenMode(800, 600, 32, 60);
    PlaceWindowAt(10, 20);
    SetWindowTitle("Quenmoor");
    AllowWindowResize(1, 1);
    ASSERT_EQ(StartupKit(), 0);

    // No call here sets scalePicture or logEnabled, so true and false are the values startup is
    // expected to hold for them by default.
    EXPECT_EQ(fake().settings(), (kit::ScreenSettings{.windowed = true,
                                                      .width = 800,
                                                      .height = 600,
                                                      .colourBits = 32,
                                                      .refreshRate = 60,
                                                      .x = 10,
                                                      .y = 20,
                                                      .logEnabled = false,
                                                      .title = "Quenmoor",
                                                      .resizable = true,
                                                      .scalePicture = true}));
    EXPECT_TRUE(fake().started());
    // Selecting the back buffer succeeds only on a started backend.
    EXPECT_EQ(SelectDrawTarget(kBackBuffer), 0);
}

// The previous test set a title and allowed resizing; neither carries over, because the fixture
// builds a new fake for every test.
TEST_F(FakeBackendTest, EachTestStartsWithDefaultSettings) {
    ASSERT_EQ(StartupKit(), 0);
    EXPECT_EQ(fake().settings().title, "");
    EXPECT_FALSE(fake().settings().logEnabled);
    EXPECT_FALSE(fake().settings().resizable);
}

TEST_F(FakeBackendTest, FailedStartupIsReported) {
    // With the failure switched on, StartupKit returns -1 and started() stays false.
    fake().FailStartup(true);
    EXPECT_EQ(StartupKit(), -1);
    EXPECT_FALSE(fake().started());
}

TEST_F(FakeBackendTest, ClosedWindowEndsThePump) {
    int frames = 0;
    // The callback runs inside each PumpWindowMessages call; closing the window on the third call
    // makes that call return -1.
    fake().OnPump([&] {
        if (++frames == 3) {
            fake().CloseWindow();
        }
    });
    int alive = 0;
    while (PumpWindowMessages() == 0) {
        ++alive;
    }
    // Three pumps, of which the first two returned 0: alive counts 2 while pumpCount is 3, and a
    // pump after the close still returns -1.
    EXPECT_EQ(alive, 2);
    EXPECT_EQ(fake().pumpCount(), 3);
    EXPECT_EQ(PumpWindowMessages(), -1);
}

// The fake clock moves only through Sleep and AdvanceClock: 1000 + 16 = 1016, + 4 = 1020, and
// Sleep(0) leaves it there, though sleeps() still records the zero.
TEST_F(FakeBackendTest, SleepAdvancesTheClock) {
    fake().SetClock(1000);
    Sleep(16);
    EXPECT_EQ(ReadMillisecondClock(0), 1016);
    fake().AdvanceClock(4);
    EXPECT_EQ(ReadMillisecondClock(0), 1020);
    Sleep(0);
    EXPECT_EQ(ReadMillisecondClock(0), 1020);
    EXPECT_EQ(fake().sleeps(), (std::vector<int>{16, 0}));
}

TEST_F(FakeBackendTest, MouseIsScripted) {
    fake().SetMousePosition(120, 340);
    fake().SetMouseButtons(kMouseLeft | kMouseRight);
    int x = 0;
    int y = 0;
    EXPECT_EQ(ReadMousePosition(&x, &y), 0);
    EXPECT_EQ(x, 120);
    EXPECT_EQ(y, 340);
    EXPECT_EQ(ReadMouseButtons(), kMouseLeft | kMouseRight);
    // Null out-pointers are accepted: nothing is written and the call still returns 0.
    EXPECT_EQ(ReadMousePosition(nullptr, nullptr), 0);
}

// Queued notches add up (1 + 2 = 3); an argument of 0 reports them and keeps them, while 1 reports
// them and clears them, so the next take gives 0.
TEST_F(FakeBackendTest, WheelNotchesAddUpUntilConsumed) {
    fake().QueueWheel(1);
    fake().QueueWheel(2);
    EXPECT_EQ(TakeWheelNotches(0), 3);
    EXPECT_EQ(TakeWheelNotches(1), 3);
    EXPECT_EQ(TakeWheelNotches(1), 0);
    fake().QueueWheel(-1);
    EXPECT_EQ(TakeWheelNotches(1), -1);
}

// RandomUpTo(n) draws from 0 to n inclusive, so 200 draws with seed 7 hit all five values;
// reseeding repeats the same sequence, and n of 0 or below gives 0.
TEST_F(FakeBackendTest, RandomCoversZeroToNAndRepeatsWithTheSeed) {
    std::set<int> seen;
    std::vector<int> first;
    fake().SeedRandom(7);
    for (int i = 0; i < 200; ++i) {
        const int value = RandomUpTo(4);
        ASSERT_GE(value, 0);
        ASSERT_LE(value, 4);
        seen.insert(value);
        first.push_back(value);
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3, 4}));

    fake().SeedRandom(7);
    std::vector<int> again;
    for (int i = 0; i < 200; ++i) {
        again.push_back(RandomUpTo(4));
    }
    EXPECT_EQ(again, first);
    EXPECT_EQ(RandomUpTo(0), 0);
    EXPECT_EQ(RandomUpTo(-3), 0);
}

TEST_F(FakeBackendTest, DrawsRecordTintAndBlendInForce) {
    // The fake loads only files that exist under the temporary folder, so the file is written
    // first.
    WriteFile("a.png");
    const int image = LoadImageFile("a.png", 0);
    ASSERT_GE(image, 0);

    // Tint and blend are copied into each DrawCall at the time of the call: the first draw keeps
    // 252 and alpha 128 even though both change before the next draws.
    ApplyDrawTint(252, 252, 252);
    ApplyBlendState(kBlendAlpha, 128);
    EXPECT_EQ(DrawImageAt(3, 4, image, 1), 0);
    ApplyDrawTint(255, 255, 255);
    ApplyBlendState(kBlendOpaque, 0);
    EXPECT_EQ(DrawImageStretched(1, 2, 30, 40, image, 0), 0);
    // The arguments are scale 0.5, angle 1.25 and the transparent flag; the last argument is
    // recorded as mirror.
    EXPECT_EQ(DrawImageRotoZoom(50, 60, 0.5, 1.25, image, 1, 1), 0);

    const std::vector<kit::DrawCall>& draws = fake().draws();
    ASSERT_EQ(draws.size(), 3u);
    EXPECT_EQ(draws[0].kind, DrawKind::Image);
    EXPECT_EQ(draws[0].x, 3);
    EXPECT_EQ(draws[0].y, 4);
    EXPECT_EQ(draws[0].handle, image);
    EXPECT_TRUE(draws[0].transparent);
    EXPECT_EQ(draws[0].tint, (kit::FakeTint{252, 252, 252}));
    EXPECT_EQ(draws[0].blend, (kit::FakeBlend{kBlendAlpha, 128}));

    EXPECT_EQ(draws[1].kind, DrawKind::Stretched);
    EXPECT_EQ(draws[1].x2, 30);
    EXPECT_EQ(draws[1].y2, 40);
    EXPECT_EQ(draws[1].tint, (kit::FakeTint{255, 255, 255}));
    EXPECT_EQ(draws[1].blend.mode, kBlendOpaque);

    EXPECT_EQ(draws[2].kind, DrawKind::RotoZoom);
    EXPECT_DOUBLE_EQ(draws[2].scale, 0.5);
    EXPECT_DOUBLE_EQ(draws[2].angle, 1.25);
    EXPECT_TRUE(draws[2].mirror);
}

TEST_F(FakeBackendTest, BlendStateReadsBackWhatWasApplied) {
    EXPECT_EQ(ApplyBlendState(kBlendAlpha, 77), 0);
    int mode = -1;
    int parameter = -1;
    EXPECT_EQ(ReadBlendState(&mode, &parameter), 0);
    EXPECT_EQ(mode, kBlendAlpha);
    EXPECT_EQ(parameter, 77);
    // Mode 9 is not a blend mode the fake knows, so the call returns -1 and the state applied
    // before (alpha, 77) stays in force.
    EXPECT_EQ(ApplyBlendState(9, 0), -1);
    EXPECT_EQ(fake().blend(), (kit::FakeBlend{kBlendAlpha, 77}));
}

// lastFrame() holds the draws made between the previous present and the latest one ("two",
// "three"), while draws() keeps every draw across presents until ClearDraws.
TEST_F(FakeBackendTest, LastFrameHoldsTheDrawsBeforeTheLastPresent) {
    const int font = CreateFontToHandle("", 18, -1, 2, -1, -1, 0, -1);
    DrawTextWithFont(0, 0, "one", 0, font, 0, 0);
    PresentBackBuffer();
    DrawTextWithFont(0, 0, "two", 0, font, 0, 0);
    DrawTextWithFont(0, 0, "three", 0, font, 0, 0);
    PresentBackBuffer();

    ASSERT_EQ(fake().lastFrame().size(), 2u);
    EXPECT_EQ(fake().lastFrame()[0].text, "two");
    EXPECT_EQ(fake().DrawnTexts(), (std::vector<std::string>{"one", "two", "three"}));
    EXPECT_EQ(fake().presentCount(), 2);

    fake().ClearDraws();
    EXPECT_TRUE(fake().draws().empty());
}

// An image handle of -1, 0, an unknown 12345 or a font handle, a font of -1 and null text are each
// refused with -1, and none of them reaches the draw log.
TEST_F(FakeBackendTest, DrawsWithBadHandlesDrawNothing) {
    const int font = CreateFontToHandle("", 18, -1, 2, -1, -1, 0, -1);
    EXPECT_EQ(DrawImageAt(0, 0, -1, 1), -1);
    EXPECT_EQ(DrawImageAt(0, 0, 0, 1), -1);
    EXPECT_EQ(DrawImageStretched(0, 0, 1, 1, 12345, 1), -1);
    EXPECT_EQ(DrawImageRotoZoom(0, 0, 1.0, 0.0, font, 1, 0), -1);
    EXPECT_EQ(DrawTextWithFont(0, 0, "x", 0, -1, 0, 0), -1);
    EXPECT_EQ(DrawTextWithFont(0, 0, nullptr, 0, font, 0, 0), -1);
    EXPECT_TRUE(fake().draws().empty());
}

TEST_F(FakeBackendTest, TextIsDrawnWithItsFontAndColour) {
    const int font = CreateFontToHandle("IPAex", 24, -1, 2, -1, -1, 0, -1);
    const std::uint32_t yellow = MakeColour(255, 255, 0);
    // The text is recorded as the bytes given (Shift-JIS here), with no conversion.
    EXPECT_EQ(DrawTextWithFont(10, 20, "\x93\xfa\x96\xda", yellow, font, 0, 0), 0);
    ASSERT_EQ(fake().draws().size(), 1u);
    const kit::DrawCall& call = fake().draws()[0];
    EXPECT_EQ(call.kind, DrawKind::Text);
    EXPECT_EQ(call.font, font);
    EXPECT_EQ(call.colour, yellow);
    EXPECT_EQ(call.text, "\x93\xfa\x96\xda");
    // font(handle) returns the font's record, holding the face and size it was created with.
    EXPECT_EQ(fake().font(font)->face, "IPAex");
    EXPECT_EQ(fake().font(font)->size, 24);
}

// The fixed rule: a one-byte character is half the font size wide (18 / 2 = 9), and a two-byte
// Shift-JIS character is the full size.
TEST_F(FakeBackendTest, TextWidthsFollowTheFixedRule) {
    const int font = CreateFontToHandle("", 18, -1, 2, -1, -1, 0, -1);
    struct Case {
        const char* text;
        int width;
    };
    const Case cases[] = {
        {"", 0},
        {"ab", 18},        // two one-byte characters, 9 each
        {"\x93\xfa", 18},  // one two-byte character
        {"a\x83\x5c"
         "b",
         36},           // the trail byte 0x5C belongs to its lead byte
        {"\xb1", 9},    // half-width katakana is one byte
        {"a\x81", 18},  // a lone lead byte at the end counts as one byte
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MeasureFormattedText(font, c.text), c.width) << c.text;
    }
    // The half is taken with integer division for each character: 13 / 2 = 6, and three characters
    // give 18, not 19.5 rounded.
    EXPECT_EQ(FakeBackend::TextWidth("abc", 13), 18);
    // An unknown font handle or null text gives -1 instead of a width.
    EXPECT_EQ(MeasureFormattedText(-1, "ab"), -1);
    EXPECT_EQ(MeasureFormattedText(font, nullptr), -1);
}

// The handle ranges are disjoint, so a handle of one kind is refused by the calls of another: a
// sound-playing query on an image and an image draw with a sound both give -1.
TEST_F(FakeBackendTest, HandleKindsDoNotOverlap) {
    WriteFile("a.png");
    WriteFile("a.ogg");
    const int image = LoadImageFile("a.png", 0);
    const int font = CreateFontToHandle("", 12, -1, 2, -1, -1, 0, -1);
    const int sound = LoadSoundFile("a.ogg", 3, -1);
    EXPECT_GT(image, 0);
    EXPECT_NE(image, font);
    EXPECT_NE(font, sound);
    EXPECT_EQ(IsSoundPlaying(image), -1);
    EXPECT_EQ(DrawImageAt(0, 0, sound, 1), -1);
}

TEST_F(FakeBackendTest, ImagesLoadFromExistingFilesOnly) {
    // SetDefaultImageSize gives each image loaded afterwards that size, until SetImageSize changes
    // a single image.
    WriteFile("data/graph/G001.jpg");
    fake().SetDefaultImageSize(800, 600);
    // The fake's working folder accepts backslashes, and later loads are resolved against it.
    ASSERT_TRUE(SetCurrentDirectoryA("data\\graph"));

    const int image = LoadImageFile("G001.jpg", 0);
    EXPECT_GT(image, 0);
    EXPECT_EQ(LoadImageFile("missing.png", 0), -1);

    // Every load attempt is logged, failed ones with handle -1, each with the path as given and
    // the full path it was resolved to.
    ASSERT_EQ(fake().imageLoads().size(), 2u);
    EXPECT_EQ(fake().imageLoads()[0].path, "G001.jpg");
    EXPECT_EQ(fake().imageLoads()[0].fullPath, (tempDir() / "data/graph/G001.jpg").string());
    EXPECT_EQ(fake().imageLoads()[1].handle, -1);
    EXPECT_EQ(fake().image(image)->width, 800);
    fake().SetImageSize(image, 32, 16);
    EXPECT_EQ(fake().image(image)->height, 16);
}

TEST_F(FakeBackendTest, SoundsRecordEveryCall) {
    WriteFile("data/sound/B001+518824.ogg");
    const int music = LoadSoundFile("data\\sound\\B001+518824.ogg", 3, -1);
    ASSERT_GT(music, 0);
    // The backslash path is stored with forward slashes.
    EXPECT_EQ(fake().sound(music)->path, "data/sound/B001+518824.ogg");

    EXPECT_EQ(SetSoundLoopStart(518824, music), 0);
    EXPECT_EQ(SetSoundLevel(0, music), 0);
    EXPECT_EQ(StartSound(music, kPlayLoop, 1), 0);
    EXPECT_EQ(IsSoundPlaying(music), 1);
    // kPlayLoop sets looping and kPlayBackground does not; FinishSound ends playback without
    // deleting the sound, and a deleted handle answers -1.
    EXPECT_TRUE(fake().sound(music)->looping);

    const int copy = CloneSound(music, 3);
    ASSERT_GT(copy, 0);
    EXPECT_EQ(fake().sound(copy)->cloneOf, music);
    EXPECT_EQ(IsSoundPlaying(copy), 0);
    EXPECT_EQ(StartSound(copy, kPlayBackground, 1), 0);
    EXPECT_FALSE(fake().sound(copy)->looping);
    fake().FinishSound(copy);
    EXPECT_EQ(IsSoundPlaying(copy), 0);
    EXPECT_EQ(DeleteKitHandle(copy, 0), 0);
    EXPECT_EQ(IsSoundPlaying(copy), -1);
    EXPECT_EQ(HaltSound(music), 0);

    // The third field is the call's value: 0 for a load, the loop-start sample, the level, 1 or 0
    // for a looping or background start, and the source handle of a clone. Playing queries and
    // FinishSound are not logged.
    const std::vector<SoundCall> expected = {
        {SoundCallKind::Load, music, 0},     {SoundCallKind::SetLoopStart, music, 518824},
        {SoundCallKind::SetLevel, music, 0}, {SoundCallKind::Start, music, 1},
        {SoundCallKind::Clone, copy, music}, {SoundCallKind::Start, copy, 0},
        {SoundCallKind::Delete, copy, 0},    {SoundCallKind::Halt, music, 0},
    };
    EXPECT_EQ(fake().soundCalls(), expected);
    // Only the copy was deleted, so the music is the one live sound.
    EXPECT_EQ(fake().LiveSoundCount(), 1);
}

TEST_F(FakeBackendTest, SoundLevelsAreKeptWithinRange) {
    WriteFile("a.ogg");
    const int sound = LoadSoundFile("a.ogg", 3, -1);
    // Levels are clamped to 0 to 255 (300 becomes 255, -4 becomes 0), while a negative loop start
    // is refused outright.
    SetSoundLevel(300, sound);
    EXPECT_EQ(fake().sound(sound)->level, 255);
    SetSoundLevel(-4, sound);
    EXPECT_EQ(fake().sound(sound)->level, 0);
    EXPECT_EQ(SetSoundLoopStart(-1, sound), -1);
}

TEST_F(FakeBackendTest, BadSoundHandlesAreRefused) {
    for (const int handle : {-1, 0, 99999}) {
        EXPECT_EQ(StartSound(handle, kPlayBackground, 1), -1);
        EXPECT_EQ(HaltSound(handle), -1);
        EXPECT_EQ(IsSoundPlaying(handle), -1);
        EXPECT_EQ(SetSoundLevel(10, handle), -1);
        EXPECT_EQ(SetSoundLoopStart(10, handle), -1);
        EXPECT_EQ(CloneSound(handle, 3), -1);
        EXPECT_EQ(DeleteKitHandle(handle, 0), -1);
    }
    WriteFile("a.ogg");
    const int sound = LoadSoundFile("a.ogg", 3, -1);
    EXPECT_EQ(DeleteKitHandle(sound, 0), 0);
    EXPECT_EQ(DeleteKitHandle(sound, 0), -1);
    EXPECT_EQ(CloneSound(sound, 3), -1);
    // Refused calls are not logged: only the load and the first delete appear, and a deleted
    // handle is refused both by a second delete and by a clone.
    EXPECT_EQ(fake().soundCalls().size(), 2u);
}

TEST_F(FakeBackendTest, MessageBoxesAreRecordedAndAnsweredInOrder) {
    // Queued answers are used once each, in order; with none left, MessageBoxA returns IDOK, and
    // null text or caption is recorded as an empty string.
    fake().QueueMessageBoxAnswer(7);
    EXPECT_EQ(MessageBoxA(nullptr, "first", "", MB_OK), 7);
    EXPECT_EQ(MessageBoxA(nullptr, "second", "title", MB_OK), IDOK);
    EXPECT_EQ(MessageBoxA(nullptr, nullptr, nullptr, MB_OK), IDOK);
    ASSERT_EQ(fake().messageBoxes().size(), 3u);
    EXPECT_EQ(fake().messageBoxes()[0].text, "first");
    EXPECT_EQ(fake().messageBoxes()[1].caption, "title");
    EXPECT_EQ(fake().messageBoxes()[2].text, "");
}

}  // namespace
