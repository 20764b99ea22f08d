/*
 * Drives the SaveMng singleton against real files in a temporary home directory. Games are saved
 * and checked byte for byte, then loaded back and compared through Snapshot. Damaged, foreign,
 * truncated and oversized files are fed in to check that a refused load leaves the model untouched
 * and logs why. The fixture sets up five sources, with 1 and 2 as start sources, and three events.
 * PlayMidGame and ChangeEverything put the player into two distinct states, so a save-then-load
 * round trip can be seen. The tests also cover config.ini, the dialogs through the fake platform,
 * Save's temporary files and the newest-save search.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <iterator>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/config_mng.h"
#include "kit/encoding.h"
#include "kit/log.h"
#include "kit/win32.h"
#include "model/save_mng.h"
#include "tests/model/model_test_support.h"
#include "tests/support/process_state.h"

namespace {

namespace fs = std::filesystem;

// Lets no file grow past a few bytes while it lives, as a full disk would; writes past the limit
// fail with EFBIG instead of raising SIGXFSZ.
class FileSizeLimit {
  public:
    // Only the soft limit is lowered, so the hard limit stays and the destructor can raise it
    // back. SIGXFSZ is ignored first, so a write past the limit returns an error instead of ending
    // the test process.
    explicit FileSizeLimit(rlim_t bytes) : previousSignal_(std::signal(SIGXFSZ, SIG_IGN)) {
        getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit limited = previous_;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    // Puts the size limit back before the SIGXFSZ handler, so by the time the signal is live again
    // no limit below the old one remains.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousSignal_);
    }
    // Not copyable: a copy's destructor would restore the limit and the handler a second time.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    // The limits in force before construction; the hard limit in them is never changed.
    rlimit previous_{};
    // The SIGXFSZ handler that std::signal returned when it was replaced with SIG_IGN.
    void (*previousSignal_)(int);
};

// Everything a save file restores, to compare the state before and after a load.
struct Snapshot {
    std::int32_t day;
    std::int32_t points;
    bool flag;
    // Today's three deduction slots as first and second ids.
    std::vector<std::pair<std::int32_t, std::int32_t>> slots;
    std::vector<std::pair<std::int32_t, std::int32_t>> history;
    std::vector<std::pair<std::int32_t, bool>> owned;
    // Every event in the event table with whether it occurred, so events that a save does not name
    // are compared too.
    std::vector<std::pair<std::int32_t, bool>> occurred;
    // The defaulted comparison covers every field, so one assertion checks the whole restored
    // state.
    bool operator==(const Snapshot&) const = default;
};

class SaveMngTest : public ModelTest {
  protected:
    // ConfigMng is a singleton, so settings are reset before and after each test to keep one
    // test's values out of the next. Sources 1 and 2 carry start flags, so a new game owns them.
    // Event 999999 checks that large ids are written as full 32-bit values.
    SaveMngTest() {
        ResetSettings();
        AddSources({SourceRecord(1).StartFlag(1), SourceRecord(2).StartFlag(1), SourceRecord(3),
                    SourceRecord(4), SourceRecord(5)});
        AddEvents({EventRecord(10), EventRecord(20), EventRecord(999999)});
    }
    ~SaveMngTest() override { ResetSettings(); }

    // Copies the player and event state into plain values that stay fixed while the live objects
    // change; history entries are read through their shared pointers.
    Snapshot Take() const {
        Snapshot s{player.dayCounter,
                   player.deductionPoints,
                   player.startConversationFlag,
                   {},
                   {},
                   {},
                   {}};
        for (const DeductionSlot& slot : player.todaysDeductions) {
            s.slots.emplace_back(slot.firstId, slot.secondId);
        }
        for (const Vosh::sp<ThinkingSource>& pair : player.deductionHistory) {
            s.history.emplace_back(pair->firstId, pair->secondId);
        }
        for (const auto& [id, source] : player.ownedSources) {
            s.owned.emplace_back(id, source->newMark);
        }
        for (const auto& [id, event] : events.eventData) {
            s.occurred.emplace_back(id, event->occurred);
        }
        return s;
    }

    // Day 4 with one point left, three pairs deduced, two sources handed over, one event
    // occurred.
    void PlayMidGame() {
        player.startConversationFlag = true;
        // On the first day, two deductions go into the history and fill two slots. The slots are
        // then emptied, so only the history keeps (3,1) and (2,5).
        player.Think(3, 1);
        player.Think(2, 5);
        player.todaysDeductions.fill(DeductionSlot{});
        player.dayCounter = 4;
        // The two Think calls below take this from three points down to the one that the mid-game
        // save writes. The pairs keep the order given: (1,2) and (4,2).
        player.deductionPoints = 3;
        player.Think(1, 2);
        player.Think(4, 2);
        // Sources 5 and 3 join the start sources 1 and 2. Source 3 then has its new mark cleared,
        // while 5 is written with a mark of 1 in the mid-game save.
        player.AddSource(sources.sources.at(5));
        player.AddSource(sources.sources.at(3));
        SourceOf(3).newMark = false;
        EventOf(20).occurred = true;
    }

    // Moves the day, history, slots, marks and events away from PlayMidGame's, so a load that
    // skipped any of them would fail the snapshot comparison.
    void ChangeEverything() {
        player.Reset();
        player.dayCounter = 9;
        player.Think(4, 5);
        sources.ClearNewMarks();
        events.ResetOccurred();
        EventOf(999999).occurred = true;
    }

    // The ten bytes of config.ini: text speed and volume as 32-bit values, then the combination
    // hint byte and the keyword hint byte.
    std::string ConfigBytes(std::int32_t speed, std::int32_t volume, std::uint8_t combination,
                            std::uint8_t keyword) {
        return FileBytes().Int32(speed).Int32(volume).Byte(combination).Byte(keyword).bytes();
    }

    void LoadConfigFile(const std::string& bytes) {
        WriteFile("config.ini", bytes);
        SaveMng::GetInstance().LoadConfig();
    }

    // Reference to the SaveMng singleton that every test here drives.
    SaveMng& saves = SaveMng::GetInstance();
};

TEST_F(SaveMngTest, NewGameSavedAtOnceHoldsFreeSlotsAndTheStartSources) {
    ASSERT_TRUE(saves.Save("new.sav"));
    // Day 1, points 3, flag 0, three free slots as six -1 ids and a history count of 0. Then an
    // owned count of 2 with start sources 1 and 2 and their marks, and an event count of 3 with
    // each id and its occurred byte.
    const std::string expected = FileBytes()
                                     .Int32(1)
                                     .Int32(3)
                                     .Byte(0)
                                     .Int32(-1)
                                     .Int32(-1)
                                     .Int32(-1)
                                     .Int32(-1)
                                     .Int32(-1)
                                     .Int32(-1)
                                     .Int32(0)
                                     .Int32(2)
                                     .Int32(1)
                                     .Byte(0)
                                     .Int32(2)
                                     .Byte(0)
                                     .Int32(3)
                                     .Int32(10)
                                     .Byte(0)
                                     .Int32(20)
                                     .Byte(0)
                                     .Int32(999999)
                                     .Byte(0)
                                     .bytes();
    const std::string written = ReadFile("data/save/new.sav");
    // 45 bytes are fixed: 4 for the day, 4 for points, 1 for the flag, 24 for the slots and three
    // 4-byte counts. Each owned source and each event adds 5 bytes, so 45 + 10 + 15 = 70.
    EXPECT_EQ(written.size(), 45u + 5 * 2 + 5 * 3);
    EXPECT_EQ(written, expected);
    // Saving also writes config.ini with the defaults: speed 6, volume 255, both hints off.
    EXPECT_EQ(ReadFile("config.ini"), ConfigBytes(6, 255, 0, 0));
    // Save leaves the save folder as the process's current directory.
    EXPECT_EQ(fs::current_path(), tempDir() / "data" / "save");
    // No file named after the save with .part remains once the save is complete.
    EXPECT_FALSE(fs::exists(tempDir() / "data" / "save" / "new.sav.part"));
}

TEST_F(SaveMngTest, MidGameSaveIsByteExact) {
    PlayMidGame();
    ConfigMng::GetInstance().textSpeed = 10;
    ConfigMng::GetInstance().SetVolume(17);
    ConfigMng::GetInstance().keywordHint = true;
    ASSERT_TRUE(saves.Save("mid.sav"));
    // Day 4, one point and the flag set. Two used slots, (1,2) and (4,2), and one free slot. Four
    // history pairs in the order deduced. Owned sources 1, 2, 3 and 5, with only 5 marked new.
    // Event 20 occurred.
    const std::string expected = FileBytes()
                                     .Int32(4)
                                     .Int32(1)
                                     .Byte(1)
                                     .Int32(1)
                                     .Int32(2)
                                     .Int32(4)
                                     .Int32(2)
                                     .Int32(-1)
                                     .Int32(-1)
                                     .Int32(4)
                                     .Int32(3)
                                     .Int32(1)
                                     .Int32(2)
                                     .Int32(5)
                                     .Int32(1)
                                     .Int32(2)
                                     .Int32(4)
                                     .Int32(2)
                                     .Int32(4)
                                     .Int32(1)
                                     .Byte(0)
                                     .Int32(2)
                                     .Byte(0)
                                     .Int32(3)
                                     .Byte(0)
                                     .Int32(5)
                                     .Byte(1)
                                     .Int32(3)
                                     .Int32(10)
                                     .Byte(0)
                                     .Int32(20)
                                     .Byte(1)
                                     .Int32(999999)
                                     .Byte(0)
                                     .bytes();
    const std::string written = ReadFile("data/save/mid.sav");
    // Eight bytes per history pair and five per owned source and event: 45 + 32 + 20 + 15 = 112.
    EXPECT_EQ(written.size(), 45u + 8 * 4 + 5 * 4 + 5 * 3);
    EXPECT_EQ(written, expected);
    // Volume 17 and the keyword hint show in the config bytes next to text speed 10.
    EXPECT_EQ(ReadFile("config.ini"), ConfigBytes(10, 17, 0, 1));
}

TEST_F(SaveMngTest, LoadRestoresEveryFieldAndFlag) {
    PlayMidGame();
    const Snapshot saved = Take();
    ASSERT_TRUE(saves.Save("trip.sav"));
    ChangeEverything();
    // Guards the round trip: if ChangeEverything had left the state as saved, the equality after
    // Load would prove nothing.
    ASSERT_NE(Take(), saved);

    ASSERT_TRUE(saves.Load("trip.sav"));
    EXPECT_EQ(Take(), saved);
    // The owned entry for 5 is the same Source object as the list's, not a separate one.
    EXPECT_EQ(player.ownedSources.at(5).Get(), sources.sources.at(5).Get());
    // A good load records no error.
    EXPECT_EQ(TakeError(), "");
    EXPECT_EQ(fs::current_path(), tempDir() / "data" / "save");
}

TEST_F(SaveMngTest, LoadKeepsWhatTheFileDoesNotName) {
    EventOf(20).occurred = true;
    SourceOf(4).newMark = true;
    player.lineQueue.clear();
    // Day 2, points 3, free slots and no history. Owned sources 1 and 3, both marked new. One
    // event, 10, marked occurred.
    WriteFile("data/save/part.sav", FileBytes()
                                        .Int32(2)
                                        .Int32(3)
                                        .Byte(0)
                                        .Raw(std::string(24, '\xff'))
                                        .Int32(0)
                                        .Int32(2)
                                        .Int32(1)
                                        .Byte(1)
                                        .Int32(3)
                                        .Byte(1)
                                        .Int32(1)
                                        .Int32(10)
                                        .Byte(1)
                                        .bytes());
    ASSERT_TRUE(saves.Load("part.sav"));
    // The start source 2 is owned although the file leaves it out; 1 is owned once.
    EXPECT_EQ(Take().owned,
              (std::vector<std::pair<std::int32_t, bool>>{{1, true}, {2, false}, {3, true}}));
    // Sources and events that the file does not list keep their state: 4 stays new, 20 stays
    // occurred, and 999999 stays not occurred.
    EXPECT_TRUE(SourceOf(4).newMark);
    EXPECT_TRUE(EventOf(10).occurred);
    EXPECT_TRUE(EventOf(20).occurred);
    EXPECT_FALSE(EventOf(999999).occurred);
}

TEST_F(SaveMngTest, CountsOfZeroOrBelowReadNoEntries) {
    EventOf(10).occurred = true;
    // Day 5, points 0, flag set and free slots. Then a history count of -3, an owned count of 0
    // and an event count of INT32_MIN, each read as no entries.
    WriteFile("data/save/neg.sav", FileBytes()
                                       .Int32(5)
                                       .Int32(0)
                                       .Byte(1)
                                       .Raw(std::string(24, '\xff'))
                                       .Int32(-3)
                                       .Int32(0)
                                       .Int32(-2147483647 - 1)
                                       .bytes());
    ASSERT_TRUE(saves.Load("neg.sav"));
    EXPECT_EQ(player.dayCounter, 5);
    EXPECT_EQ(player.deductionPoints, 0);
    EXPECT_TRUE(player.deductionHistory.empty());
    // With no owned entries in the file, only the start sources 1 and 2 are owned.
    EXPECT_EQ(player.ownedSources.size(), 2u);
    EXPECT_TRUE(EventOf(10).occurred);
}

// A save whose ids the story lacks, or whose day or points play never gives, would end the game
// at every start; it is refused as damaged before anything is taken from it.
TEST_F(SaveMngTest, SavesThatThisStoryCannotHoldAreRefusedBeforeAnythingIsTaken) {
    // The state that every refused file must leave exactly as it is.
    ChangeEverything();
    const Snapshot before = Take();
    kit::SetLogEnabled(true);
    // 24 bytes of 0xff are six -1 ids, which is three free slots.
    const std::string freeSlots = std::string(24, '\xff');
    // Day, points, slots, history, owned sources, events.
    auto save = [&](std::int32_t day, std::int32_t points, const std::string& slots,
                    const std::string& history, const std::string& owned,
                    const std::string& eventBlock) {
        // A header with the flag set, followed by the three given blocks, each of which carries
        // its own count.
        return FileBytes().Int32(day).Int32(points).Byte(1).Raw(slots).bytes() + history + owned +
               eventBlock;
    };
    const std::string noHistory = FileBytes().Int32(0).bytes();
    const std::string owned = FileBytes().Int32(1).Int32(3).Byte(1).bytes();
    const std::string eventBlock = FileBytes().Int32(1).Int32(20).Byte(1).bytes();
    // Slot one holds (1,2); the other two slots are free.
    const std::string oneSlot = FileBytes().Int32(1).Int32(2).bytes() + std::string(16, '\xff');
    struct Case {
        const char* what;
        std::string bytes;
        std::string reason;
    };
    // Each case breaks one rule and is otherwise loadable, and its reason names the id or value at
    // fault. A half-free slot fails as a pair whose first id, -1, is unknown. Days from 1 up to
    // but not including INT32_MAX are accepted, and points from 0 to 3.
    const Case cases[] = {
        {"owned source the story lacks",
         save(2, 3, freeSlots, noHistory,
              FileBytes().Int32(2).Int32(3).Byte(1).Int32(77).Byte(1).bytes(), eventBlock),
         "資料ID77はsourcedata.datにありません"},
        {"event the story lacks",
         save(2, 3, freeSlots, noHistory, owned,
              FileBytes().Int32(2).Int32(10).Byte(1).Int32(55).Byte(1).bytes()),
         "イベントID55はeventdata.datにありません"},
        {"deduced pair with a source the story lacks",
         save(2, 3, freeSlots, FileBytes().Int32(1).Int32(1).Int32(66).bytes(), owned, eventBlock),
         "資料ID66はsourcedata.datにありません"},
        {"today's slot with a source the story lacks",
         save(2, 2, FileBytes().Int32(1).Int32(88).bytes() + std::string(16, '\xff'), noHistory,
              owned, eventBlock),
         "資料ID88はsourcedata.datにありません"},
        {"slot half free",
         save(2, 2, FileBytes().Int32(-1).Int32(2).bytes() + std::string(16, '\xff'), noHistory,
              owned, eventBlock),
         "資料ID-1はsourcedata.datにありません"},
        {"day 0", save(0, 3, freeSlots, noHistory, owned, eventBlock), "日数0はありえない値です"},
        {"day below 0", save(-4, 3, freeSlots, noHistory, owned, eventBlock),
         "日数-4はありえない値です"},
        {"day that cannot advance", save(2147483647, 3, freeSlots, noHistory, owned, eventBlock),
         "日数2147483647はありえない値です"},
        {"points below 0", save(2, -1, freeSlots, noHistory, owned, eventBlock),
         "推理ポイント-1はありえない値です"},
        {"points above a day's", save(2, 4, freeSlots, noHistory, owned, eventBlock),
         "推理ポイント4はありえない値です"},
    };
    // The log is removed before each case, so the search finds only this case's line. Reasons pass
    // through kit::SjisToUtf8 before the search. A refusal writes the log line but records no
    // error.
    for (const Case& c : cases) {
        fs::remove(tempDir() / "Log.txt");
        WriteFile("data/save/foreign.sav", c.bytes);
        EXPECT_FALSE(saves.Load("foreign.sav")) << c.what;
        EXPECT_EQ(Take(), before) << c.what;
        EXPECT_EQ(TakeError(), "") << c.what;
        EXPECT_NE(ReadFile("Log.txt").find("save file not loaded: foreign.sav: " +
                                           *kit::SjisToUtf8(c.reason)),
                  std::string::npos)
            << c.what << ": " << ReadFile("Log.txt");
    }

    // The edges that play can reach load.
    for (const auto& [day, points] : {std::pair{1, 0}, std::pair{PlayerMng::kLastDay, 3}}) {
        // Each edge file holds a used slot and a history pair (1,2), so the accepted loads read
        // those blocks as well. Day 1 with 0 points and kLastDay with 3 are the bounds.
        WriteFile("data/save/edge.sav",
                  save(day, points, oneSlot, FileBytes().Int32(1).Int32(1).Int32(2).bytes(), owned,
                       eventBlock));
        ASSERT_TRUE(saves.Load("edge.sav")) << day;
        EXPECT_EQ(player.dayCounter, day);
        EXPECT_EQ(player.deductionPoints, points);
    }
    EXPECT_EQ(TakeError(), "");
}

TEST_F(SaveMngTest, BytesAfterTheLastRecordAreLoggedAndTheSaveIsRead) {
    kit::SetLogEnabled(true);
    PlayMidGame();
    const Snapshot saved = Take();
    ASSERT_TRUE(saves.Save("long.sav"));
    // Five bytes are appended after the last event record; the load still succeeds and the log
    // gives their count.
    WriteFile("data/save/long.sav", ReadFile("data/save/long.sav") + "extra");
    ChangeEverything();

    ASSERT_TRUE(saves.Load("long.sav"));
    EXPECT_EQ(Take(), saved);
    EXPECT_NE(ReadFile("Log.txt").find(
                  "save file loaded, the 5 bytes after its last record were not read: long.sav"),
              std::string::npos)
        << ReadFile("Log.txt");
    EXPECT_EQ(fs::current_path(), tempDir() / "data" / "save");
}

TEST_F(SaveMngTest, DamagedSaveChangesNothingAndTheLogSaysWhy) {
    kit::SetLogEnabled(true);  // in the home directory, as the game turns it on
    PlayMidGame();
    ASSERT_TRUE(saves.Save("good.sav"));
    // The 112-byte mid-game save; each case below is cut or patched from it.
    const std::string good = ReadFile("data/save/good.sav");
    ChangeEverything();
    const Snapshot before = Take();

    struct Case {
        std::string what;
        std::string bytes;
        std::string reason;
    };
    // Bytes 33 to 36 hold the history count. Setting it to a million claims 8 MB of pairs the file
    // cannot hold. The event case replaces the last 19 bytes (the event count and three 5-byte
    // records) with a count of two billion and 15 bytes.
    std::vector<Case> cases = {
        {"history count too large",
         good.substr(0, 33) + FileBytes().Int32(1000000).bytes() + good.substr(37),
         "件数がファイルの大きさに合いません"},
        {"two billion events",
         good.substr(0, good.size() - 19) +
             FileBytes().Int32(2000000000).Raw(std::string(15, 'a')).bytes(),
         "件数がファイルの大きさに合いません"},
    };
    // Every prefix shorter than the full file, down to empty, must be refused; these cases check
    // only the common log prefix, not a reason.
    for (std::size_t length = 0; length < good.size(); ++length) {
        cases.push_back({"cut to " + std::to_string(length), good.substr(0, length), ""});
    }
    for (const Case& c : cases) {
        fs::remove(tempDir() / "Log.txt");
        WriteFile("data/save/bad.sav", c.bytes);
        EXPECT_FALSE(saves.Load("bad.sav")) << c.what;
        EXPECT_EQ(Take(), before) << c.what;
        const std::string log = ReadFile("Log.txt");
        EXPECT_NE(log.find("save file not loaded: bad.sav: "), std::string::npos) << c.what;
        if (!c.reason.empty()) {
            EXPECT_NE(log.find(*kit::SjisToUtf8(c.reason)), std::string::npos) << c.what;
        }
        // Even a refused load leaves the save folder current.
        EXPECT_EQ(fs::current_path(), tempDir() / "data" / "save") << c.what;
    }
    EXPECT_EQ(TakeError(), "");
}

TEST_F(SaveMngTest, MissingSaveChangesNothing) {
    PlayMidGame();
    const Snapshot before = Take();
    // Neither a missing file nor an empty name loads, and neither changes the state.
    EXPECT_FALSE(saves.Load("none.sav"));
    EXPECT_FALSE(saves.Load(""));
    EXPECT_EQ(Take(), before);
}

TEST_F(SaveMngTest, FailedSaveKeepsThePreviousFileAndWritesNoConfig) {
    const std::string previous = "previous save";
    const std::string config = ConfigBytes(3, 1, 1, 1);
    kit::SetLogEnabled(true);
    const fs::path save = tempDir() / "data" / "save";

    WriteFile("data/save/full.sav", previous);
    WriteFile("config.ini", config);
    // A save of a thousand bytes on a disk that takes 512 more; the log line fits.
    for (int i = 0; i < 120; ++i) {
        // 120 pairs of 8 bytes make the save 45 + 960 + 10 + 15 = 1030 bytes, past the 512-byte
        // limit below.
        player.deductionHistory.push_back(Vosh::sp<ThinkingSource>(new ThinkingSource{1, 2}));
    }
    {
        // The limit holds only inside this block, so the reads and writes after it are not cut
        // short.
        const FileSizeLimit diskFull(512);
        EXPECT_FALSE(saves.Save("full.sav"));
    }
    // The failed write leaves the earlier save whole, and config.ini is not rewritten.
    EXPECT_EQ(ReadFile("data/save/full.sav"), previous);
    EXPECT_EQ(ReadFile("config.ini"), config);
    EXPECT_NE(ReadFile("Log.txt").find("write failed, the previous file is kept: full.sav"),
              std::string::npos);

    // A name inside a folder that does not exist fails at opening, and the log says so.
    EXPECT_FALSE(saves.Save("no-such-folder/lost.sav"));
    EXPECT_NE(ReadFile("Log.txt").find("cannot open for writing: no-such-folder/lost.sav"),
              std::string::npos);

    // A target that cannot be replaced: the new file is dropped.
    fs::create_directories(save / "folder.sav" / "inside");
    // folder.sav is a non-empty directory, so the finished file cannot take its place; the
    // directory and its contents survive.
    EXPECT_FALSE(saves.Save("folder.sav"));
    EXPECT_TRUE(fs::is_directory(save / "folder.sav" / "inside"));
    EXPECT_EQ(ReadFile("config.ini"), config);

    // An empty name fails without writing config.ini. Afterwards the folder holds only full.sav
    // and folder.sav.
    EXPECT_FALSE(saves.Save(""));
    EXPECT_EQ(ReadFile("config.ini"), config);
    // No temporary file is left behind by any of them.
    EXPECT_EQ(std::distance(fs::directory_iterator(save), fs::directory_iterator()), 2);
}

// A link planted where a temporary file could go is never written through, and temporary files
// that a kill during an earlier save left behind are removed.
TEST_F(SaveMngTest, SavingNeverWritesThroughAPlantedLinkAndClearsWhatAKillLeft) {
    const fs::path save = tempDir() / "data" / "save";
    WriteFile("outside", "not the game's");
    // One link is named like a per-save .part file and one carries Save's temporary prefix; both
    // point outside the save folder.
    fs::create_symlink(tempDir() / "outside", save / "planted.sav.part");
    fs::create_symlink(tempDir() / "outside", save / ".quenmoor-part-aaaaaaaaaa");
    // A 1000-byte leftover with the temporary prefix.
    WriteFile("data/save/.quenmoor-part-KilledSave", std::string(1000, 's'));

    ASSERT_TRUE(saves.Save("planted.sav"));

    // The links' target is unchanged, and the new save is a regular file of the new-game size
    // rather than a link.
    EXPECT_EQ(ReadFile("outside"), "not the game's");
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(save / "planted.sav")));
    EXPECT_EQ(ReadFile("data/save/planted.sav").size(), 45u + 5 * 2 + 5 * 3);
    // The prefixed link and the prefixed file are deleted themselves; the .part link lacks the
    // prefix and is left.
    EXPECT_FALSE(fs::exists(fs::symlink_status(save / ".quenmoor-part-aaaaaaaaaa")));
    EXPECT_FALSE(fs::exists(save / ".quenmoor-part-KilledSave"));
    EXPECT_TRUE(fs::is_symlink(save / "planted.sav.part")) << "not ours to remove";
    EXPECT_TRUE(fs::is_regular_file(tempDir() / "config.ini"));
}

TEST_F(SaveMngTest, SaveReplacesAnEarlierSaveWhole) {
    WriteFile("data/save/again.sav", std::string(500, 'z'));
    ASSERT_TRUE(saves.Save("again.sav"));
    // The 500-byte file becomes a 70-byte one, with no old bytes left past the new end.
    EXPECT_EQ(ReadFile("data/save/again.sav").size(), 45u + 5 * 2 + 5 * 3);
}

TEST_F(SaveMngTest, WithoutASaveFolderFilesGoToTheHomeDirectory) {
    fs::remove_all(tempDir() / "data" / "save");
    ASSERT_TRUE(saves.Save("home.sav"));
    // With data/save gone, Save works in the home directory and leaves it current; the newest-save
    // search and Load then look there too.
    EXPECT_EQ(fs::current_path(), tempDir());
    EXPECT_EQ(ReadFile("home.sav").size(), 45u + 5 * 2 + 5 * 3);
    EXPECT_EQ(saves.FindNewestSave(), "home.sav");
    EXPECT_TRUE(saves.Load("home.sav"));
}

TEST_F(SaveMngTest, NewestSaveIsFoundByLastWriteTime) {
    // With no .sav files the search returns an empty name, and it makes the save folder current.
    EXPECT_EQ(saves.FindNewestSave(), "");
    EXPECT_EQ(fs::current_path(), tempDir() / "data" / "save");

    WriteFile("data/save/old.sav", "a");
    WriteFile("data/save/newest.sav", "b");
    WriteFile("data/save/middle.sav", "c");
    // A newer .txt file is not a save and is ignored.
    WriteFile("data/save/later.txt", "d");
    SetModificationTime("data/save/old.sav", 1000);
    SetModificationTime("data/save/newest.sav", 3000);
    SetModificationTime("data/save/middle.sav", 2000);
    SetModificationTime("data/save/later.txt", 9000);
    EXPECT_EQ(saves.FindNewestSave(), "newest.sav");

    // Among equally new files the one the search returns first wins.
    SetModificationTime("data/save/old.sav", 3000);
    SetModificationTime("data/save/middle.sav", 3000);
    // Asks the same *.sav search which of three equally new files comes first. FindNewestSave must
    // pick that one, so a later file replaces the best found only when it is strictly newer.
    WIN32_FIND_DATAA first{};
    const HANDLE search = FindFirstFileA("*.sav", &first);
    ASSERT_NE(search, INVALID_HANDLE_VALUE);
    FindClose(search);
    EXPECT_EQ(saves.FindNewestSave(), std::string(first.cFileName));
}

// The values are taken as they are, but for the two guards of ConfigMng; what was not taken, and
// a file of another size than ten bytes, is written to the log.
TEST_F(SaveMngTest, ConfigValuesAreTakenAsTheyAreAndTheLogSaysWhatWasNot) {
    kit::SetLogEnabled(true);
    struct Case {
        const char* what;
        std::string bytes;
        int speed;
        int volume;
        bool combination;
        bool keyword;
        // The log line; empty when none is written.
        std::string log;
    };
    // 1000 bytes after a full config, to check the count of unread bytes in the log.
    const std::string tail1000(1000, '\x07');
    // Speeds the window does not offer, and speeds below 0, are taken. Only a speed of INT32_MAX
    // and volumes outside 0 to 255 are refused; they keep 6 and 255 from ResetSettings. Any
    // nonzero hint byte is true. A short file gives each whole field it holds: 6 bytes hold the
    // speed but only two of the volume's four.
    const Case cases[] = {
        {"defaults", ConfigBytes(6, 255, 0, 0), 6, 255, false, false, ""},
        {"every value", ConfigBytes(0, 17, 1, 1), 0, 17, true, true, ""},
        {"hint bytes other than 1", ConfigBytes(3, 0, 2, 0xff), 3, 0, true, true, ""},
        {"speed the window does not offer", ConfigBytes(7, 100, 1, 0), 7, 100, true, false, ""},
        {"speed below 0", ConfigBytes(-1, 100, 0, 0), -1, 100, false, false, ""},
        {"largest speed", ConfigBytes(2147483647, 100, 0, 1), 6, 100, false, true,
         "config.ini: 10 bytes, 10 expected; taken: volume 100, combination hint 0, keyword hint "
         "1; kept as they were: text speed (2147483647 is unusable)"},
        {"volume 256", ConfigBytes(3, 256, 1, 1), 3, 255, true, true,
         "config.ini: 10 bytes, 10 expected; taken: text speed 3, combination hint 1, keyword "
         "hint 1; kept as they were: volume (256 is unusable)"},
        {"volume below 0", ConfigBytes(3, -1, 1, 1), 3, 255, true, true,
         "kept as they were: volume (-1 is unusable)"},
        {"four bytes", ConfigBytes(10, 40, 1, 1).substr(0, 4), 10, 255, false, false,
         "config.ini: 4 bytes, 10 expected; taken: text speed 10; kept as they were: volume, "
         "combination hint, keyword hint"},
        {"nine bytes", ConfigBytes(0, 40, 1, 1).substr(0, 9), 0, 40, true, false,
         "config.ini: 9 bytes, 10 expected; taken: text speed 0, volume 40, combination hint 1; "
         "kept as they were: keyword hint"},
        {"six bytes", ConfigBytes(3, 40, 1, 1).substr(0, 6), 3, 255, false, false,
         "config.ini: 6 bytes, 10 expected; taken: text speed 3; kept as they were: volume, "
         "combination hint, keyword hint"},
        {"1010 bytes", ConfigBytes(3, 40, 1, 0) + tail1000, 3, 40, true, false,
         "config.ini: 1010 bytes, 10 expected; taken: text speed 3, volume 40, combination hint "
         "1, keyword hint 0; the 1000 bytes after them were not read"},
        {"empty", "", 6, 255, false, false,
         "config.ini: 0 bytes, 10 expected; taken: nothing; kept as they were: text speed, "
         "volume, combination hint, keyword hint"},
    };
    // Settings are reset and the log removed before each case, so neither carries over from the
    // last one.
    for (const Case& c : cases) {
        ResetSettings();
        fs::remove(tempDir() / "Log.txt");
        LoadConfigFile(c.bytes);
        const ConfigMng& config = ConfigMng::GetInstance();
        EXPECT_EQ(config.textSpeed, c.speed) << c.what;
        EXPECT_EQ(config.volume, c.volume) << c.what;
        EXPECT_EQ(config.combinationHint, c.combination) << c.what;
        EXPECT_EQ(config.keywordHint, c.keyword) << c.what;
        const std::string log = ReadFile("Log.txt");
        if (c.log.empty()) {
            // A full, accepted file writes nothing to the log.
            EXPECT_EQ(log, "") << c.what;
        } else {
            EXPECT_NE(log.find(c.log), std::string::npos) << c.what << ": " << log;
        }
    }

    ResetSettings();
    // A missing config.ini changes nothing: a speed of 3 set beforehand survives LoadConfig.
    ConfigMng::GetInstance().textSpeed = 3;
    fs::remove(tempDir() / "config.ini");
    saves.LoadConfig();
    EXPECT_EQ(ConfigMng::GetInstance().textSpeed, 3);
}

TEST_F(SaveMngTest, DialogsSaveAndLoadWhereTheUserChooses) {
    const std::string chosen = (tempDir() / "elsewhere" / "picked").string();
    fs::create_directories(tempDir() / "elsewhere");
    PlayMidGame();
    const Snapshot saved = Take();

    // The fake dialog answers with a path outside the save folder and without an extension; the
    // save lands there with .sav added.
    fake().QueueFileDialogAnswer(chosen);
    ASSERT_TRUE(saves.SaveWithDialog());
    EXPECT_EQ(ReadFile("elsewhere/picked.sav").size(), 45u + 8 * 4 + 5 * 4 + 5 * 3);
    ASSERT_EQ(fake().fileDialogs().size(), 1u);
    // The first dialog is a save dialog; the second, checked below, is an open dialog.
    EXPECT_TRUE(fake().fileDialogs()[0].save);

    ChangeEverything();
    fake().QueueFileDialogAnswer(chosen + ".sav");
    ASSERT_TRUE(saves.LoadWithDialog());
    EXPECT_EQ(Take(), saved);
    EXPECT_FALSE(fake().fileDialogs()[1].save);
}

TEST_F(SaveMngTest, CancelledDialogsWriteAndReadNothing) {
    const Snapshot before = Take();
    // A cancelled save dialog writes neither a save nor config.ini.
    fake().QueueFileDialogAnswer(std::nullopt);
    EXPECT_FALSE(saves.SaveWithDialog());
    EXPECT_FALSE(fs::exists(tempDir() / "config.ini"));
    EXPECT_TRUE(fs::is_empty(tempDir() / "data" / "save"));

    WriteFile("data/save/there.sav", "x");
    // A cancelled open dialog loads nothing, even with a save present.
    fake().QueueFileDialogAnswer(std::nullopt);
    EXPECT_FALSE(saves.LoadWithDialog());
    EXPECT_EQ(Take(), before);
}

}  // namespace
