// Tests of the music renderer before encoding: the score notation, exact loop periodicity and
// the join of the intro to the loop.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

#include "piece.h"
#include "piece_renderer.h"
#include "reverb.h"
#include "score.h"

namespace {

using gensounds::Instrument;
using gensounds::ParseScore;
using gensounds::Piece;
using gensounds::PieceRenderer;
using gensounds::Score;
using gensounds::StereoBuffer;

// --- Score notation ----------------------------------------------------------------------

TEST(ScoreNotation, NotesKeepTheLastLengthAndRestsAdvance) {
    // c4 sits at beat 0 with a default length of 1, and e4 sits at beat 1 with length 2. The bar
    // line takes no time. The rest covers beats 3 to 3.5, and g4 keeps the rest's length of 1/2,
    // so the score ends at 4.0.
    const Score score = ParseScore("c4 e4:2 | r:1/2 g4");
    ASSERT_EQ(score.notes.size(), 3u);
    EXPECT_EQ(score.notes[0].pitch, 60);
    EXPECT_DOUBLE_EQ(score.notes[0].beat, 0.0);
    EXPECT_EQ(score.notes[1].pitch, 64);
    EXPECT_DOUBLE_EQ(score.notes[1].beat, 1.0);
    EXPECT_EQ(score.notes[2].pitch, 67);
    EXPECT_DOUBLE_EQ(score.notes[2].beat, 3.5);
    EXPECT_DOUBLE_EQ(score.beats, 4.0);
}

TEST(ScoreNotation, AccidentalsAndOctaves) {
    // The pitch is (octave + 1) × 12 plus the note's semitone. For example, f#3 is 4 × 12 + 6 = 54
    // and c0 is 12.
    const Score score = ParseScore("f#3 bb2 b3 eb4 a4 c0");
    std::vector<int> pitches;
    for (const auto& note : score.notes) {
        pitches.push_back(note.pitch);
    }
    EXPECT_EQ(pitches, (std::vector<int>{54, 46, 59, 63, 69, 12}));
}

TEST(ScoreNotation, ChordsStartTogetherAndVelocityAndGateApply) {
    // v50 gives velocity 0.5. %50 halves how long d4 sounds to 0.5, yet the next beat still
    // advances by the written 1, so the score lasts 3 beats.
    const Score score = ParseScore("v50 %100 c4+e4+g4:2 %50 d4:1");
    ASSERT_EQ(score.notes.size(), 4u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(score.notes[i].beat, 0.0);
        EXPECT_DOUBLE_EQ(score.notes[i].length, 2.0);
        EXPECT_DOUBLE_EQ(score.notes[i].velocity, 0.5);
    }
    EXPECT_DOUBLE_EQ(score.notes[3].beat, 2.0);
    EXPECT_DOUBLE_EQ(score.notes[3].length, 0.5);
    EXPECT_DOUBLE_EQ(score.beats, 3.0);
}

TEST(ScoreNotation, GroupsRepeatAndNest) {
    // The inner group lasts 1 beat; adding d4 makes 2 beats, and ×3 gives 9 notes over 6 beats. e4
    // keeps length 1, giving 10 notes over 7 beats. Index 2 is the first d4, and index 3 is the
    // first c4 of the second repeat, at beat 2.
    const Score score = ParseScore("((c4:1/2)*2 d4:1)*3 e4");
    ASSERT_EQ(score.notes.size(), 10u);
    EXPECT_EQ(score.notes[2].pitch, 62);
    EXPECT_DOUBLE_EQ(score.notes[3].beat, 2.0);
    EXPECT_EQ(score.notes[9].pitch, 64);
    EXPECT_DOUBLE_EQ(score.beats, 7.0);
}

TEST(ScoreNotation, RejectsWhatItCannotRead) {
    const char* const bad[] = {"h4",   "c",      "c4:x", "c4:1/0", "c4:0", "r:-1", "( c4",
                               "c4 )", "(c4)*x", "c#",   "cb",     "v",    "%x",   "c44"};
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        EXPECT_THROW(ParseScore(text), std::runtime_error);
    }
}

