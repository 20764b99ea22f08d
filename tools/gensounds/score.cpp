/*
 * Parses the text score notation into timed notes. The text is split into tokens, and a recursive
 * reader walks them with a running state of beat position, step length, velocity and gate. Each
 * note or chord starts at the current beat and advances it by the step. A length after ':' changes
 * the step for that token and every later one. A parenthesized group is read once, then reread
 * from its start as many times as the count after ')*' asks, carrying the state forward.
 */
#include "score.h"

#include <cctype>
#include <charconv>
#include <stdexcept>
#include <string>

namespace gensounds {
namespace {

// These defaults hold until a token changes them: one-beat steps, velocity 0.8, and notes held for
// 90 percent of their step.
struct ParseState {
    double beat = 0.0;
    double step = 1.0;
    double velocity = 0.8;
    double gate = 0.9;
};

std::vector<std::string_view> Tokens(std::string_view text) {
    std::vector<std::string_view> tokens;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) {
            ++i;
        }
        const std::size_t start = i;
        while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i]))) {
            ++i;
        }
        std::string_view word = text.substr(start, i - start);
        // Opening parentheses are split off as their own tokens, and a word such as c2:4)*4
        // becomes c2:4 and )*4, so groups need no surrounding spaces.
        while (word.starts_with('(')) {
            tokens.push_back(word.substr(0, 1));
            word.remove_prefix(1);
        }
        const std::size_t close = word.find(')');
        if (close != std::string_view::npos && close > 0) {
            tokens.push_back(word.substr(0, close));
            word.remove_prefix(close);
        }
        if (!word.empty()) {
            tokens.push_back(word);
        }
    }
    return tokens;
}

[[noreturn]] void Fail(std::string_view token, const char* reason) {
    throw std::runtime_error("score token \"" + std::string(token) + "\": " + reason);
}

double Number(std::string_view text, std::string_view token) {
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        Fail(token, "not a number");
    }
    return value;
}

double Length(std::string_view text, std::string_view token) {
    const std::size_t slash = text.find('/');
    if (slash == std::string_view::npos) {
        return Number(text, token);
    }
    const double denominator = Number(text.substr(slash + 1), token);
    if (denominator == 0.0) {
        Fail(token, "division by zero");
    }
    return Number(text.substr(0, slash), token) / denominator;
}

int Pitch(std::string_view name, std::string_view token) {
    // Semitones above C for a through g. The result is 12 × (octave + 1) plus the semitone: a4 is
    // 69, and c#5 is 73. A second 'b' counts as a flat only when more characters follow, so b2 is
    // B and bb2 is 46. Octaves are a single digit.
    static constexpr int kSemitones[7] = {9, 11, 0, 2, 4, 5, 7};
    if (name.size() < 2 || name[0] < 'a' || name[0] > 'g') {
        Fail(token, "not a note");
    }
    int semitone = kSemitones[name[0] - 'a'];
    std::size_t i = 1;
    if (name[i] == '#' || (name[i] == 'b' && i + 1 < name.size())) {
        semitone += name[i] == '#' ? 1 : -1;
        ++i;
    }
    if (i + 1 != name.size() || !std::isdigit(static_cast<unsigned char>(name[i]))) {
        Fail(token, "bad octave");
    }
    return 12 * (name[i] - '0' + 1) + semitone;
}

void ReadEvent(std::string_view token, ParseState& state, Score& score) {
    std::string_view pitches = token;
    const std::size_t colon = token.find(':');
    if (colon != std::string_view::npos) {
        pitches = token.substr(0, colon);
        state.step = Length(token.substr(colon + 1), token);
        if (state.step <= 0.0) {
            Fail(token, "length must be positive");
        }
    }
    if (pitches != "r") {
        std::size_t start = 0;
        while (start <= pitches.size()) {
            std::size_t plus = pitches.find('+', start);
            if (plus == std::string_view::npos) {
                plus = pitches.size();
            }
            // Every pitch of a chord joined by '+' shares the beat and sounds for step × gate;
            // step 1/2 with %300 gives 1.5 beats. An empty name from a stray '+' fails as not a
            // note.
            score.notes.push_back({state.beat, state.step * state.gate,
                                   Pitch(pitches.substr(start, plus - start), token),
                                   state.velocity});
            start = plus + 1;
        }
    }
    // Rests and chords alike advance by one step, which is why rests count toward a score's
    // length.
    state.beat += state.step;
}

void ReadTokens(const std::vector<std::string_view>& tokens, std::size_t& index, ParseState& state,
                Score& score, bool inGroup) {
    while (index < tokens.size()) {
        const std::string_view token = tokens[index++];
        if (token == "|") {
            continue;
        }
        if (token == "(") {
            const std::size_t groupStart = index;
            ReadTokens(tokens, index, state, score, true);
            // The inner call returns right after reading the group's closing token, so that token
            // sits at index - 1. A bare ')' or ')*' means one pass, and a count of 0 or 1 also
            // leaves only the pass already read.
            const std::string_view close = tokens[index - 1];
            const int times =
                close.size() > 2 ? static_cast<int>(Number(close.substr(2), close)) : 1;
            for (int again = 1; again < times; ++again) {
                std::size_t replay = groupStart;
                // Each replay rereads the velocity and gate tokens inside the group, so a group
                // can alternate dynamics.
                ReadTokens(tokens, replay, state, score, true);
            }
            continue;
        }
        if (token.starts_with(")")) {
            if (!inGroup || (token.size() > 1 && !token.starts_with(")*"))) {
                Fail(token, "unmatched group end");
            }
            return;
        }
        // A lone 'v' falls through to ReadEvent and fails as not a note.
        if (token[0] == 'v' && token.size() > 1) {
            state.velocity = Number(token.substr(1), token) / 100.0;
        } else if (token[0] == '%') {
            state.gate = Number(token.substr(1), token) / 100.0;
        } else {
            ReadEvent(token, state, score);
        }
    }
    if (inGroup) {
        Fail(tokens.back(), "group not closed");
    }
}

}  // namespace

Score ParseScore(std::string_view text) {
    const std::vector<std::string_view> tokens = Tokens(text);
    Score score;
    ParseState state;
    std::size_t index = 0;
    ReadTokens(tokens, index, state, score, false);
    // The total advance, rests included, is what CheckLength compares with a section's beats.
    score.beats = state.beat;
    return score;
}

}  // namespace gensounds
