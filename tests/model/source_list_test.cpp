/*
 * Tests how SourceList reads data/sourcedata.dat and answers lookups. The file holds a count, then
 * for each record an id, a start-flag byte and length-prefixed category, title and text strings. A
 * damaged file reports one error prefixed with the file name and leaves the list empty. Counts of
 * zero or below read nothing and raise no error.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "model/source_list.h"
#include "tests/model/model_test_support.h"

namespace {

class SourceListTest : public ModelTest {
  protected:
    // Writes the file under data and loads it into the fixture's list, which SourceOf reads.
    void LoadSources(const std::string& bytes) {
        WriteFile("data/sourcedata.dat", bytes);
        sources.Load();
    }
};

TEST_F(SourceListTest, ReadsEveryField) {
    // A start-flag byte of 2 counts as set, and new marks start cleared after a load.
    LoadSources(SourceFile(
        {SourceRecord(9).StartFlag(2).Category("人物情報").Title("題名").Text("説明の文"),
         SourceRecord(3).Category("推理")}));
    ASSERT_EQ(TakeError(), "");
    ASSERT_EQ(sources.sources.size(), 2u);
    const Source& source = SourceOf(9);
    EXPECT_EQ(source.id, 9);
    EXPECT_TRUE(source.startFlag);
    EXPECT_EQ(source.GetCategory(), "人物情報");
    EXPECT_EQ(source.GetTitle(), "題名");
    EXPECT_EQ(source.GetText(), "説明の文");
    EXPECT_FALSE(source.newMark);
    EXPECT_FALSE(SourceOf(3).startFlag);
    // Load leaves the home directory current.
    EXPECT_EQ(std::filesystem::current_path(), tempDir());
}

TEST_F(SourceListTest, CountsOfZeroOrBelowReadNothing) {
    // A fresh list each round, so entries read earlier cannot hide an empty result.
    for (const std::int32_t count : {0, -1, -100}) {
        SourceList list;
        WriteFile("data/sourcedata.dat", FileBytes().Int32(count).bytes());
        list.Load();
        EXPECT_TRUE(list.sources.empty()) << count;
        EXPECT_EQ(TakeError(), "") << count;
    }
}

TEST_F(SourceListTest, FirstRecordOfAnIdWins) {
    // The second record with id 4 is dropped whole: neither its title nor its start flag is taken.
    LoadSources(SourceFile({SourceRecord(4).Title("first"),
                            SourceRecord(4).StartFlag(1).Category("推理").Title("second")}));
    ASSERT_EQ(sources.sources.size(), 1u);
    EXPECT_EQ(SourceOf(4).title, "first");
    EXPECT_FALSE(SourceOf(4).startFlag);
}

TEST_F(SourceListTest, MissingFileIsReported) {
    sources.Load();
    EXPECT_EQ(TakeError(), "sourcedata.datが開けませんでした");
    EXPECT_TRUE(sources.sources.empty());
}

TEST_F(SourceListTest, DamagedFileIsReportedAndAddsNothing) {
    struct Case {
        const char* what;
        std::string bytes;
        std::string reason;
    };
    const std::string whole =
        SourceFile({SourceRecord(1).StartFlag(1).Title("題").Text("本文"), SourceRecord(2)});
    // Each case fails a different check: a negative string length, a string over 2048 bytes, a
    // count that 40 bytes cannot hold, and a file cut three bytes before its end.
    const Case cases[] = {
        {"negative title length",
         FileBytes().Int32(1).Int32(1).Byte(0).String("").Int32(-5).String("").bytes(),
         "文字列の長さが負の値です"},
        {"text of 2049 bytes",
         FileBytes()
             .Int32(1)
             .Int32(1)
             .Byte(0)
             .String("")
             .String("")
             .String(std::string(2049, 'a'))
             .bytes(),
         "文字列が2048バイトを超えています"},
        {"two billion sources in 40 bytes",
         FileBytes().Int32(2000000000).Raw(std::string(36, '\1')).bytes(),
         "件数がファイルの大きさに合いません"},
        {"cut in the second record", whole.substr(0, whole.size() - 3),
         "ファイルが途中で終わっています"},
    };
    for (const Case& c : cases) {
        SourceList list;
        WriteFile("data/sourcedata.dat", c.bytes);
        list.Load();
        EXPECT_EQ(TakeError(), std::string("sourcedata.dat: ") + c.reason) << c.what;
        EXPECT_TRUE(list.sources.empty()) << c.what;
    }
}

TEST_F(SourceListTest, GetSourceReportsAnUnknownId) {
    AddSources({SourceRecord(5)});
    // A known id returns the listed object; an unknown one returns an empty pointer, records an
    // error and adds no entry.
    EXPECT_EQ(sources.GetSource(5).Get(), sources.sources.at(5).Get());
    EXPECT_EQ(TakeError(), "");
    EXPECT_FALSE(sources.GetSource(6));
    EXPECT_EQ(TakeError(), "指定されたIDの資料が見つかりませんでした");
    EXPECT_EQ(sources.sources.size(), 1u);
}

TEST_F(SourceListTest, CopyStartSourcesKeepsEntriesAlreadyThere) {
    AddSources({SourceRecord(1).StartFlag(1), SourceRecord(2), SourceRecord(3).StartFlag(2)});
    Vosh::sp<Source> own(new Source);
    own->id = 1;
    SourceTable owned{{1, own}};
    // The existing entry for id 1 is kept as it is, start source 3 (flag 2) is added, and 2, which
    // has no start flag, is not.
    sources.CopyStartSources(owned);
    ASSERT_EQ(owned.size(), 2u);
    EXPECT_EQ(owned.at(1).Get(), own.Get());
    EXPECT_EQ(owned.at(3).Get(), sources.sources.at(3).Get());

    SourceList none;
    SourceTable empty;
    // A list with no sources adds nothing.
    none.CopyStartSources(empty);
    EXPECT_TRUE(empty.empty());
}

TEST_F(SourceListTest, ClearNewMarksClearsEverySource) {
    AddSources({SourceRecord(1).StartFlag(1), SourceRecord(2)});
    SourceOf(1).newMark = true;
    SourceOf(2).newMark = true;
    sources.ClearNewMarks();
    EXPECT_FALSE(SourceOf(1).newMark);
    EXPECT_FALSE(SourceOf(2).newMark);
}

}  // namespace