// --- Rendering ---------------------------------------------------------------------------

Piece OnePartPiece(long loopStart, double introBeats, const std::string& intro,
                   const std::string& body, double reverb) {
    // At 120 bpm the four-beat body lasts 2 s, which is 88200 frames at 44100 Hz. The single harp
    // part uses the same reverb value as the piece.
    return Piece{.fileName = "test.ogg",
                 .loopStart = loopStart,
                 .introBeats = introBeats,
                 .bodyBeats = 4,
                 .bpm = 120,
                 .roomSize = 0.8,
                 .reverbLevel = reverb,
                 .loudness = 0.1,
                 .seed = 9,
                 .parts = {{Instrument::Harp, 0.8, 0.0, reverb, intro, body}}};
}

// Unlike the one in the generated-assets test, this has no guard, so callers must pass from < to.
double Rms(const std::vector<float>& channel, std::size_t from, std::size_t to) {
    double sum = 0.0;
    for (std::size_t i = from; i < to; ++i) {
        sum += static_cast<double>(channel[i]) * channel[i];
    }
    return std::sqrt(sum / static_cast<double>(to - from));
}

// A note on the last half beat rings on for three more beats. In a loop of four beats its tail
// is added onto the loop start, exactly as it sounds past beat four in a loop of eight.
TEST(LoopRendering, TailsPastTheLoopEndAreAddedOntoItsStart) {
    // a3 starts at beat 3.5 and %700 stretches its half beat to 3.5 beats, so it sounds until beat
    // 7. The eight-beat loop adds r:4 so that its note never wraps around.
    const Piece shortLoop = OnePartPiece(0, 0, "", "v90 %700 r:7/2 a3:1/2", 0.0);
    Piece longLoop = OnePartPiece(0, 0, "", "v90 %700 r:7/2 a3:1/2 r:4", 0.0);
    longLoop.bodyBeats = 8;
    const StereoBuffer wrapped = PieceRenderer(shortLoop).Render();
    const StereoBuffer straight = PieceRenderer(longLoop).Render();
    ASSERT_EQ(wrapped.Frames(), 88200u);
    ASSERT_EQ(straight.Frames(), 176400u);
    // Frames 88200 to 92610 are the first tenth of a second past beat four.
    EXPECT_GT(Rms(straight.left, 88200, 92610), 0.01) << "the tail does ring past beat four";
    double worst = 0.0;
    for (std::size_t i = 0; i < wrapped.Frames(); ++i) {
        // Each wrapped sample must equal the straight render at the same point plus the straight
        // render one four-beat loop later.
        worst = std::max(worst, std::abs(static_cast<double>(wrapped.left[i]) - straight.left[i] -
                                         straight.left[i + 88200]));
    }
    EXPECT_LT(worst, 1e-6);
}

// The room's response to a repeating signal: the sound of the end of the loop still rings at
// its start, exactly as in a long run of the same loop played over and over.
TEST(LoopRendering, TheRoomRingsFromTheEndOfTheLoopIntoItsStart) {
    StereoBuffer period(88200);
    // The period is silent apart from a 330 Hz sine in its last 4200 frames, on the left channel
    // only.
    for (std::size_t i = 84000; i < period.Frames(); ++i) {
        const double t = static_cast<double>(i - 84000) / 44100.0;
        period.left[i] = static_cast<float>(std::sin(2.0 * std::numbers::pi * 330.0 * t));
    }
    const StereoBuffer steady = gensounds::Reverb(0.8, 0.35).ProcessPeriodic(period);
    StereoBuffer repeated(period.Frames() * 8);
    for (std::size_t i = 0; i < repeated.Frames(); ++i) {
        repeated.left[i] = period.left[i % period.Frames()];
    }
    const StereoBuffer run = gensounds::Reverb(0.8, 0.35).ProcessOnce(repeated);
    // The last of the eight repetitions stands for the steady state that ProcessPeriodic must
    // match on both channels.
    const std::size_t last = run.Frames() - period.Frames();
    double worst = 0.0;
    for (std::size_t i = 0; i < period.Frames(); ++i) {
        worst = std::max(worst, std::abs(static_cast<double>(steady.left[i]) - run.left[last + i]));
        worst =
            std::max(worst, std::abs(static_cast<double>(steady.right[i]) - run.right[last + i]));
    }
    EXPECT_LT(worst, 1e-6);
    EXPECT_GT(Rms(steady.left, 0, 4410), 1e-3) << "the room still rings at the loop start";
}

