// The answer to a deduction tried before: one of the stock replies, in a conversation window.
#include <cstddef>

#include "kit/kit.h"
#include "model/player_mng.h"
#include "screens/windows/window_list.h"

void PlayerMng::SayAlreadyTried() {
    QueueStockVariant(StockLines::alreadyTried[static_cast<std::size_t>(RandomUpTo(2))]);
    windowList->CreateConversationWindow(lineQueue);
    lineQueue.clear();
}
