/*
 * Tests the story check. FindBrokenReferences lists, as Shift_JIS messages naming eventdata.dat
 * and the ids involved, each reference from an event to a missing source or event, plus a missing
 * case-solved event 999999. ReportBrokenReferences reports the first of these through the error
 * manager and logs every one. The fixture provides sources 1 to 3, with source 1 as a start flag.
 */
#include "model/story_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/error_mng.h"
#include "kit/encoding.h"
#include "kit/log.h"
#include "tests/model/model_test_support.h"

namespace {

class StoryCheckTest : public ModelTest {
  protected:
    StoryCheckTest() {
        // Only sources 1, 2 and 3 exist, so any other source id an event names is reported as
        // broken.
        AddSources({SourceRecord(1).StartFlag(1), SourceRecord(2), SourceRecord(3)});
    }
};

TEST_F(StoryCheckTest, AWholeStoryHasNoBrokenReference) {
    // A reward of -1 names no source and is not flagged. Event 999999 must exist, and it may
    // itself be marked or required by other events.
    AddEvents({EventRecord(10).SourceA(1).SourceB(2).RewardSource(3),
               EventRecord(20).Prerequisites({10}).MarkIds({10, 999999}).RewardSource(-1),
               EventRecord(999999).SourceA(3).SourceB(1).Prerequisites({20})});
    EXPECT_TRUE(FindBrokenReferences(events, sources).empty());
    ReportBrokenReferences(events, sources);
    EXPECT_EQ(TakeError(), "");
}

// With no sources the player owns none and deduces nothing; events that name none still play.
TEST_F(StoryCheckTest, AStoryWithoutSourcesThatNamesNoneHasNoBrokenReference) {
    sources.sources.clear();
    AddEvents({EventRecord(10), EventRecord(999999).Prerequisites({10})});
    EXPECT_TRUE(FindBrokenReferences(events, sources).empty());
    ReportBrokenReferences(events, sources);
    EXPECT_EQ(TakeError(), "");
}

TEST_F(StoryCheckTest, EveryDanglingReferenceIsNamedWithItsFileAndIds) {
    struct Case {
        const char* what;
        std::vector<EventRecord> events;
        std::string broken;
    };
    // Each case holds exactly one dangling reference. Every case keeps event 999999 except the
    // last, which tests its absence.
    const Case cases[] = {
        {"reward of an event that fires on its own",
         {EventRecord(5).RewardSource(42), EventRecord(999999)},
         "eventdata.dat: イベント5が名指す資料42がsourcedata.datにありません"},
        {"first source of a pair",
         {EventRecord(6).SourceA(43).SourceB(1), EventRecord(999999)},
         "eventdata.dat: イベント6が名指す資料43がsourcedata.datにありません"},
        {"second source of a pair",
         {EventRecord(999999).SourceA(1).SourceB(44)},
         "eventdata.dat: イベント999999が名指す資料44がsourcedata.datにありません"},
        {"prerequisite",
         {EventRecord(7).Prerequisites({70}), EventRecord(999999)},
         "eventdata.dat: イベント7の前提のイベント70がありません"},
        {"marked event",
         {EventRecord(8).MarkIds({999999, 80}), EventRecord(999999)},
         "eventdata.dat: イベント8の発生済みにするイベント80がありません"},
        {"no case-solved event",
         {EventRecord(9)},
         "eventdata.dat: 事件解決のイベント999999がありません"},
    };
    for (const Case& c : cases) {
        // Only the events are replaced between cases; the fixture's three sources stay in place.
        events.eventData.clear();
        AddEvents(c.events);
        EXPECT_EQ(FindBrokenReferences(events, sources), std::vector<std::string>{c.broken})
            << c.what;
    }
}

TEST_F(StoryCheckTest, TheFirstIsReportedAndEveryOneLogged) {
    kit::SetLogEnabled(true);
    sources.sources.clear();
    AddEvents({EventRecord(5).RewardSource(1)});
    // The missing case-solved event is listed before the per-event messages, so it is the one the
    // error manager shows.
    const std::vector<std::string> expected = {
        "eventdata.dat: 事件解決のイベント999999がありません",
        "eventdata.dat: イベント5が名指す資料1がsourcedata.datにありません"};
    EXPECT_EQ(FindBrokenReferences(events, sources), expected);

    ReportBrokenReferences(events, sources);
    EXPECT_EQ(TakeError(), expected.front());
    const std::string log = ReadFile("Log.txt");
    for (const std::string& text : expected) {
        // The log holds each message converted to UTF-8 after a fixed prefix, so the Shift_JIS
        // text is decoded before searching.
        EXPECT_NE(log.find("broken reference: " + *kit::SjisToUtf8(text)), std::string::npos)
            << log;
    }
}

// A file that did not load has already been reported; its report is the one to show.
TEST_F(StoryCheckTest, AnEarlierLoadReportIsKept) {
    // With no sources and no events the check would find a missing case-solved event. The earlier
    // load report is still what TakeError returns.
    ErrorMng::GetInstance().Report("sourcedata.datが開けませんでした");
    sources.sources.clear();
    ReportBrokenReferences(events, sources);
    EXPECT_EQ(TakeError(), "sourcedata.datが開けませんでした");
}

}  // namespace
