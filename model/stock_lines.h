// The lines the program itself holds: the prosecutor's and his sidekick's remarks.
#pragma once

#include <array>
#include <span>
#include <string_view>

// One line that the program itself holds: the speaker's portrait key and a Shift-JIS text.
struct StockLine {
    std::string_view portraitKey;
    std::string_view text;
};

// The lines of one variant, in the order they are queued.
using StockVariant = std::span<const StockLine>;

// The remarks of the prosecutor and his sidekick, each table drawn from at random.
namespace StockLines {

// Before the first event conversation of a morning.
extern const std::array<StockVariant, 3> firstIntro;
// Before every later event conversation of the same morning.
extern const std::array<StockVariant, 3> laterIntro;
// Closing a morning without event conversations.
extern const std::array<StockVariant, 4> quietMorning;
// Closing a morning with event conversations.
extern const std::array<StockVariant, 3> eventfulMorning;
// Answering a pair that was already deduced.
extern const std::array<StockVariant, 3> alreadyTried;

}  // namespace StockLines
