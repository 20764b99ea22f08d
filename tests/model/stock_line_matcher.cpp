/*
 * Gives each stock portrait key its own image handle in the graph manager's shared portrait map,
 * and reads queued lines back as conversation objects. The matcher uses these to tell which stock
 * speaker a queued line shows.
 */
#include "tests/model/stock_line_matcher.h"

#include "engine/graph_mng.h"

namespace {

constexpr std::array<std::string_view, 10> kStockKeys = {"orvel01", "orvel02", "orvel03", "orvel04",
                                                         "orvel05", "karvo01", "karvo02", "karvo03",
                                                         "karvo04", "karvo05"};

}  // namespace

int StockPortraitHandle(std::string_view key) {
    for (std::size_t i = 0; i < kStockKeys.size(); ++i) {
        if (kStockKeys[i] == key) {
            // Handles start at 700 and follow the table order, so "orvel03" gets 702 and "karvo01"
            // gets 705; a key not in the table gets -1.
            return 700 + static_cast<int>(i);
        }
    }
    return -1;
}

StockPortraits::StockPortraits() : saved_(GraphMng::GetInstance().portraits) {
    for (const std::string_view key : kStockKeys) {
        GraphMng::GetInstance().portraits[std::string(key)] = StockPortraitHandle(key);
    }
}

StockPortraits::~StockPortraits() {
    GraphMng::GetInstance().portraits = saved_;
}

const ConversationObject& LineAt(const std::vector<Vosh::sp<Object>>& queue, std::size_t index) {
    return dynamic_cast<const ConversationObject&>(*queue.at(index));
}
