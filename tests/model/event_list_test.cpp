/*
 * Checks how EventList reads binary story files into its four id-keyed tables. It also checks how
 * it reports missing or damaged files through the pending error message, and how loaded events
 * answer questions about prerequisites, marks, exhausted sources, conversation objects and saved
 * flags. Each test builds bytes with FileBytes, StoryFile or AppendEvent, writes them under data/
 * in the temporary home, then calls LoadFile or LoadAll. It inspects the result through the
 * tables, EventOf and TakeError. Tests that build several lists make a fresh EventList for each,
 * so no table carries entries from an earlier load.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/graph_mng.h"
#include "model/event_list.h"
#include "screens/objects/conversation_object.h"
#include "screens/position.h"
#include "tests/model/model_test_support.h"

namespace {

class EventListTest : public ModelTest {
  protected:
    // Writes the file under data/ but hands LoadFile only the bare name, so LoadFile is expected
    // to look in data/ itself; the result always goes into eventData.
    void LoadStory(const std::string& bytes, const std::string& name = "eventdata.dat") {
        WriteFile("data/" + name, bytes);
        events.LoadFile(events.eventData, name);
    }

    // Loading is expected to register every portrait key of every line in GraphMng's portraits
    // map, so a key's presence shows that line was read.
    static bool IsRegistered(const std::string& key) {
        return GraphMng::GetInstance().portraits.count(key) != 0;
    }
};

// A reference dynamic_cast throws std::bad_cast for an object of another type, so a wrong object
// type fails the test instead of reading garbage.
const ConversationObject& AsLine(const Vosh::sp<Object>& object) {
    return dynamic_cast<const ConversationObject&>(*object);
}

TEST_F(EventListTest, ReadsEveryFieldInFileOrder) {
    EventRecord record;
    record.id = 12;
    record.soundId = 9;
    record.name = "名前";
    record.sourceA = 3;
    record.sourceB = 4;
    record.minimumDay = 2;
    record.rewardSource = 5;
    record.prerequisites = {7, 8};
    record.markIds = {9};
    record.lines = {{"el_fields_a", "一行目"}, {"el_fields_b", "二行目"}};
    LoadStory(StoryFile({record}));

    ASSERT_EQ(TakeError(), "");
    ASSERT_EQ(events.eventData.size(), 1u);
    const Event& event = EventOf(12);
    EXPECT_EQ(event.soundId, 9);
    EXPECT_EQ(event.name, "名前");
    EXPECT_EQ(event.sourceA, 3);
    EXPECT_EQ(event.sourceB, 4);
    EXPECT_EQ(event.minimumDay, 2);
    EXPECT_EQ(event.rewardSource, 5);
    EXPECT_EQ(event.prerequisites, (std::vector<std::int32_t>{7, 8}));
    EXPECT_EQ(event.markIds, (std::vector<std::int32_t>{9}));
    ASSERT_EQ(event.lines.size(), 2u);
    EXPECT_EQ(event.lines[0]->portraitKey, "el_fields_a");
    EXPECT_EQ(event.lines[0]->text, "一行目");
    EXPECT_EQ(event.lines[1]->portraitKey, "el_fields_b");
    EXPECT_EQ(event.lines[1]->text, "二行目");
    EXPECT_FALSE(event.occurred);
    EXPECT_TRUE(IsRegistered("el_fields_a"));
    EXPECT_TRUE(IsRegistered("el_fields_b"));
    // LoadFile must leave the process's current directory at the temporary home the fixture set,
    // or later tests would resolve data/ elsewhere.
    EXPECT_EQ(std::filesystem::current_path(), tempDir());
}

TEST_F(EventListTest, CountsOfZeroOrBelowReadNothing) {
    // The lowest value is written as -2147483647 - 1 because the literal 2147483648 is not an int,
    // and every element of the braced list has to be one.
    for (const std::int32_t count : {0, -1, -2147483647 - 1}) {
        EventList list;
        WriteFile("data/eventdata.dat", FileBytes().Int32(count).bytes());
        list.LoadFile(list.eventData, "eventdata.dat");
        EXPECT_TRUE(list.eventData.empty()) << count;
        EXPECT_EQ(TakeError(), "") << count;
    }

    // Lists with counts of 0 or below are empty and the next record follows at once.
    FileBytes bytes;
    // Event count 2.
    bytes.Int32(2);
    // Event 1: id 1, sound 0, empty name, sourceA -1, sourceB -1, minimum day 1, reward source -1.
    bytes.Int32(1).Int32(0).String("").Int32(-1).Int32(-1).Int32(1).Int32(-1);
    // Prerequisite count 0, mark count -3 and line count -7; each is read as an empty list with no
    // ids consumed, so event 2's id must be the very next int32.
    bytes.Int32(0).Int32(-3).Int32(-7);
    AppendEvent(bytes, EventRecord(2).Lines({{"el_zero", "文"}}));
    LoadStory(bytes.bytes());
    ASSERT_EQ(TakeError(), "");
    ASSERT_EQ(events.eventData.size(), 2u);
    EXPECT_TRUE(EventOf(1).prerequisites.empty());
    EXPECT_TRUE(EventOf(1).markIds.empty());
    EXPECT_TRUE(EventOf(1).lines.empty());
    ASSERT_EQ(EventOf(2).lines.size(), 1u);
    EXPECT_EQ(EventOf(2).lines[0]->text, "文");
}

// The second record with id 5 is dropped from the table but still read through to its end. That is
// why its portrait is registered and any following record would start at the right offset.
TEST_F(EventListTest, FirstRecordOfAnIdWinsWhileLaterPortraitsAreRegistered) {
    LoadStory(StoryFile({
        EventRecord(5).MinimumDay(1).Lines({{"el_dup_first", "先"}}),
        EventRecord(5).MinimumDay(9).Lines({{"el_dup_second", "後"}}),
    }));
    ASSERT_EQ(TakeError(), "");
    ASSERT_EQ(events.eventData.size(), 1u);
    EXPECT_EQ(EventOf(5).minimumDay, 1);
    EXPECT_EQ(EventOf(5).lines[0]->text, "先");
    EXPECT_TRUE(IsRegistered("el_dup_first"));
    EXPECT_TRUE(IsRegistered("el_dup_second"));
}

// LoadAll fills eventData, openingData, startData and endingData from their own files, so one id
// may appear in several tables as separate Event objects.
TEST_F(EventListTest, SameIdInTwoStoryFilesStaysInEachTable) {
    WriteFile("data/eventdata.dat", StoryFile({EventRecord(1).MinimumDay(4)}));
    WriteFile("data/openingdata.dat", StoryFile({EventRecord(1).MinimumDay(7)}));
    WriteFile("data/startdata.dat", StoryFile({}));
    WriteFile("data/endingdata.dat", StoryFile({EventRecord(3)}));
    events.LoadAll();
    ASSERT_EQ(TakeError(), "");
    EXPECT_EQ(events.eventData.at(1)->minimumDay, 4);
    EXPECT_EQ(events.openingData.at(1)->minimumDay, 7);
    EXPECT_NE(events.eventData.at(1).Get(), events.openingData.at(1).Get());
    EXPECT_TRUE(events.startData.empty());
    EXPECT_EQ(events.endingData.size(), 1u);
}

// A missing file leaves its table empty and makes the pending message exactly its file name, with
// no reason appended.
TEST_F(EventListTest, MissingFileIsReportedByItsNameAndTheOthersStillLoad) {
    for (const std::string name :
         {"eventdata.dat", "openingdata.dat", "startdata.dat", "endingdata.dat"}) {
        EventList list;
        EventTable table;
        list.LoadFile(table, name);
        EXPECT_EQ(TakeError(), name);
        EXPECT_TRUE(table.empty());
    }

    WriteFile("data/openingdata.dat", StoryFile({EventRecord(1)}));
    events.LoadAll();
    // With three of the four files missing, the message left after LoadAll is endingdata.dat, and
    // openingdata.dat still loads.
    EXPECT_EQ(TakeError(), "endingdata.dat");
    EXPECT_EQ(events.openingData.size(), 1u);
}

// 2048 bytes is the longest string accepted; the next test shows 2049 is refused.
TEST_F(EventListTest, StringsOfEveryLengthUpTo2048BytesAreReadWhole) {
    const std::string longest(2048, 'a');
    std::string withNul = "前半";
    withNul += '\0';
    withNul += "後半";
    LoadStory(StoryFile(
        {EventRecord(1).Lines({{"", ""}, {"el_len", longest}, {"el_nul", withNul}}).Name(longest),
         EventRecord(2).MinimumDay(6)}));
    ASSERT_EQ(TakeError(), "");
    EXPECT_EQ(EventOf(1).name, longest);
    EXPECT_EQ(EventOf(1).lines[0]->text, "");
    EXPECT_EQ(EventOf(1).lines[1]->text, longest);
    // The text ends at the NUL while the file advances by the whole length.
    EXPECT_EQ(EventOf(1).lines[2]->text, "前半");
    // Event 2 only reads right if the reader skipped all of each long or NUL-bearing string before
    // reading the next field.
    EXPECT_EQ(EventOf(2).minimumDay, 6);
}

// what labels the failing case in test output, bytes is the whole file, and reason is the text
// expected after "eventdata.dat: ".
struct BadStory {
    const char* what;
    std::string bytes;
    std::string reason;
};

// Builds a one-event file whose name length field and name bytes are given separately, so they may
// disagree. The rest is a minimal event: id 1, sound 0, sources -1, minimum day 1, reward -1, and
// three zero list counts.
std::string OneEventWithName(std::int32_t nameLength, const std::string& nameBytes) {
    return FileBytes()
        .Int32(1)
        .Int32(1)
        .Int32(0)
        .Int32(nameLength)
        .Raw(nameBytes)
        .Int32(-1)
        .Int32(-1)
        .Int32(1)
        .Int32(-1)
        .Int32(0)
        .Int32(0)
        .Int32(0)
        .bytes();
}

TEST_F(EventListTest, DamagedFileIsReportedWithItsNameAndAReasonAndAddsNothing) {
    const std::string endsEarly = "ファイルが途中で終わっています";
    const std::string countTooLarge = "件数がファイルの大きさに合いません";
    // A complete one-event file; its substr(4) drops the count so the last case can claim two
    // events with only one present.
    const std::string prefix =
        StoryFile({EventRecord(1).Lines({{"el_bad", std::string(60, 'x')}})});
    // The count cases are refused against the bytes left: 2000000000 events with 36 bytes after
    // the count, 2000000000 prerequisites with 8 bytes left, and 2147483647 lines with no bytes
    // left at all.
    const BadStory cases[] = {
        {"negative string length", OneEventWithName(-1, ""), "文字列の長さが負の値です"},
        {"string longer than 2048 bytes", OneEventWithName(2049, std::string(2049, 'x')),
         "文字列が2048バイトを超えています"},
        {"string past the end", OneEventWithName(100, "abc"), endsEarly},
        {"two billion events in 40 bytes",
         FileBytes().Int32(2000000000).Raw(std::string(36, '\0')).bytes(), countTooLarge},
        {"two billion prerequisites",
         FileBytes()
             .Int32(1)
             .Int32(1)
             .Int32(0)
             .String("")
             .Int32(-1)
             .Int32(-1)
             .Int32(1)
             .Int32(-1)
             .Int32(2000000000)
             .Int32(0)
             .Raw(std::string(8, '\0'))
             .bytes(),
         countTooLarge},
        {"line count past the end",
         FileBytes()
             .Int32(1)
             .Int32(1)
             .Int32(0)
             .String("")
             .Int32(-1)
             .Int32(-1)
             .Int32(1)
             .Int32(-1)
             .Int32(0)
             .Int32(0)
             .Int32(2147483647)
             .bytes(),
         countTooLarge},
        {"second event missing", FileBytes().Int32(2).Raw(prefix.substr(4)).bytes(), endsEarly},
    };
    // Each case uses its own EventList, and nothing, not even a fully read first event, may remain
    // in the table after a refusal.
    for (const BadStory& bad : cases) {
        EventList list;
        WriteFile("data/eventdata.dat", bad.bytes);
        list.LoadFile(list.eventData, "eventdata.dat");
        EXPECT_EQ(TakeError(), "eventdata.dat: " + bad.reason) << bad.what;
        EXPECT_TRUE(list.eventData.empty()) << bad.what;
    }
}

// Every strict prefix of a valid two-event file, from the empty file up to one byte short, must be
// refused with a message that starts with the file name.
TEST_F(EventListTest, EveryTruncationOfAFileIsRefused) {
    const std::string whole = StoryFile({
        EventRecord(1).Prerequisites({2}).MarkIds({3}).Lines({{"el_cut", "台詞"}}),
        EventRecord(2).SourceA(4).SourceB(5).Lines({{"el_cut", "二"}}),
    });
    for (std::size_t length = 0; length < whole.size(); ++length) {
        EventList list;
        WriteFile("data/eventdata.dat", whole.substr(0, length));
        list.LoadFile(list.eventData, "eventdata.dat");
        // rfind with position 0 returns 0 only when the message begins with the given prefix.
        EXPECT_EQ(TakeError().rfind("eventdata.dat: ", 0), 0u) << length;
        EXPECT_TRUE(list.eventData.empty()) << length;
    }
    LoadStory(whole);
    EXPECT_EQ(TakeError(), "");
    EXPECT_EQ(events.eventData.size(), 2u);
}

// GetEvent looks only in eventData. An id found only in openingData returns an empty pointer and
// sets the not-found message, and the lookup adds no entry.
TEST_F(EventListTest, GetEventSearchesOnlyTheInvestigationTable) {
    WriteFile("data/openingdata.dat", StoryFile({EventRecord(40)}));
    events.LoadFile(events.openingData, "openingdata.dat");
    AddEvents({EventRecord(41)});

    EXPECT_EQ(events.GetEvent(41).Get(), events.eventData.at(41).Get());
    EXPECT_EQ(TakeError(), "");
    EXPECT_FALSE(events.GetEvent(40));
    EXPECT_EQ(TakeError(), "指定されたIDのイベントが見つかりませんでした");
    EXPECT_EQ(events.eventData.size(), 1u);

    // A flag set through a copy is the table's flag.
    events.GetEvent(41)->occurred = true;
    EXPECT_TRUE(EventOf(41).occurred);
}

// ArePrerequisitesMet needs every listed id to exist and have occurred, so an empty list passes
// and the unknown id 99 makes event 4 fail. MarkOccurred sets the flags of the listed ids, not of
// the event itself. It skips the unknown 98 without an error or a new entry.
TEST_F(EventListTest, PrerequisitesAndMarksNeverAddEntries) {
    AddEvents({
        EventRecord(1),
        EventRecord(2),
        EventRecord(3).Prerequisites({1, 2}),
        EventRecord(4).Prerequisites({1, 99}),
        EventRecord(5).MarkIds({1, 98, 2}),
    });
    EXPECT_TRUE(events.ArePrerequisitesMet(events.eventData.at(1)));
    EXPECT_FALSE(events.ArePrerequisitesMet(events.eventData.at(3)));
    EventOf(1).occurred = true;
    EXPECT_FALSE(events.ArePrerequisitesMet(events.eventData.at(3)));
    EventOf(2).occurred = true;
    EXPECT_TRUE(events.ArePrerequisitesMet(events.eventData.at(3)));
    EXPECT_FALSE(events.ArePrerequisitesMet(events.eventData.at(4)));

    EventOf(1).occurred = false;
    EventOf(2).occurred = false;
    events.MarkOccurred(events.eventData.at(5));
    EXPECT_TRUE(EventOf(1).occurred);
    EXPECT_TRUE(EventOf(2).occurred);
    EXPECT_FALSE(EventOf(5).occurred);
    EXPECT_EQ(events.eventData.size(), 5u);
    EXPECT_EQ(TakeError(), "");
}

// Only eventData flags are cleared; the opening event set by hand keeps its flag.
TEST_F(EventListTest, ResetOccurredClearsOnlyTheInvestigationTable) {
    AddEvents({EventRecord(1), EventRecord(2)});
    Vosh::sp<Event> opening(new Event);
    opening->occurred = true;
    events.openingData.emplace(1, opening);
    EventOf(1).occurred = true;
    EventOf(2).occurred = true;
    events.ResetOccurred();
    EXPECT_FALSE(EventOf(1).occurred);
    EXPECT_FALSE(EventOf(2).occurred);
    EXPECT_TRUE(opening->occurred);
}

// CreateConversationObjects appends one ConversationObject per line, walking events in ascending
// id (10, 15, 20) and each event's lines in file order. Entries already in the vector are kept.
TEST_F(EventListTest, ConversationObjectsFollowIdAndFileOrder) {
    // A portrait file makes GetPortrait return a positive handle for that key.
    WriteFile("data/graph/el_cco_portrait.png", "image");
    WriteFile("data/startdata.dat", StoryFile({
                                        EventRecord(20).Lines({{"el_cco_other", "三"}}).SoundId(5),
                                        EventRecord(10).SourceA(1).SourceB(2).Lines(
                                            {{"el_cco_portrait", "一"}, {"el_cco_other", "二"}}),
                                        EventRecord(15),
                                    }));
    events.LoadFile(events.startData, "startdata.dat");
    const int portrait = GraphMng::GetInstance().GetPortrait("el_cco_portrait");
    EXPECT_GT(portrait, 0);

    // The vector starts with one empty entry to show that appending leaves what was there.
    std::vector<Vosh::sp<Object>> lines(1);
    events.CreateConversationObjects(lines, events.startData);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_FALSE(lines[0]);
    const char* texts[] = {"一", "二", "三"};
    for (int i = 0; i < 3; ++i) {
        const ConversationObject& line = AsLine(lines[i + 1]);
        EXPECT_EQ(line.fullText, texts[i]);
        // The objects carry no sound or labels even when the event has a sound id and sources, as
        // events 20 and 10 do; only text, portrait and the fixed position 125, 425 are set.
        EXPECT_EQ(line.soundId, 0);
        EXPECT_EQ(line.labelA, "");
        EXPECT_EQ(line.labelB, "");
        EXPECT_EQ(line.shownText, "");
        EXPECT_EQ(line.position->x, 125.0);
        EXPECT_EQ(line.position->y, 425.0);
    }
    EXPECT_EQ(*lines[1]->image, portrait);
    EXPECT_EQ(*lines[2]->image, GraphMng::GetInstance().GetPortrait("el_cco_other"));

    // A second call appends three new objects rather than reusing the first ones, and an empty
    // table appends none.
    events.CreateConversationObjects(lines, events.startData);
    EXPECT_EQ(lines.size(), 7u);
    EXPECT_NE(lines[1].Get(), lines[4].Get());
    events.CreateConversationObjects(lines, events.endingData);
    EXPECT_EQ(lines.size(), 7u);
}

// events go into a fresh list, owned lists the ids the player holds, occurred lists ids flagged as
// occurred, and exhausted is the expected answer for source 7.
struct ExhaustedCase {
    const char* what;
    std::vector<EventRecord> events;
    std::vector<std::int32_t> owned;
    std::vector<std::int32_t> occurred;
    bool exhausted;
};

TEST_F(EventListTest, SourceIsExhaustedUnlessAPendingEventNamesItWithOwnedPartners) {
    // The cases follow one rule: source 7 stays useful only while some event not yet occurred
    // names it as sourceA or sourceB and the owner has both of that event's sources, with -1
    // meaning no partner is needed. Minimum day plays no part.
    const ExhaustedCase cases[] = {
        {"named as A with B -1", {EventRecord(1).SourceA(7)}, {7}, {}, false},
        {"named as B with A -1", {EventRecord(1).SourceB(7)}, {}, {}, true},
        {"partner owned", {EventRecord(1).SourceA(7).SourceB(8)}, {7, 8}, {}, false},
        {"partner not owned", {EventRecord(1).SourceA(7).SourceB(8)}, {7}, {}, true},
        {"own source as A not owned", {EventRecord(1).SourceA(7).SourceB(8)}, {8}, {}, true},
        {"another event keeps it",
         {EventRecord(1).SourceA(7).SourceB(8), EventRecord(2).SourceA(9).SourceB(7)},
         {7, 9},
         {},
         false},
        {"every naming event occurred",
         {EventRecord(1).SourceA(7).SourceB(8), EventRecord(2).SourceA(7)},
         {7, 8},
         {1, 2},
         true},
        {"not named at all", {EventRecord(1).SourceA(3).SourceB(4)}, {3, 4, 7}, {}, true},
        {"minimum day ignored", {EventRecord(1).SourceA(7).MinimumDay(50)}, {7}, {}, false},
    };
    // Events are built by hand with only the fields the rule reads, and a separate PlayerMng
    // stands in for the fixture's player.
    for (const ExhaustedCase& c : cases) {
        EventList list;
        PlayerMng owner;
        for (const EventRecord& record : c.events) {
            Vosh::sp<Event> event(new Event);
            event->id = record.id;
            event->sourceA = record.sourceA;
            event->sourceB = record.sourceB;
            event->minimumDay = record.minimumDay;
            list.eventData.emplace(record.id, event);
        }
        for (const std::int32_t id : c.occurred) {
            list.eventData.at(id)->occurred = true;
        }
        for (const std::int32_t id : c.owned) {
            Vosh::sp<Source> source(new Source);
            source->id = id;
            owner.ownedSources.emplace(id, source);
        }
        // Source 7 is passed as a new object with only its id set, so the answer cannot depend on
        // it being owned or being in a source list.
        Vosh::sp<Source> seven(new Source);
        seven->id = 7;
        EXPECT_EQ(list.IsSourceExhausted(seven, &owner), c.exhausted) << c.what;
    }
}

// Save writes the event count, then for each event its int32 id and one flag byte, in ascending
// id. Here that is 3, then 2/0, 300/1 and 999999/0.
TEST_F(EventListTest, SaveWritesEveryEventIdAndFlagInIdOrder) {
    AddEvents({EventRecord(300), EventRecord(2), EventRecord(999999)});
    EventOf(300).occurred = true;
    std::FILE* file = std::fopen("block", "wb");
    events.Save(file);
    std::fclose(file);
    const std::string expected =
        FileBytes().Int32(3).Int32(2).Byte(0).Int32(300).Byte(1).Int32(999999).Byte(0).bytes();
    EXPECT_EQ(ReadFile("block"), expected);
}

// Load reads a count and that many id/flag pairs. Id 1 with byte 7 becomes occurred because any
// nonzero byte counts. The unknown id 77 sets the not-found message while reading goes on, id 2
// with byte 0 becomes not occurred, and event 3, not named, keeps its flag.
TEST_F(EventListTest, LoadSetsTheNamedFlagsAndReportsUnknownIds) {
    AddEvents({EventRecord(1), EventRecord(2), EventRecord(3)});
    EventOf(3).occurred = true;
    WriteFile("block",
              FileBytes().Int32(3).Int32(1).Byte(7).Int32(77).Byte(1).Int32(2).Byte(0).bytes());
    std::FILE* file = std::fopen("block", "rb");
    events.Load(file);
    std::fclose(file);
    EXPECT_TRUE(EventOf(1).occurred);
    EXPECT_FALSE(EventOf(2).occurred);
    EXPECT_TRUE(EventOf(3).occurred);
    EXPECT_EQ(events.eventData.size(), 3u);
    EXPECT_EQ(TakeError(), "指定されたIDのイベントが見つかりませんでした");
}

}  // namespace