TEST(LoopRendering, AWholeNumberOfBeatsFillsTheIntroExactly) {
    // The loop start of 44100 frames is exactly the two intro beats at 120 bpm, so the total is
    // 44100 + 88200.
    const Piece piece = OnePartPiece(44100, 2, "c4:2", "e4:4", 0.5);
    const StereoBuffer sound = PieceRenderer(piece).Render();
    EXPECT_EQ(sound.Frames(), 44100u + 88200u);
}

// The intro ends as the loop body ends, so that reaching the loop start the first time and
// jumping back to it later continue the same way.
TEST(LoopRendering, TheIntroEndsOnTheLastSampleOfTheLoop) {
    const Piece piece = OnePartPiece(44100, 2, "v90 c4:1 g4:1", "v90 %300 e4:1 g4 b4 e5", 1.0);
    const StereoBuffer sound = PieceRenderer(piece).Render();
    ASSERT_EQ(sound.Frames(), 132300u);
    // Frame 44099 is the last frame of the intro, and it must equal the last frame of the body.
    EXPECT_FLOAT_EQ(sound.left[44099], sound.left.back());
    EXPECT_FLOAT_EQ(sound.right[44099], sound.right.back());
    EXPECT_GT(Rms(sound.left, 0, 22050), 0.01) << "the intro has its own notes";
}

TEST(LoopRendering, APartOfTheWrongLengthIsRefused) {
    // The first body lasts 3 beats against bodyBeats 4, and the second intro lasts 1 beat against
    // introBeats 2; both must throw.
    EXPECT_THROW(PieceRenderer(OnePartPiece(0, 0, "", "c4:3", 0.0)).Render(), std::runtime_error);
    EXPECT_THROW(PieceRenderer(OnePartPiece(44100, 2, "c4:1", "c4:4", 0.0)).Render(),
                 std::runtime_error);
}

TEST(LoopRendering, NormalizeReachesTheLoudnessUnlessThePeakWouldPassTheCeiling) {
    StereoBuffer quiet(44100);
    for (std::size_t i = 0; i < quiet.Frames(); ++i) {
        // A sine with amplitude 0.01 has an RMS of about 0.00707.
        quiet.left[i] = quiet.right[i] = static_cast<float>(
            0.01 * std::sin(2.0 * std::numbers::pi * 440.0 * static_cast<double>(i) / 44100.0));
    }
    StereoBuffer loud = quiet;
    gensounds::Normalize(quiet, 0.1, 0.9);
    EXPECT_NEAR(Rms(quiet.left, 0, quiet.Frames()), 0.1, 1e-3);
    // An RMS of 1.0 would need a peak near 1.41, which is above the 0.9 ceiling, so the peak is
    // capped at 0.9 instead. Reaching an RMS of 0.1 needs a peak of only about 0.141, so the first
    // call reaches its loudness in full.
    gensounds::Normalize(loud, 1.0, 0.9);
    EXPECT_NEAR(*std::max_element(loud.left.begin(), loud.left.end()), 0.9, 1e-3);
}

}  // namespace
