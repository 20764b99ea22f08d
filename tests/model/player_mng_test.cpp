/*
 * Checks PlayerMng's game state: Reset, Think filling three daily slots and the history, and
 * IsAlreadyTried. It also checks owned sources and their new marks, WouldSucceed against
 * FireEvents, and the lines queued for an event conversation. Tests use the ModelTest player with
 * sources and events put straight into the tables. Slots and History flatten state into id pairs
 * so whole sequences compare in one expectation.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/graph_mng.h"
#include "model/player_mng.h"
#include "screens/objects/conversation_object.h"
#include "tests/model/model_test_support.h"

namespace {

class PlayerMngTest : public ModelTest {
  protected:
    // Copies the three daily slots in order as (firstId, secondId) pairs.
    std::vector<std::pair<std::int32_t, std::int32_t>> Slots() const {
        std::vector<std::pair<std::int32_t, std::int32_t>> slots;
        for (const DeductionSlot& slot : player.todaysDeductions) {
            slots.emplace_back(slot.firstId, slot.secondId);
        }
        return slots;
    }

    std::vector<std::pair<std::int32_t, std::int32_t>> History() const {
        std::vector<std::pair<std::int32_t, std::int32_t>> pairs;
        for (const Vosh::sp<ThinkingSource>& pair : player.deductionHistory) {
            pairs.emplace_back(pair->firstId, pair->secondId);
        }
        return pairs;
    }

    // An empty slot holds -1, -1, both after Reset and as a default DeductionSlot.
    static constexpr std::pair<std::int32_t, std::int32_t> kFree{-1, -1};
};

// Reset brings back day 1, 3 points, free slots and empty queues. It owns exactly the
// start-flagged sources 1 and 3, sharing their objects with the source list, and drops source 2.
TEST_F(PlayerMngTest, ResetStartsANewGameWithTheStartSources) {
    AddSources({SourceRecord(1).StartFlag(1), SourceRecord(2), SourceRecord(3).StartFlag(1)});
    player.dayCounter = 7;
    player.deductionPoints = -2;
    player.startConversationFlag = true;
    player.Think(1, 2);
    player.morningCounter = 4;
    player.lineQueue.push_back(Vosh::sp<Object>(new Object));
    player.ownedSources.emplace(2, sources.sources.at(2));

    player.Reset();
    EXPECT_EQ(player.dayCounter, 1);
    EXPECT_EQ(player.deductionPoints, 3);
    EXPECT_FALSE(player.startConversationFlag);
    EXPECT_EQ(Slots(), (std::vector{kFree, kFree, kFree}));
    EXPECT_TRUE(player.deductionHistory.empty());
    EXPECT_TRUE(player.lineQueue.empty());
    EXPECT_EQ(player.morningCounter, 0);
    ASSERT_EQ(player.ownedSources.size(), 2u);
    EXPECT_EQ(player.ownedSources.at(1).Get(), sources.sources.at(1).Get());
    EXPECT_EQ(player.ownedSources.at(3).Get(), sources.sources.at(3).Get());
}

// Each Think spends one point and writes the pair into the lowest free slot, while the history
// keeps every pair in call order.
TEST_F(PlayerMngTest, ThinkSpendsAPointAndFillsTheFirstFreeSlot) {
    player.Think(12, 7);
    EXPECT_EQ(player.deductionPoints, 2);
    EXPECT_EQ(Slots(), (std::vector<std::pair<std::int32_t, std::int32_t>>{{12, 7}, kFree, kFree}));
    player.Think(3, 4);
    player.Think(5, 6);
    EXPECT_EQ(player.deductionPoints, 0);
    EXPECT_EQ(Slots(),
              (std::vector<std::pair<std::int32_t, std::int32_t>>{{12, 7}, {3, 4}, {5, 6}}));

    // Nothing is refused: the points go below zero and the pair stays only in the history.
    player.Think(8, 9);
    EXPECT_EQ(player.deductionPoints, -1);
    EXPECT_EQ(Slots(),
              (std::vector<std::pair<std::int32_t, std::int32_t>>{{12, 7}, {3, 4}, {5, 6}}));
    EXPECT_EQ(History(), (std::vector<std::pair<std::int32_t, std::int32_t>>{
                             {12, 7}, {3, 4}, {5, 6}, {8, 9}}));
}

// A pair counts as tried in either order if it is in today's slots or in the history.
TEST_F(PlayerMngTest, APairIsAlreadyTriedInEitherOrderTodayAndLater) {
    EXPECT_FALSE(player.IsAlreadyTried(12, 7));
    player.Think(12, 7);
    EXPECT_TRUE(player.IsAlreadyTried(12, 7));
    EXPECT_TRUE(player.IsAlreadyTried(7, 12));
    EXPECT_FALSE(player.IsAlreadyTried(12, 8));

    // A later day: the slots are free and the history still holds the pair.
    player.todaysDeductions.fill(DeductionSlot{});
    EXPECT_TRUE(player.IsAlreadyTried(7, 12));
    EXPECT_TRUE(player.IsAlreadyTried(12, 7));

    // A slot alone counts too.
    player.deductionHistory.clear();
    player.todaysDeductions[2] = DeductionSlot{4, 5};
    EXPECT_TRUE(player.IsAlreadyTried(5, 4));
}

// A category matches only as a whole string among owned sources. "新規資料" instead asks whether an
// owned source has newMark, so unowned source 2 with a mark never counts.
TEST_F(PlayerMngTest, HasSourcesInMatchesTheWholeCategoryOrOwnedNewSources) {
    EXPECT_FALSE(player.HasSourcesIn("証言"));
    EXPECT_FALSE(player.HasSourcesIn("新規資料"));
    AddSources({SourceRecord(1).StartFlag(1).Category("証言"), SourceRecord(2).Category("推理"),
                SourceRecord(3).StartFlag(1).Category("物的証拠")});
    SourceOf(2).newMark = true;
    EXPECT_TRUE(player.HasSourcesIn("証言"));
    EXPECT_FALSE(player.HasSourcesIn("証"));
    EXPECT_FALSE(player.HasSourcesIn("推理"));
    EXPECT_FALSE(player.HasSourcesIn("新規資料"));
    SourceOf(3).newMark = true;
    EXPECT_TRUE(player.HasSourcesIn("新規資料"));
}

// -1, meaning no source, is always reported as owned.
TEST_F(PlayerMngTest, HasSourceCountsMinusOneAsOwned) {
    EXPECT_TRUE(player.HasSource(-1));
    EXPECT_FALSE(player.HasSource(4));
    AddSources({SourceRecord(4).StartFlag(1)});
    EXPECT_TRUE(player.HasSource(4));
}

// Adding an already owned source keeps one entry but still sets its newMark.
TEST_F(PlayerMngTest, AddSourceMarksItNewAndKeepsOneEntry) {
    AddSources({SourceRecord(4).StartFlag(1), SourceRecord(5)});
    player.AddSource(sources.sources.at(4));
    player.AddSource(sources.sources.at(5));
    EXPECT_EQ(player.ownedSources.size(), 2u);
    EXPECT_TRUE(SourceOf(4).newMark);
    EXPECT_TRUE(SourceOf(5).newMark);
}

// ClearNewMarks walks only the owned sources, so unowned source 5 keeps its mark.
TEST_F(PlayerMngTest, ClearNewMarksClearsOnlyOwnedSources) {
    AddSources({SourceRecord(4).StartFlag(1), SourceRecord(5)});
    SourceOf(4).newMark = true;
    SourceOf(5).newMark = true;
    player.ClearNewMarks();
    EXPECT_FALSE(SourceOf(4).newMark);
    EXPECT_TRUE(SourceOf(5).newMark);
}

// WouldSucceed finds an event not yet occurred whose two sources are the pair in either order,
// with minimum day at most dayCounter. Prerequisites are ignored, so event 50 existing but not
// occurred still allows a success.
TEST_F(PlayerMngTest, WouldSucceedJudgesWithTheCurrentDayAndNoPrerequisites) {
    struct Case {
        const char* what;
        EventRecord event;
        bool occurred;
        std::int32_t a, b;
        bool success;
    };
    const Case cases[] = {
        {"pair in order", EventRecord(1).SourceA(1).SourceB(2), false, 1, 2, true},
        {"pair reversed", EventRecord(1).SourceA(1).SourceB(2), false, 2, 1, true},
        {"other pair", EventRecord(1).SourceA(1).SourceB(2), false, 1, 3, false},
        {"occurred", EventRecord(1).SourceA(1).SourceB(2), true, 1, 2, false},
        {"minimum day today", EventRecord(1).SourceA(1).SourceB(2).MinimumDay(2), false, 1, 2,
         true},
        {"minimum day tomorrow", EventRecord(1).SourceA(1).SourceB(2).MinimumDay(3), false, 1, 2,
         false},
        {"prerequisite pending", EventRecord(1).SourceA(1).SourceB(2).Prerequisites({50}), false, 1,
         2, true},
        {"no pair", EventRecord(1), false, 1, 2, false},
        {"same id twice", EventRecord(1).SourceA(4).SourceB(4), false, 4, 4, true},
    };
    for (const Case& c : cases) {
        // The table is emptied per case so event 1 from an earlier case cannot stay behind.
        events.eventData.clear();
        AddEvents({c.event, EventRecord(50)});
        EventOf(1).occurred = c.occurred;
        player.dayCounter = 2;
        EXPECT_EQ(player.WouldSucceed(c.a, c.b), c.success) << c.what;
    }
}

// The burst after a deduction is only a hint: the morning judges with the new day and the
// prerequisites, so the two differ in both directions.
TEST_F(PlayerMngTest, BurstAndMorningDifferInBothDirections) {
    // The day starts at 1 after Reset. Event 1 needs day 2, event 2 waits on event 3, and event 3
    // cannot happen before day 9, so event 2's prerequisite stays pending.
    AddEvents({
        EventRecord(1).SourceA(1).SourceB(2).MinimumDay(2),
        EventRecord(2).SourceA(3).SourceB(4).Prerequisites({3}),
        EventRecord(3).SourceA(5).SourceB(6).MinimumDay(9),
    });

    // Too early for the burst, in time for the morning.
    EXPECT_FALSE(player.WouldSucceed(2, 1));
    // The pair is entered reversed, and the morning still fires event 1, so its match is
    // order-free too.
    player.Think(2, 1);
    // In time for the burst, its prerequisite never occurs before the morning.
    EXPECT_TRUE(player.WouldSucceed(3, 4));
    player.Think(3, 4);

    ++player.dayCounter;
    // FireEvents runs on day 2, when event 1's minimum day is met and event 2's prerequisite is
    // still unmet.
    player.FireEvents();
    EXPECT_TRUE(EventOf(1).occurred);
    EXPECT_FALSE(EventOf(2).occurred);
}

// Each call raises morningCounter by one and appends lines before the event's own. Those lines
// have no sound or labels, and the event's lines come last.
TEST_F(PlayerMngTest, QueuedEventLinesCarryPortraitsLabelsAndTheFirstLineSound) {
    AddSources({SourceRecord(7).Title("七の題"), SourceRecord(3).Title("三の題")});
    AddEvents({EventRecord(1)
                   .SourceA(7)
                   .SourceB(3)
                   .Lines({{"pm_line_a", "一"}, {"pm_line_b", "二"}})
                   .SoundId(4),
               EventRecord(2).SourceB(3).Lines({{"pm_line_a", "三"}}).SoundId(8)});
    // Setting the portrait handles directly gives known numbers to compare with each line's image.
    GraphMng::GetInstance().portraits["pm_line_a"] = 61;
    GraphMng::GetInstance().portraits["pm_line_b"] = 62;

    player.QueueEventConversation(events.eventData.at(1));
    EXPECT_EQ(player.morningCounter, 1);
    // The event has two lines at the end of the queue, so everything before size - 2 is the
    // preceding part.
    const std::size_t intro = player.lineQueue.size() - 2;
    const auto& first = dynamic_cast<ConversationObject&>(*player.lineQueue[intro]);
    const auto& second = dynamic_cast<ConversationObject&>(*player.lineQueue[intro + 1]);
    EXPECT_EQ(first.fullText, "一");
    EXPECT_EQ(*first.image, 61);
    // Only the first line gets the event's sound id; later lines get 0, while both carry sourceA's
    // and sourceB's titles as labels.
    EXPECT_EQ(first.soundId, 4);
    EXPECT_EQ(first.labelA, "七の題");
    EXPECT_EQ(first.labelB, "三の題");
    EXPECT_EQ(second.fullText, "二");
    EXPECT_EQ(*second.image, 62);
    EXPECT_EQ(second.soundId, 0);
    EXPECT_EQ(second.labelA, "七の題");
    EXPECT_EQ(second.labelB, "三の題");
    for (std::size_t i = 0; i < intro; ++i) {
        const auto& line = dynamic_cast<ConversationObject&>(*player.lineQueue[i]);
        EXPECT_EQ(line.soundId, 0);
        EXPECT_EQ(line.labelA, "");
    }

    // An event with one id -1 gets no labels.
    player.lineQueue.clear();
    // Event 2 has sourceA -1, so neither label is filled, even though source 3 is known.
    player.QueueEventConversation(events.eventData.at(2));
    EXPECT_EQ(player.morningCounter, 2);
    const auto& only = dynamic_cast<ConversationObject&>(*player.lineQueue.back());
    EXPECT_EQ(only.fullText, "三");
    EXPECT_EQ(only.soundId, 8);
    EXPECT_EQ(only.labelA, "");
    EXPECT_EQ(only.labelB, "");
    EXPECT_EQ(TakeError(), "");
}

}  // namespace
