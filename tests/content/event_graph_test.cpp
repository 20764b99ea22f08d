/*
 * Checks EventGraph and PlayToSolution on small hand-built cases whose days are traced by hand,
 * then checks the text-fit measures on Shift_JIS strings. Each case passes the same event vector
 * and kSources to both the graph and the player. Id 999999 plays the case-solved event, and its
 * absence is reported as a fault.
 */
#include <gtest/gtest.h>

#include "tests/content/event_graph.h"
#include "tests/content/text_fit.h"

namespace content_test {
namespace {

DatSource Source(std::int32_t id, bool start) {
    return {id, start ? std::uint8_t{1} : std::uint8_t{0}, "", "", ""};
}

// A source or reward of -1 stands for a missing pair side or no reward, as the cases below use it.
DatEvent Event(std::int32_t id, std::int32_t a, std::int32_t b, std::int32_t minimumDay,
               std::int32_t reward, std::vector<std::int32_t> prerequisites = {},
               std::vector<std::int32_t> marks = {}) {
    DatEvent event;
    event.id = id;
    event.sourceA = a;
    event.sourceB = b;
    event.minimumDay = minimumDay;
    event.rewardSource = reward;
    event.prerequisites = std::move(prerequisites);
    event.markIds = std::move(marks);
    return event;
}

// Sources 1 and 2 are owned from day 1, while 3 and 4 can only come as rewards.
const std::vector<DatSource> kSources = {Source(1, true), Source(2, true), Source(3, false),
                                         Source(4, false)};

// Event 10 is deduced on day 1 and fires on day 2, giving source 3. Event 20 gives source 4 on day
// 3. Event 30 is then deduced on day 3 and fires on day 4, and 999999, which comes after 30 in id
// order, fires that same morning.
TEST(EventGraph, EarliestDaysFollowTheFiringRules) {
    const std::vector<DatEvent> events = {
        Event(10, 1, 2, 1, 3),               // deduced on day 1, fires at the advance to day 2
        Event(20, -1, -1, 3, 4),             // no pair: fires once day 3 has come
        Event(30, 3, 4, 3, -1, {10}),        // both sources owned on day 3
        Event(999999, -1, -1, 1, -1, {30}),  // pass order: 30 fires before it, the same morning
    };
    const EventGraph graph(events, kSources);
    EXPECT_EQ(graph.EarliestFireDay(10), 2);
    EXPECT_EQ(graph.EarliestOwnDay(3), 2);
    EXPECT_EQ(graph.EarliestFireDay(20), 3);
    EXPECT_EQ(graph.EarliestFireDay(30), 4);
    EXPECT_EQ(graph.EarliestFireDay(999999), 4);
    EXPECT_TRUE(graph.EventsThatNeverFire().empty());
    EXPECT_TRUE(graph.SourcesNeverOwned().empty());
    EXPECT_EQ(PlayToSolution(events, kSources, 20), 4);
}

// Event 5 has the lower id, so the morning pass looks at it before 10. Event 10 fires on day 2 and
// 5 only on day 3, with 999999 following 5.
TEST(EventGraph, PrerequisiteWithAHigherIdWaitsOneMorning) {
    const std::vector<DatEvent> events = {
        Event(5, -1, -1, 1, -1, {10}),
        Event(10, 1, 2, 1, -1),
        Event(999999, -1, -1, 1, -1, {5}),
    };
    const EventGraph graph(events, kSources);
    EXPECT_EQ(graph.EarliestFireDay(10), 2);
    EXPECT_EQ(graph.EarliestFireDay(5), 3);
    EXPECT_EQ(graph.EarliestFireDay(999999), 3);
}

// Source 3 is only the reward of event 20, which never fires, and no event gives source 4.
TEST(EventGraph, FindsWhatCanNeverHappen) {
    const std::vector<DatEvent> events = {
        Event(10, 1, 4, 1, -1),         // source 4 is never handed over
        Event(20, -1, -1, 1, 3, {20}),  // waits for itself
        Event(30, 1, -1, 1, -1),        // one-sided pair never matches
    };
    const EventGraph graph(events, kSources);
    EXPECT_EQ(
        graph.EventsThatNeverFire(),
        (std::vector<std::string>{"event 10 can never fire", "event 20 can never fire",
                                  "event 30 can never fire", "there is no case-solved event"}));
    EXPECT_EQ(graph.SourcesNeverOwned(), (std::vector<std::string>{"source 3 can never be owned",
                                                                   "source 4 can never be owned"}));
}

// Source 3 comes only from event 10, which fires on day 3 at the earliest, while 20 gives source 4
// on day 2. So 30 can be deduced before 20 has occurred, but 40 cannot.
TEST(EventGraph, FindsDeadEndsForThePlayer) {
    const std::vector<DatEvent> events = {
        Event(10, 1, 2, 3, 3),  // deducible on day 1, accepted from day 3 only
        Event(20, -1, -1, 2, 4),
        Event(30, 3, 2, 1, -1, {20}),      // 20 need not have occurred when 3 is owned
        Event(40, 4, 1, 2, -1, {20}),      // 4 comes from 20 alone: guaranteed
        Event(50, 1, 2, 1, -1, {}, {20}),  // withholds source 4
        Event(999999, 4, 3, 2, -1),        // 3 and 4 are owned on day 3 at the earliest
    };
    const EventGraph graph(events, kSources);
    EXPECT_EQ(graph.PairsMadeBeforeTheirMinimumDay(),
              (std::vector<std::string>{
                  "event 10: its pair can be deduced on day 1, before its minimum day 3"}));
    EXPECT_EQ(graph.PairsNotOwnableByTheirMinimumDay(),
              (std::vector<std::string>{
                  "event 30: its sources are owned on day 3, after its minimum day 1",
                  "event 999999: its sources are owned on day 3, after its minimum day 2"}));
    EXPECT_EQ(
        graph.PrerequisitesNotGuaranteedByTheirPair(),
        (std::vector<std::string>{"event 30: its pair can be made before event 20 has occurred"}));
    EXPECT_EQ(
        graph.MarksThatWithholdASource(),
        (std::vector<std::string>{"event 50 marks event 20, which alone would give source 4"}));
}

// Events 10 and 20 both give source 3 and mark each other, so whichever fires first withholds
// nothing. The needed set follows one route only, holding 10 but not 20.
TEST(EventGraph, AlternativeRoutesThatMarkEachOtherAreFine) {
    const std::vector<DatEvent> events = {
        Event(10, 1, 2, 1, 3, {}, {20}),
        Event(20, 2, 1, 1, 3, {}, {10}),
        Event(30, 3, 1, 2, 4,
              {10}),  // 20 marks 10 occurred, so 10 has occurred whenever 3 is owned
        Event(999999, 4, 2, 3, -1, {30}),
    };
    const EventGraph graph(events, kSources);
    EXPECT_TRUE(graph.MarksThatWithholdASource().empty());
    EXPECT_TRUE(graph.PrerequisitesNotGuaranteedByTheirPair().empty());
    EXPECT_EQ(graph.EventsNeededForTheSolution(), (std::set<std::int32_t>{10, 30, 999999}));
}

// Events 10 and 11 share one pair, so day 1's three deductions cover all four prerequisites. The
// unsolvable case needs 40, whose source 3 no event gives.
TEST(PlayToSolution, ThreeDeductionsADayAndEachPairOnce) {
    const std::vector<DatEvent> events = {
        Event(10, 1, 2, 1, -1),
        Event(11, 1, 2, 1, -1),  // one deduction fires both
        Event(20, 1, 1, 1, -1),
        Event(30, 2, 2, 1, -1),
        Event(40, 1, 3, 1, -1),  // 3 is never owned
        Event(999999, -1, -1, 1, -1, {10, 11, 20, 30}),
    };
    // Day 1: the pairs of 10, 20, 30; at the advance to day 2 they fire and 999999 follows.
    EXPECT_EQ(PlayToSolution(events, kSources, 20), 2);
    const std::vector<DatEvent> unsolvable = {Event(999999, -1, -1, 1, -1, {40}), events[4]};
    EXPECT_EQ(PlayToSolution(unsolvable, kSources, 20), std::nullopt);
}

// Twenty-five two-byte characters fill a row exactly. A backslash escape takes no width, and a
// trailing line feed adds no row.
TEST(TextFit, ConversationRowsBreakAtLineFeedsAndAtTheBoxEdge) {
    const std::string fullWidth = "\x82\xa0";  // あ
    std::string row25;
    for (int i = 0; i < 25; ++i) {
        row25 += fullWidth;
    }
    EXPECT_EQ(ConversationRows(""), 0);
    EXPECT_EQ(ConversationRows(row25), 1);
    EXPECT_EQ(ConversationRows(row25 + fullWidth), 2);
    EXPECT_EQ(ConversationRows(row25 + "\x81\x42"), 1);  // "。" may overhang
    EXPECT_EQ(ConversationRows("a\\sb\nc\n"), 2);
    EXPECT_EQ(ConversationRows("a\n\nb"), 3);
}

// A leading line feed adds no row, and two line feeds in a row make one break.
TEST(TextFit, DescriptionRowsIgnoreTagsAndWrapAt350) {
    std::string row19;
    for (int i = 0; i < 19; ++i) {
        row19 += "\x82\xa0";
    }
    EXPECT_EQ(DescriptionRows(row19), 1);
    EXPECT_EQ(DescriptionRows(row19 + "\x82\xa0"), 2);
    EXPECT_EQ(DescriptionRows(row19 + "\x81\x42"), 1);
    EXPECT_EQ(DescriptionRows("<red>" + row19 + "</red>"), 1);
    EXPECT_EQ(DescriptionRows("\na\n\nb"), 2);
    EXPECT_EQ(TextWidth("a\x82\xa0"), 27);
}

}  // namespace
}  // namespace content_test
