// The day advance: the day steps on, its events fire and its lines open a conversation window.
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
