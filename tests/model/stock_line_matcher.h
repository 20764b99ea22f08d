// Reads a line queue back as the stock variants and event lines that were queued into it.
#pragma once

#include <array>
#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "model/stock_lines.h"
#include "screens/objects/conversation_object.h"

// The portrait handles that the tests give the stock speakers, so that a queued line's image
// tells its portrait key.
int StockPortraitHandle(std::string_view key);

// Gives every stock portrait key its own handle for the life of the object, then puts the
// portraits back as they were.
class StockPortraits {
  public:
    StockPortraits();
    ~StockPortraits();

  private:
    std::map<std::string, int> saved_;
};

const ConversationObject& LineAt(const std::vector<Vosh::sp<Object>>& queue, std::size_t index);

// The index of the variant of the table whose lines stand at position in the queue (text and
// portrait), or -1; position moves past the variant's lines when one matches.
template <std::size_t N>
int MatchVariant(const std::vector<Vosh::sp<Object>>& queue, std::size_t& position,
                 const std::array<StockVariant, N>& table) {
    for (std::size_t v = 0; v < N; ++v) {
        const StockVariant variant = table[v];
        if (position + variant.size() > queue.size()) {
            continue;
        }
        bool same = true;
        for (std::size_t i = 0; i < variant.size() && same; ++i) {
            const ConversationObject& line = LineAt(queue, position + i);
            same = line.fullText == variant[i].text &&
                   *line.image == StockPortraitHandle(variant[i].portraitKey);
        }
        if (same) {
            position += variant.size();
            return static_cast<int>(v);
        }
    }
    return -1;
}
