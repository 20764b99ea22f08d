/*
 * Tests PlayerMng::FireEvents and QueueDayStartLines. An event fires in one pass over the events
 * in id order when several conditions hold: its pair appears in any of today's slots in either
 * order, or it has no pair; its minimum day is at most dayCounter; its prerequisites have already
 * occurred; and it has not occurred before. Firing marks the event occurred, grants any reward
 * source as owned and new, and, if the event has lines, counts a morning conversation and queues
 * them. Each case resets events, sources and slots before the pass.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "model/player_mng.h"
#include "tests/model/model_test_support.h"
#include "tests/model/stock_line_matcher.h"

namespace {

class EventFiringTest : public ModelTest {
  protected:
    // Copies the given pairs into the first slots only, leaving the rest as they were set.
    void Deduce(std::vector<DeductionSlot> slots) {
        for (std::size_t i = 0; i < slots.size(); ++i) {
            player.todaysDeductions[i] = slots[i];
        }
    }

    std::set<std::int32_t> Occurred() {
        std::set<std::int32_t> ids;
        for (const auto& [id, event] : events.eventData) {
            if (event->occurred) {
                ids.insert(id);
            }
        }
        return ids;
    }

    // Owned sources still carrying their new mark, which is how rewards are told apart.
    std::set<std::int32_t> NewSources() {
        std::set<std::int32_t> ids;
        for (const auto& [id, source] : player.ownedSources) {
            if (source->newMark) {
                ids.insert(id);
            }
        }
        return ids;
    }

    StockPortraits portraits;
};

struct FiringCase {
    const char* what;
    std::vector<EventRecord> events;
    std::vector<DeductionSlot> slots;
    std::int32_t newDay;
    std::set<std::int32_t> occurred;
    std::set<std::int32_t> newSources;
    // The expected morningCounter after the pass.
    std::int32_t eventConversations;
};

// Each event built here has one line, so firing it counts one conversation.
EventRecord Paired(std::int32_t id, std::int32_t a, std::int32_t b, std::int32_t minimumDay = 1) {
    return EventRecord(id).SourceA(a).SourceB(b).MinimumDay(minimumDay).Lines({{"orvel01", "行"}});
}

EventRecord WithPrerequisite(EventRecord event, std::int32_t prerequisite) {
    event.prerequisites = {prerequisite};
    return event;
}

EventRecord WithMark(EventRecord event, std::int32_t marked) {
    event.markIds = {marked};
    return event;
}

EventRecord WithReward(EventRecord event, std::int32_t reward) {
    event.rewardSource = reward;
    return event;
}

EventRecord WithoutLines(EventRecord event) {
    event.lines.clear();
    return event;
}

// A pair of -1 and -1 needs no deduction. A single -1 never fires, even beside free slots. Because
// the pass runs in id order, a prerequisite with a higher id has not yet occurred when it is
// needed. In the marking case both events occur, yet only one conversation counts and source 31 is
// left without its new mark.
TEST_F(EventFiringTest, OnePassFiresTheEventsWhoseConditionsAreMet) {
    const FiringCase cases[] = {
        {"pair in the order chosen", {Paired(10, 1, 2)}, {{1, 2}}, 2, {10}, {}, 1},
        {"pair in the other order", {Paired(10, 1, 2)}, {{2, 1}}, 2, {10}, {}, 1},
        {"pair in the third slot", {Paired(10, 1, 2)}, {{3, 4}, {5, 6}, {2, 1}}, 2, {10}, {}, 1},
        {"pair not deduced", {Paired(10, 1, 2)}, {{1, 3}, {2, 4}}, 2, {}, {}, 0},
        {"minimum day is the new day", {Paired(10, 1, 2, 3)}, {{1, 2}}, 3, {10}, {}, 1},
        {"minimum day after the new day", {Paired(10, 1, 2, 4)}, {{1, 2}}, 3, {}, {}, 0},
        {"no pair, minimum day come, nothing deduced", {Paired(10, -1, -1, 3)}, {}, 3, {10}, {}, 1},
        {"no pair, minimum day not come", {Paired(10, -1, -1, 4)}, {{1, 2}}, 3, {}, {}, 0},
        {"one id -1 with the other deduced", {Paired(10, 1, -1)}, {{1, 2}}, 2, {}, {}, 0},
        {"one id -1 against free slots", {Paired(10, -1, 1)}, {{1, 2}}, 2, {}, {}, 0},
        {"the same id twice", {Paired(10, 4, 4)}, {{9, 4}}, 2, {10}, {}, 1},
        {"prerequisite fires earlier in the pass",
         {Paired(10, 1, 2), WithPrerequisite(Paired(20, 3, 4), 10)},
         {{1, 2}, {3, 4}},
         2,
         {10, 20},
         {},
         2},
        {"prerequisite fires later in the pass",
         {WithPrerequisite(Paired(10, 1, 2), 20), Paired(20, 3, 4)},
         {{1, 2}, {3, 4}},
         2,
         {20},
         {},
         1},
        {"prerequisite that has not occurred",
         {WithPrerequisite(Paired(10, 1, 2), 5), WithoutLines(Paired(5, -1, -1, 99))},
         {{1, 2}},
         2,
         {},
         {},
         0},
        {"marked by an earlier event",
         {WithMark(Paired(10, 1, 2), 20), WithReward(Paired(20, 3, 4), 31)},
         {{1, 2}, {3, 4}},
         2,
         {10, 20},
         {},
         1},
        {"rewards owned and marked new",
         {WithReward(Paired(10, 1, 2), 31), WithReward(Paired(20, -1, -1), 32)},
         {{1, 2}},
         2,
         {10, 20},
         {31, 32},
         2},
        {"reward without lines",
         {WithoutLines(WithReward(Paired(10, 1, 2), 31))},
         {{1, 2}},
         2,
         {10},
         {31},
         0},
    };
    for (const FiringCase& c : cases) {
        events.eventData.clear();
        sources.sources.clear();
        AddSources({SourceRecord(1), SourceRecord(2), SourceRecord(3), SourceRecord(4),
                    SourceRecord(9), SourceRecord(31), SourceRecord(32)});
        AddEvents(c.events);
        player.todaysDeductions.fill(DeductionSlot{});
        Deduce(c.slots);
        player.dayCounter = c.newDay;

        player.FireEvents();
        EXPECT_EQ(Occurred(), c.occurred) << c.what;
        EXPECT_EQ(NewSources(), c.newSources) << c.what;
        EXPECT_EQ(player.morningCounter, c.eventConversations) << c.what;
        // The queue is non-empty exactly when at least one conversation was counted.
        EXPECT_EQ(player.lineQueue.empty(), c.eventConversations == 0) << c.what;
        // No case may leave an error behind.
        EXPECT_EQ(TakeError(), "") << c.what;
    }
}

// An event already marked occurred grants no reward and queues no line, even when its pair is
// deduced.
TEST_F(EventFiringTest, AnEventThatOccurredNeverFiresAgain) {
    AddSources({SourceRecord(31)});
    AddEvents({WithReward(Paired(10, 1, 2), 31)});
    EventOf(10).occurred = true;
    Deduce({{1, 2}});
    player.dayCounter = 2;
    player.FireEvents();
    EXPECT_TRUE(player.ownedSources.empty());
    EXPECT_TRUE(player.lineQueue.empty());
}

// The events are added out of id order, yet the queue follows id order. Event 10's lines come
// after the first intro, and events 20 and 30 each get a later intro. Event 15 fires without
// lines, so it adds no intro and no count, and event 30 fires with no pair. Twenty rounds, each
// reset first, cover the randomly chosen variants.
TEST_F(EventFiringTest, MorningQueueHoldsIntrosAndLinesInIdOrderThenTheClosingVariant) {
    AddEvents({
        EventRecord(20).SourceA(3).SourceB(4).Lines({{"orvel02", "二十の一"}}),
        EventRecord(10).SourceA(1).SourceB(2).Lines({{"karvo01", "十の一"}, {"orvel03", "十の二"}}),
        EventRecord(15).SourceA(5).SourceB(6),
        EventRecord(30).Lines({{"karvo05", "三十の一"}}),
    });
    Deduce({{2, 1}, {5, 6}, {4, 3}});
    for (int round = 0; round < 20; ++round) {
        for (auto& [id, event] : events.eventData) {
            event->occurred = false;
        }
        player.lineQueue.clear();
        player.morningCounter = 0;
        player.dayCounter = 2;
        player.FireEvents();
        player.QueueDayStartLines();

        const auto& queue = player.lineQueue;
        std::size_t at = 0;
        ASSERT_NE(MatchVariant(queue, at, StockLines::firstIntro), -1) << round;
        EXPECT_EQ(LineAt(queue, at++).fullText, "十の一");
        EXPECT_EQ(LineAt(queue, at++).fullText, "十の二");
        ASSERT_NE(MatchVariant(queue, at, StockLines::laterIntro), -1) << round;
        EXPECT_EQ(LineAt(queue, at++).fullText, "二十の一");
        ASSERT_NE(MatchVariant(queue, at, StockLines::laterIntro), -1) << round;
        EXPECT_EQ(LineAt(queue, at++).fullText, "三十の一");
        ASSERT_NE(MatchVariant(queue, at, StockLines::eventfulMorning), -1) << round;
        EXPECT_EQ(at, queue.size());
        EXPECT_EQ(player.morningCounter, 3);
    }
}

// An event that fires without lines still occurs and grants its reward, but counts no
// conversation, so the morning closes with a quiet variant alone.
TEST_F(EventFiringTest, MorningWithoutEventLinesClosesWithAQuietVariant) {
    AddSources({SourceRecord(31)});
    AddEvents({WithoutLines(WithReward(Paired(10, 1, 2), 31))});
    Deduce({{1, 2}});
    player.dayCounter = 2;
    player.FireEvents();
    player.QueueDayStartLines();
    std::size_t at = 0;
    const int variant = MatchVariant(player.lineQueue, at, StockLines::quietMorning);
    ASSERT_NE(variant, -1);
    EXPECT_EQ(at, player.lineQueue.size());
    EXPECT_EQ(player.morningCounter, 0);
    EXPECT_TRUE(EventOf(10).occurred);
}

}  // namespace
