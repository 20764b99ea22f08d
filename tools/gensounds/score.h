#pragma once

#include <string_view>
#include <vector>

namespace gensounds {

// One note of a part: when it starts and how long it sounds, in beats.
struct ScoreNote {
    double beat;
    double length;
    int pitch;
    double velocity;
};

// A part's notes and its total length in beats.
struct Score {
    std::vector<ScoreNote> notes;
    double beats = 0.0;
};

// Reads a part written as whitespace-separated tokens:
//   c4 f#3 bb2        a note (MIDI octave numbering, c4 = 60); "c4+e4+g4" a chord
//   c4:2 r:1/2 e4:.5  a note or rest ("r") with its length in beats, which later tokens keep
//   v80               velocity of later notes, in percent
//   %150              sounding length of later notes as a percentage of their step
//   ( ... )*4         a group played several times; "|" bar lines are ignored
// Throws std::runtime_error naming the token that cannot be read.
Score ParseScore(std::string_view text);

}  // namespace gensounds
