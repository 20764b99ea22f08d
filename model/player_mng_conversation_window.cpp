// The two PlayerMng operations that open the conversation window with the line queue.
#include "kit/kit.h"
#include "model/player_mng.h"
#include "screens/windows/window_list.h"

void PlayerMng::AdvanceDay() {
    if (dayCounter < kLastDay) {
        ++dayCounter;
    }
    ClearNewMarks();
    FireEvents();
    QueueDayStartLines();
    windowList->CreateConversationWindow(lineQueue);
    lineQueue.clear();
    todaysDeductions.fill(DeductionSlot{});
    morningCounter = 0;
    deductionPoints = kPointsPerDay;
}

void PlayerMng::SayAlreadyTried() {
    QueueStockVariant(StockLines::alreadyTried[RandomUpTo(2)]);
    windowList->CreateConversationWindow(lineQueue);
    lineQueue.clear();
}
