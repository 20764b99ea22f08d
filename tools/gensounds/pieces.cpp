/*
 * Defines the seven music pieces as data. Each function fills a Piece with its asset file, loop
 * start, section lengths in beats, tempo, room and loudness settings, a seed, and a list of parts
 * whose intro and body are score strings. Several pieces build their accompaniment by joining
 * short arpeggio strings in harmonic order. Each part's non-empty score must add up to exactly
 * introBeats or bodyBeats, rests included, or the renderer rejects it. Pieces with bpm 0 take
 * their tempo only from loopStart divided by introBeats.
 */
#include "pieces.h"

#include <string>

#include "engine/asset_files.h"

namespace gensounds {
namespace {

using I = Instrument;

// Each part below reads: instrument, gain, pan (-1 left to 1 right), reverb send, the notes of
// the intro, the notes of the loop. Bars are marked with "|" for the reader only.

// Opening story: mist over the moor at night. D minor waltz, harp, flute and soft strings.
Piece OpeningStory() {
    // bpm sets the tempo only when the loop start is 0, and then the file is the 48-beat loop
    // alone: sixteen bars of three. The harp's %300 gate makes each eighth ring for 1.5 beats,
    // overlapping later notes, and the ring of the last bar wraps onto the first.
    Piece piece{.fileName = asset_files::kMusicB004,
                .loopStart = asset_files::LoopStartOf(asset_files::kMusicB004),
                .introBeats = 0,
                .bodyBeats = 48,
                .bpm = 84,
                .roomSize = 0.88,
                .reverbLevel = 2.2,
                .loudness = 0.11,
                .seed = 4,
                .parts = {}};
    // Every line sums to 48 beats. The pad's chords run 6+6+6+3+3+3+3+3+3+6+6, and the bell's
    // notes and rests run 3+21+3+9+3+9.
    piece.parts = {
        {I::Harp, 0.55, -0.35, 0.45, "",
         R"(v55 %300 d3:1/2 a3 d4 f4 a4 f4 | d3 a3 f4 a4 d5 a4 | bb2 f3 bb3 d4 f4 d4 |
            bb2 f3 d4 f4 bb4 f4 | g2 d3 g3 bb3 d4 bb3 | g2 d3 bb3 d4 g4 d4 |
            a2 e3 a3 d4 e4 d4 | a2 e3 a3 c#4 e4 c#4 | d3 a3 d4 f4 a4 f4 |
            c3 a3 d4 f4 a4 f4 | bb2 f3 bb3 d4 f4 d4 | g2 d3 g3 bb3 d4 bb3 |
            eb3 bb3 eb4 g4 bb4 g4 | eb3 bb3 g4 bb4 eb5 bb4 | a2 e3 g3 c#4 e4 g4 |
            a2 e3 g3 a3 c#4 e4)"},
        {I::Pad, 0.22, 0.25, 0.6, "",
         R"(v45 %100 d3+a3+f4:6 | d3+bb3+f4:6 | d3+bb3+g4:6 | e3+a3+d4:3 | e3+a3+c#4:3 |
            d3+a3+f4:3 | c3+a3+f4:3 | d3+bb3+f4:3 | d3+bb3+g4:3 | eb3+bb3+g4:6 |
            e3+g3+c#4:6)"},
        {I::Strings, 0.3, 0.0, 0.5, "",
         R"(v40 %98 d2:6 | bb1:6 | g1:6 | a1:6 | d2:3 | c2:3 | bb1:3 | g1:3 | eb2:6 | a1:6)"},
        {I::Flute, 0.26, 0.15, 0.55, "",
         R"(v70 %95 a4:2 d5:1 | f5:3/2 e5:1/2 d5:1 | d5:2 c5:1 | bb4:3 | g4:2 bb4:1 |
            d5:3/2 c5:1/2 bb4:1 | a4:2 d5:1 | c#5:3 | a4:2 d5:1 | f5:3/2 g5:1/2 a5:1 |
            bb5:2 a5:1 | g5:3/2 f5:1/2 d5:1 | eb5:2 g5:1 | f5:3/2 eb5:1/2 bb4:1 |
            c#5:2 e5:1 | a4:2 r:1)"},
        {I::Bell, 0.22, 0.3, 0.7, "", R"(v40 %100 d6:3 r:21 a5:3 r:9 g5:3 r:9)"},
    };
    return piece;
}

// The investigation begins: a determined A minor theme over a driving string ostinato.
Piece FirstInvestigation() {
    // With bpm 0, the 24 intro beats are fitted into the loop-start frames, and the 64-beat body
    // plays at the same beat length.
    Piece piece{.fileName = asset_files::kMusicB001,
                .loopStart = asset_files::LoopStartOf(asset_files::kMusicB001),
                .introBeats = 24,
                .bodyBeats = 64,
                .bpm = 0,
                .roomSize = 0.7,
                .reverbLevel = 1.4,
                .loudness = 0.13,
                .seed = 1,
                .parts = {}};
    // Each arpeggio is eight eighth notes, 4 beats. Only am carries a length; the others inherit
    // the 1/2 step it sets. A fragment placed first without am would fall back to the default
    // one-beat step.
    const char* am = "a2:1/2 e3 a3 e3 c4 e3 a3 e3 ";
    const char* f = "f2 c3 f3 c3 a3 c3 f3 c3 ";
    const char* dm = "d3 a3 d4 a3 f4 a3 d4 a3 ";
    const char* e = "e2 b2 e3 b2 g#3 b2 e3 b2 ";
    const char* g = "g2 d3 g3 d3 b3 d3 g3 d3 ";
    const char* c = "c3 g3 c4 g3 e4 g3 c4 g3 ";
    // Six fragments make the 24 intro beats, and the body's sixteen make 64.
    const std::string introOstinato = std::string("v60 %70 ") + am + am + f + f + dm + e;
    const std::string bodyOstinato = std::string("v62 %70 ") + am + am + f + f + dm + dm + e + e +
                                     am + am + f + g + c + dm + e + e;
    // The intros build toward the loop: brass chords step up from v45 to v90, and the snare rests
    // 20 beats before four beats of ever louder sixteenths. The shaker enters after 16 beats. A
    // group such as (c2:1 r:1 c2:1 r:1)*16 repeats its contents: 4 beats, 16 times.
    piece.parts = {
        {I::Pizzicato, 0.5, -0.3, 0.3, introOstinato, bodyOstinato},
        {I::Bass, 0.55, 0.0, 0.1,
         R"(v70 %90 a1:2 e2:2 | a1:2 e2:2 | f1:2 c2:2 | f1:2 c2:2 | d2:2 a1:2 | e1:2 b1:2)",
         R"(v75 %90 a1:2 e2:2 | a1:2 e2:2 | f1:2 c2:2 | f1:2 c2:2 | d2:2 a1:2 | d2:2 a1:2 |
            e1:2 b1:2 | e1:2 b1:2 | a1:2 e2:2 | a1:2 e2:2 | f1:2 c2:2 | g1:2 d2:2 |
            c2:2 g1:2 | d2:2 a1:2 | e1:2 b1:2 | e1:2 b1:2)"},
        {I::Strings, 0.2, 0.3, 0.5,
         R"(v45 %100 a3+c4+e4:8 | a3+c4+f4:8 | a3+d4+f4:4 | g#3+b3+e4:4)",
         R"(v42 %100 a3+c4+e4:8 | a3+c4+f4:8 | a3+d4+f4:8 | g#3+b3+e4:8 | a3+c4+e4:8 |
            a3+c4+f4:4 | g3+b3+d4:4 | g3+c4+e4:4 | a3+d4+f4:4 | g#3+b3+e4:8)"},
        {I::Brass, 0.32, 0.1, 0.45,
         R"(r:8 | v45 %95 f4+a4+c5:8 | v70 d4+f4+a4:4 | v90 e4+g#4+b4:4)",
         R"(v85 %92 a4:3/2 b4:1/2 c5:1 e5:1 | d5:3/2 c5:1/2 b4:2 | a4:3/2 g4:1/2 f4:1 a4:1 |
            c5:4 | d5:3/2 e5:1/2 f5:1 d5:1 | f5:2 a5:2 | g#5:3/2 f5:1/2 e5:1 d5:1 |
            e5:3 r:1 | e5:3/2 d5:1/2 c5:1 b4:1 | c5:3/2 d5:1/2 e5:2 |
            f5:3/2 e5:1/2 d5:1 c5:1 | d5:3/2 c5:1/2 b4:1 g4:1 | e5:3/2 d5:1/2 c5:1 e5:1 |
            f5:2 a5:2 | e5:1 f5:1 g#5:2 | e5:3 r:1)"},
        {I::Kick, 0.55, 0.0, 0.05, R"(v70 (c2:4)*4 (c2:1 r:1 c2:1 r:1)*2)",
         R"(v70 (c2:1 r:1 c2:1 r:1)*16)"},
        {I::Snare, 0.6, 0.1, 0.25,
         R"(r:20 v25 (c4:1/4)*4 v40 (c4:1/4)*4 v55 (c4:1/4)*4 v70 (c4:1/4)*4)",
         R"(v35 (r:1 c4:1 r:1 c4:1)*16)"},
        {I::Shaker, 0.5, 0.35, 0.1, R"(r:16 v30 (c6:1/2)*16)", R"(v28 (c6:1/2)*128)"},
        {I::Timpani, 0.5, -0.1, 0.35,
         R"(v70 a2:4 r:4 f2:4 r:4 d2:4 v60 e2:1/2 e2 v70 e2 e2 v80 e2 e2 v90 e2 e2)",
         R"(v75 a2:4 r:12 d2:4 r:4 e2:2 e2:2 r:4 a2:4 r:12 c2:4 d2:4 e2:2 e2:1 e2:1 r:4)"},
    };
    return piece;
}

// Investigation: thinking music for long stretches. Light jazz in D dorian.
Piece Investigation() {
    // There is no intro, so bpm 112 applies only when the loop start is 0. The body is sixteen
    // 4-beat bars.
    Piece piece{.fileName = asset_files::kMusicB003,
                .loopStart = asset_files::LoopStartOf(asset_files::kMusicB003),
                .introBeats = 0,
                .bodyBeats = 64,
                .bpm = 112,
                .roomSize = 0.6,
                .reverbLevel = 1.2,
                .loudness = 0.11,
                .seed = 3,
                .parts = {}};
    // Each bar of the electric piano's off-beat chords sums to 0.5+1+0.5+1+1 = 4 beats. In the
    // shaker group the velocity tokens are reread on every repeat, so its eighths alternate v26
    // and v16 across all 64 beats.
    piece.parts = {
        {I::EPiano, 0.34, -0.25, 0.35, "",
         R"(v55 %80 r:1/2 f3+a3+c4+e4:1 f3+a3+c4+e4:1/2 r:1 f3+a3+c4+e4:1 |
            r:1/2 f3+b3+e4:1 f3+b3+e4:1/2 r:1 f3+b3+e4:1 |
            r:1/2 f3+a3+c4+e4:1 f3+a3+c4+e4:1/2 r:1 f3+a3+c4+e4:1 |
            r:1/2 f3+b3+e4:1 f3+b3+e4:1/2 r:1 f3+b3+e4:1 |
            r:1/2 f3+a3+d4:1 f3+a3+d4:1/2 r:1 f3+a3+d4:1 |
            r:1/2 e3+g3+c4:1 e3+g3+c4:1/2 r:1 e3+g3+c4:1 |
            r:1/2 f3+bb3+d4:1 f3+bb3+d4:1/2 r:1 f3+bb3+d4:1 |
            r:1/2 e3+g3+d4:1 r:1/2 e3+g3+c#4:1 e3+g3+c#4:1 |
            r:1/2 f3+a3+c4+e4:1 f3+a3+c4+e4:1/2 r:1 f3+a3+c4+e4:1 |
            r:1/2 f3+b3+e4:1 f3+b3+e4:1/2 r:1 f3+b3+e4:1 |
            r:1/2 f3+a3+c4+e4:1 f3+a3+c4+e4:1/2 r:1 f3+a3+c4+e4:1 |
            r:1/2 f3+b3+e4:1 f3+b3+e4:1/2 r:1 f3+b3+e4:1 |
            r:1/2 f3+a3+d4:1 f3+a3+d4:1/2 r:1 f3+a3+d4:1 |
            r:1/2 e3+g3+a3+c4:1 e3+g3+a3+c4:1/2 r:1 e3+g3+a3+c4:1 |
            r:1/2 f3+bb3+d4:1 f3+bb3+d4:1/2 r:1 f3+bb3+d4:1 |
            r:1/2 e3+g3+d4:1 r:1/2 e3+g3+c#4:1 e3+g3+c#4:1)"},
        {I::Bass, 0.6, 0.05, 0.1, "",
         R"(v70 %85 d2:1 f2 a2 c3 | g1 b1 d2 e2 | f2 e2 d2 a1 | g1 b1 d2 c#2 |
            bb1 d2 f2 a2 | a1 c2 e2 g2 | g2 f2 d2 bb1 | a1 d2 a1 c#2 |
            d2 a1 d2 f2 | g2 d2 b1 d2 | d2 f2 a2 f2 | g1 b1 d2 c#2 |
            bb1 d2 f2 bb2 | c2 e2 g2 a2 | g2 f2 d2 bb1 | a1 e2 a1 c#2)"},
        {I::Mallet, 0.55, 0.25, 0.45, "",
         R"(v65 %95 r:1 a4:1/2 c5:1/2 e5:1 d5:1 | r:1/2 e5:1/2 d5:1/2 b4:1/2 g4:2 |
            r:1 f4:1/2 a4:1/2 c5:1 e5:1 | d5:2 r:2 |
            r:1 d5:1/2 f5:1/2 a5:1 f5:1 | e5:2 r:1 c5:1 |
            d5:3/2 bb4:1/2 g4:1 f4:1 | a4:2 g4:1 e4:1 |
            f4:1/2 a4:1/2 c5:1/2 e5:1/2 d5:2 | r:1 b4:1/2 d5:1/2 e5:1 f5:1 |
            e5:3/2 d5:1/2 c5:1 a4:1 | b4:2 r:2 |
            r:1/2 a4:1/2 bb4:1/2 d5:1/2 f5:1 a5:1 | g5:3/2 e5:1/2 c5:1 a4:1 |
            bb4:3/2 a4:1/2 g4:1 f4:1 | e4:1 a4:1 c#5:1 r:1)"},
        {I::Pad, 0.14, 0.0, 0.5, "",
         R"(v35 %100 d3+a3+e4:4 | g2+f3+b3:4 | d3+a3+e4:4 | g2+f3+b3:4 | bb2+f3+a3:4 |
            a2+e3+g3:4 | g2+d3+f3:4 | a2+d3+g3:2 a2+e3+g3:2 | d3+a3+e4:4 | g2+f3+b3:4 |
            d3+a3+e4:4 | g2+f3+b3:4 | bb2+f3+a3:4 | c3+g3+a3:4 | g2+d3+f3:4 |
            a2+d3+g3:2 a2+e3+g3:2)"},
        {I::Shaker, 0.4, 0.4, 0.1, "", R"((v26 c6:1/2 v16 c6:1/2)*64)"},
        {I::Kick, 0.4, 0.0, 0.05, "", R"(v45 (c2:3/2 c2:1/2 r:2)*16)"},
        {I::WoodBlock, 0.5, -0.4, 0.2, "", R"(v35 (r:1 e5:1 r:1 e5:1)*16)"},
    };
    return piece;
}

// Ending: a warm waltz in F major that lets the case go.
Piece Ending() {
    // Because bpm is 0, the 3-beat intro, one bar of the waltz, sets the tempo at loopStart / 3
    // samples per beat.
    Piece piece{.fileName = asset_files::kMusicB005,
                .loopStart = asset_files::LoopStartOf(asset_files::kMusicB005),
                .introBeats = 3,
                .bodyBeats = 48,
                .bpm = 0,
                .roomSize = 0.85,
                .reverbLevel = 2.0,
                .loudness = 0.11,
                .seed = 5,
                .parts = {}};
    // The intro holds one bar over C in harp, pad and strings. The flute and bell have empty
    // intros and enter with the loop. The bell's 21-beat rests place its two notes 24 beats apart
    // in the 48-beat body.
    piece.parts = {
        {I::Harp, 0.5, -0.3, 0.45, R"(v55 %250 c2:1/2 g2 e3 bb3 c4 bb3)",
         R"(v55 %250 f2:1/2 c3 a3 c4 f4 c4 | e2 c3 g3 c4 e4 c4 | d2 a2 f3 a3 d4 a3 |
            c2 a2 e3 a3 c4 a3 | bb1 f2 d3 f3 bb3 f3 | a1 f2 c3 f3 a3 f3 |
            g2 d3 f3 bb3 d4 bb3 | c2 g2 e3 bb3 c4 bb3 | f2 c3 a3 c4 f4 c4 |
            eb2 c3 a3 c4 eb4 c4 | d2 bb2 f3 bb3 d4 bb3 | db2 bb2 f3 bb3 db4 bb3 |
            c2 a2 f3 a3 c4 a3 | d2 a2 f3 c4 d4 c4 | g2 d3 f3 bb3 d4 bb3 |
            c2 g2 e3 bb3 c4 bb3)"},
        {I::Pad, 0.2, 0.25, 0.6, R"(v40 %100 e3+g3+bb3:3)",
         R"(v40 %100 f3+a3+c4:3 | e3+g3+c4:3 | d3+f3+a3:3 | c3+e3+a3:3 | d3+f3+bb3:3 |
            c3+f3+a3:3 | d3+f3+bb3:3 | e3+g3+bb3:3 | f3+a3+c4:3 | eb3+a3+c4:3 |
            d3+f3+bb3:3 | db3+f3+bb3:3 | c3+f3+a3:3 | d3+f3+c4:3 | d3+f3+bb3:3 |
            e3+g3+bb3:3)"},
        {I::Strings, 0.28, 0.0, 0.5, R"(v45 %98 c2:3)",
         R"(v48 %98 f2:3 | e2:3 | d2:3 | c2:3 | bb1:3 | a1:3 | g1:3 | c2:3 | f2:3 | eb2:3 |
            d2:3 | db2:3 | c2:3 | d2:3 | g1:3 | c2:3)"},
        {I::Flute, 0.26, 0.15, 0.55, "",
         R"(v68 %95 c5:2 f5:1 | e5:2 c5:1 | d5:3/2 e5:1/2 f5:1 | e5:3 | d5:2 f5:1 |
            c5:2 a4:1 | bb4:1 a4:1 g4:1 | g4:2 r:1 | c5:2 f5:1 | a5:2 g5:1 | f5:2 d5:1 |
            db5:2 f5:1 | c5:2 a4:1 | d5:3/2 c5:1/2 a4:1 | g4:1 a4:1 bb4:1 | bb4:2 r:1)"},
        {I::Bell, 0.2, -0.2, 0.7, "", R"(v40 %100 f5:3 r:21 c6:3 r:21)"},
    };
    return piece;
}

// Story music (sound id 4): suspense, a ticking clock over a low pulse in C minor.
Piece Suspense() {
    // A 16-beat intro and a 32-beat loop, both paced by the loop start.
    Piece piece{.fileName = asset_files::kMusicB002,
                .loopStart = asset_files::LoopStartOf(asset_files::kMusicB002),
                .introBeats = 16,
                .bodyBeats = 32,
                .bpm = 0,
                .roomSize = 0.8,
                .reverbLevel = 1.8,
                .loudness = 0.11,
                .seed = 2,
                .parts = {}};
    // The tick group ends with v35, so each repeat starts its high tick at v35 after the v25 low
    // tick. One repeat lasts one beat: 16 in the intro, 32 in the body. The bass body adds up to
    // 64 eighths, the 32 beats, and its %60 gate shortens each note to 0.3 beats. The second
    // strings part and the bell are silent in the intro.
    piece.parts = {
        {I::Tick, 0.9, 0.35, 0.2, R"(v35 (c7:1/2 v25 g6:1/2 v35)*16)",
         R"(v35 (c7:1/2 v25 g6:1/2 v35)*32)"},
        {I::Bass, 0.55, 0.0, 0.1, R"(r:8 v65 %60 (c2:1/2)*12 (g1:1/2)*4)",
         R"(v68 %60 (c2:1/2)*16 (db2:1/2)*8 (c2:1/2)*8 (ab1:1/2)*8 (g1:1/2)*8 (c2:1/2)*8
            (g1:1/2)*8)"},
        {I::Strings, 0.22, -0.2, 0.55, R"(v35 %100 c3+g3:8 v45 c3+g3+eb4:4 b2+g3+d4:4)",
         R"(v45 %100 c3+g3+eb4:8 | db3+ab3+f4:4 | c3+g3+eb4:4 | c3+ab3+eb4:4 |
            b2+g3+d4:4 | c3+g3+eb4:4 | b2+ab3+d4+f4:4)"},
        {I::Strings, 0.22, 0.3, 0.6, "", R"(v40 %100 g4:8 | ab4:4 g4:4 | ab4:4 b4:4 | c5:4 b4:4)"},
        {I::Timpani, 0.5, -0.1, 0.4, R"(v60 c2:8 r:4 v70 g1:4)",
         R"(v70 c2:16 g1:4 r:4 c2:4 g1:2 g1:2)"},
        {I::Bell, 0.22, 0.2, 0.7, "",
         R"(v40 %100 r:4 g5:1 ab5:1 g5:2 r:8 r:4 eb5:1 d5:1 b4:2 r:8)"},
    };
    return piece;
}

// Story music (sound id 1): a witness comes forward at night. A quiet A minor nocturne in
// three-four time, harp and clarinet over soft strings.
Piece Testimony() {
    // Twelve intro beats, four bars of three, come before a 36-beat body.
    Piece piece{.fileName = asset_files::kMusicB006,
                .loopStart = asset_files::LoopStartOf(asset_files::kMusicB006),
                .introBeats = 12,
                .bodyBeats = 36,
                .bpm = 0,
                .roomSize = 0.86,
                .reverbLevel = 2.0,
                .loudness = 0.1,
                .seed = 6,
                .parts = {}};
    // Each harp figure is six eighths, one 3-beat bar. Only am sets :1/2, so it stays first in
    // each joined string. Four figures fill the intro and twelve fill the body.
    const char* am = "a2:1/2 e3 a3 c4 e4 c4 ";
    const char* amG = "g2 e3 a3 c4 e4 c4 ";
    const char* f = "f2 c3 f3 a3 c4 a3 ";
    const char* e = "e2 b2 e3 g#3 b3 g#3 ";
    const char* dm = "d2 a2 d3 f3 a3 f3 ";
    const char* e7 = "e2 b2 d3 g#3 b3 g#3 ";
    const char* g = "g2 d3 g3 b3 d4 b3 ";
    const std::string introHarp = std::string("v50 %300 ") + am + amG + f + e;
    const std::string bodyHarp =
        std::string("v52 %300 ") + am + amG + f + e + am + dm + e7 + am + f + g + e + e7;
    // The other parts also count in 3-beat bars; the bell's 3+21+3+9 spans the 36 beats.
    piece.parts = {
        {I::Harp, 0.5, -0.3, 0.5, introHarp, bodyHarp},
        {I::Pad, 0.2, 0.25, 0.6, R"(v35 %100 a3+c4+e4:3 | g3+c4+e4:3 | a3+c4+f4:3 | g#3+b3+e4:3)",
         R"(v38 %100 a3+c4+e4:3 | g3+c4+e4:3 | a3+c4+f4:3 | g#3+b3+e4:3 | a3+c4+e4:3 |
            a3+d4+f4:3 | g#3+b3+d4:3 | a3+c4+e4:3 | a3+c4+f4:3 | g3+b3+d4:3 | g#3+b3+e4:3 |
            g#3+b3+d4:3)"},
        {I::Strings, 0.26, 0.0, 0.5, R"(v35 %98 a2:3 | g2:3 | f2:3 | e2:3)",
         R"(v40 %98 a2:3 | g2:3 | f2:3 | e2:3 | a2:3 | d2:3 | e2:3 | a2:3 | f2:3 | g2:3 |
            e2:3 | e2:3)"},
        {I::Clarinet, 0.24, 0.15, 0.55, "",
         R"(v62 %95 e4:2 a4:1 | c5:3/2 b4:1/2 a4:1 | f4:2 a4:1 | g#4:3 | a4:2 c5:1 |
            f5:3/2 e5:1/2 d5:1 | e5:3/2 d5:1/2 b4:1 | a4:3 | c5:2 f5:1 |
            e5:3/2 d5:1/2 b4:1 | c5:1 b4:1 g#4:1 | e4:2 r:1)"},
        {I::Bell, 0.18, 0.3, 0.7, "", R"(v35 %100 e6:3 r:21 c6:3 r:9)"},
    };
    return piece;
}

// Story music (sound id 2): the solution laid out, a driving E minor theme with brass.
Piece Climax() {
    // A 4-beat pickup leads into a 64-beat body.
    Piece piece{.fileName = asset_files::kMusicB007,
                .loopStart = asset_files::LoopStartOf(asset_files::kMusicB007),
                .introBeats = 4,
                .bodyBeats = 64,
                .bpm = 0,
                .roomSize = 0.7,
                .reverbLevel = 1.3,
                .loudness = 0.14,
                .seed = 7,
                .parts = {}};
    // Each figure is eight sixteenths played twice, 4 beats, and starts with its own :1/4, so the
    // order of figures does not affect the step. The intro reuses b7 alone for its 4 beats, and
    // the body joins sixteen figures.
    const char* em = "(e3:1/4 e3 b3 e3 g3 e3 b3 e3)*2 ";
    const char* c = "(c3:1/4 c3 g3 c3 e3 c3 g3 c3)*2 ";
    const char* d = "(d3:1/4 d3 a3 d3 f#3 d3 a3 d3)*2 ";
    const char* b7 = "(b2:1/4 b2 f#3 b2 d#3 b2 a3 b2)*2 ";
    const char* am = "(a2:1/4 a2 e3 a2 c3 a2 e3 a2)*2 ";
    const std::string bodyOstinato = std::string("v62 %60 ") + em + em + c + d + em + em + c + b7 +
                                     am + em + c + d + am + b7 + em + b7;
    // The snare body plays fifteen backbeat bars, then r:1 c4:1, then two beats of sixteenths
    // rising from v40 to v60 that lead back to the loop start: 60+2+1+1 = 64.
    piece.parts = {
        {I::Pizzicato, 0.45, -0.3, 0.3, std::string("v55 %60 ") + b7, bodyOstinato},
        {I::Bass, 0.55, 0.0, 0.1, R"(v70 %80 (b1:1/2)*8)",
         R"(v75 %80 (e2:1/2)*16 (c2:1/2)*8 (d2:1/2)*8 (e2:1/2)*16 (c2:1/2)*8 (b1:1/2)*8
            (a1:1/2)*8 (e2:1/2)*8 (c2:1/2)*8 (d2:1/2)*8 (a1:1/2)*8 (b1:1/2)*8 (e2:1/2)*8
            (b1:1/2)*8)"},
        {I::Strings, 0.2, 0.3, 0.5, R"(v55 %100 d#3+f#3+a3+b3:4)",
         R"(v55 %100 e3+g3+b3:8 | e3+g3+c4:4 | d3+f#3+a3:4 | e3+g3+b3:8 | e3+g3+c4:4 |
            d#3+f#3+a3+b3:4 | e3+a3+c4:4 | e3+g3+b3:4 | e3+g3+c4:4 | d3+f#3+a3:4 |
            e3+a3+c4:4 | d#3+f#3+a3+b3:4 | e3+g3+b3:4 | d#3+f#3+a3+b3:4)"},
        {I::Brass, 0.34, 0.1, 0.45, R"(v70 %90 b3+d#4+f#4+a4:3 r:1)",
         R"(v88 %92 e4:3/2 b4:1/2 b4:2 | a4:1 g4:1 f#4:1 g4:1 | e4:3/2 c5:1/2 c5:2 |
            b4:1 a4:1 f#4:1 a4:1 | g4:3/2 e5:1/2 e5:2 | d5:1 b4:1 g4:1 b4:1 |
            c5:1 e5:1 g5:1 e5:1 | f#5:3 d#5:1 | e5:3/2 c5:1/2 a4:2 | b4:3/2 g4:1/2 e4:2 |
            e5:1 d5:1 c5:1 b4:1 | a4:2 d5:2 | c5:3/2 b4:1/2 a4:1 c5:1 | b4:2 d#5:2 |
            e5:4 | f#5:2 r:2)"},
        {I::Kick, 0.6, 0.0, 0.05, R"(v75 c2:2 c2:2)", R"(v78 (c2:1 r:1/2 c2:1/2 c2:1 r:1)*16)"},
        {I::Snare, 0.65, 0.1, 0.25,
         R"(v30 (c4:1/4)*4 v40 (c4:1/4)*4 v55 (c4:1/4)*4 v70 (c4:1/4)*4)",
         R"(v45 (r:1 c4:1 r:1 c4:1)*15 r:1 c4:1 v40 (c4:1/4)*4 v60 (c4:1/4)*4)"},
        {I::Shaker, 0.5, 0.35, 0.1, R"(v30 (c6:1/2)*8)", R"(v30 (c6:1/2)*128)"},
        {I::Timpani, 0.5, -0.1, 0.35, R"(v60 b1:1/2 b1 v70 b1 b1 v80 b1 b1 v90 b1 b1)",
         R"(v75 e2:16 e2:16 a2:8 c2:4 d2:4 a2:4 b1:4 e2:4 b1:4)"},
    };
    return piece;
}

}  // namespace

// Listed in the order of their asset constants, B001 through B007, not in the order they are
// defined above.
std::vector<Piece> MusicPieces() {
    return {FirstInvestigation(), Suspense(), Investigation(), OpeningStory(), Ending(),
            Testimony(),          Climax()};
}

}  // namespace gensounds
