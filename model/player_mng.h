// The player's progress and its rules: deductions, the day advance, the queued lines.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "engine/general_information.h"
#include "engine/vosh_sp.h"
#include "model/event.h"
#include "model/source.h"
#include "model/stock_lines.h"
#include "model/thinking_source.h"
#include "screens/objects/object.h"

// One of today's three deductions: two source ids in the order chosen; -1, -1 while free.
struct DeductionSlot {
    std::int32_t firstId = -1;
    std::int32_t secondId = -1;
};

// The player's progress in the current game and the rules that act on it: deductions, the day
// advance that fires the story events, and the lines queued for the next conversation window.
class PlayerMng : public GeneralInformation {
  public:
    static constexpr std::int32_t kPointsPerDay = 3;
    // The day counter stops here, so it never overflows and a save of any day reached in play
    // can be advanced once more after it is loaded.
    static constexpr std::int32_t kLastDay = std::numeric_limits<std::int32_t>::max() - 1;

    PlayerMng();
    virtual ~PlayerMng();

    void Reset();
    void AddSource(Vosh::sp<Source> source);
    void ClearNewMarks();
    bool HasSourcesIn(std::string category);
    bool HasSource(std::int32_t id);
    bool IsAlreadyTried(std::int32_t firstId, std::int32_t secondId);
    void Think(int firstId, int secondId);
    bool WouldSucceed(std::int32_t firstId, std::int32_t secondId);
    // Writes the player block of a save file.
    void Save(std::FILE* file);
    // Reads the player block of a save file after a Reset.
    void Load(std::FILE* file);

    void AdvanceDay();
    void FireEvents();
    bool MatchesEvent(Vosh::sp<Event> event);
    void QueueEventConversation(Vosh::sp<Event> event);

    void QueueIntroLine();
    void QueueDayStartLines();
    void SayAlreadyTried();

    std::int32_t dayCounter = 1;
    std::int32_t deductionPoints = kPointsPerDay;
    bool startConversationFlag = false;
    std::array<DeductionSlot, 3> todaysDeductions;
    std::map<std::int32_t, Vosh::sp<Source>> ownedSources;
    std::vector<Vosh::sp<Object>> lineQueue;
    std::vector<Vosh::sp<ThinkingSource>> deductionHistory;
    std::int32_t morningCounter = 0;

  private:
    void QueueStockVariant(StockVariant variant);
    void QueueLine(const std::string& portraitKey, const std::string& text);
};
