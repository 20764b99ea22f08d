/*
 * Compiles small YAML cases into the game's binary files and checks the result. A CaseFolder
 * fixture writes the YAML sources and portrait images into a temporary folder, and
 * CaseCompiler::CompileToBytes turns them into named byte strings. ReadStoryBytes and
 * ReadSourceBytes parse those bytes back, so most tests compare decoded fields, while one test
 * pins every byte of a record. Further tests cover Compile writing to disk, a refused case writing
 * nothing, compiling with no graph folder, and the text form of a diagnostic.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/content/case_folder.h"
#include "tests/content/dat_reader.h"
#include "tests/content/small_case.h"
#include "tools/casec/case_compiler.h"
#include "tools/casec/sjis_converter.h"

namespace content_test {
namespace {

using casec::CaseCompiler;
using casec::CompiledFiles;
using casec::Diagnostics;

// Builds expected Shift-JIS bytes from readable UTF-8 with the compiler's own converter. A failed
// conversion fails the calling test, but the bytes the result holds are still returned.
std::string Sjis(const std::string& utf8) {
    casec::SjisConverter converter;
    const casec::SjisResult result = converter.Convert(utf8);
    EXPECT_TRUE(result.ok) << utf8;
    return result.bytes;
}

// Formats each diagnostic on its own line for an assertion's failure message; gives an empty text
// when there are none.
std::string AllDiagnostics(const Diagnostics& diagnostics) {
    std::string text;
    for (const casec::Diagnostic& diagnostic : diagnostics.List()) {
        text += casec::FormatDiagnostic(diagnostic) + "\n";
    }
    return text;
}

class CaseCompilerTest : public testing::Test {
  protected:
    // Writes the shared small case with its portraits and compiles it. Any diagnostic fails the
    // test. A refused compile returns an empty CompiledFiles, so a later lookup by file name finds
    // nothing instead of stale data.
    CompiledFiles CompileSmallCase() {
        folder_.WriteAll(SmallCase());
        folder_.AddPortraits(kSmallCasePortraits);
        Diagnostics diagnostics;
        const auto files =
            CaseCompiler::CompileToBytes(folder_.CasePath(), folder_.GraphPath(), diagnostics);
        EXPECT_TRUE(diagnostics.Empty()) << AllDiagnostics(diagnostics);
        return files.value_or(CompiledFiles{});
    }

    CaseFolder folder_;
};

TEST_F(CaseCompilerTest, EventsReadBackFieldByField) {
    // The small case yields three event records, read here in file order.
    const std::vector<DatEvent> events = ReadStoryBytes(CompileSmallCase().at("eventdata.dat"));
    ASSERT_EQ(events.size(), 3u);

    const DatEvent& full = events[0];
    EXPECT_EQ(full.id, 10);
    EXPECT_EQ(full.soundId, 9);
    EXPECT_EQ(full.name, "\x8e\x9e\x8c\x76\x82\xcc\x93\xe4");  // 時計の謎
    EXPECT_EQ(full.sourceA, 1);
    EXPECT_EQ(full.sourceB, 2);
    EXPECT_EQ(full.minimumDay, 2);
    EXPECT_EQ(full.rewardSource, 5);
    EXPECT_EQ(full.prerequisites, (std::vector<std::int32_t>{20}));
    // Marks may name the case-solved id 999999 next to an ordinary event id.
    EXPECT_EQ(full.markIds, (std::vector<std::int32_t>{20, 999999}));
    ASSERT_EQ(full.lines.size(), 2u);
    // Each line record carries a leading reserved int, written as 0.
    EXPECT_EQ(full.lines[0].reserved, 0);
    EXPECT_EQ(full.lines[0].portraitKey, "orvel01");
    // The pause mark stays, the line feed inside stays, the block's last line feed goes.
    EXPECT_EQ(full.lines[0].text,
              "\x82\xb1\x82\xea\x82\xcd\x81\x63\x81\x63\\s\n\x96\xad\x82\xbe\x82\xc8");
    // A second line keeps its own portrait key; its text is compared in converted form rather than
    // as raw bytes.
    EXPECT_EQ(full.lines[1].portraitKey, "karvo02");
    EXPECT_EQ(full.lines[1].text, Sjis("そうですか"));

    // Absent fields are written as the values the game reads as "none".
    const DatEvent& bare = events[1];
    EXPECT_EQ(bare.id, 20);
    // A missing sound is written as 0. Missing pair and reward sources are written as -1.
    EXPECT_EQ(bare.soundId, 0);
    EXPECT_EQ(bare.name, Sjis("待つ"));
    EXPECT_EQ(bare.sourceA, -1);
    EXPECT_EQ(bare.sourceB, -1);
    // A missing min_day is written as 1.
    EXPECT_EQ(bare.minimumDay, 1);
    EXPECT_EQ(bare.rewardSource, -1);
    EXPECT_TRUE(bare.prerequisites.empty());
    EXPECT_TRUE(bare.markIds.empty());
    EXPECT_TRUE(bare.lines.empty());

    EXPECT_EQ(events[2].id, 999999);
    // An event with no name is written as a zero-length string.
    EXPECT_EQ(events[2].name, "");
    // A pair may name the same source twice.
    EXPECT_EQ(events[2].sourceA, 5);
    EXPECT_EQ(events[2].sourceB, 5);
}

TEST_F(CaseCompilerTest, SceneFilesReadBack) {
    const CompiledFiles files = CompileSmallCase();
    const std::vector<DatEvent> opening = ReadStoryBytes(files.at("openingdata.dat"));
    ASSERT_EQ(opening.size(), 1u);
    EXPECT_EQ(opening[0].id, 1);
    ASSERT_EQ(opening[0].lines.size(), 1u);
    EXPECT_EQ(opening[0].lines[0].portraitKey, "karvo01");
    EXPECT_EQ(opening[0].lines[0].text, Sjis("はじまり"));

    // A scene file with no events is only its 4-byte count of 0.
    EXPECT_TRUE(ReadStoryBytes(files.at("startdata.dat")).empty());
    EXPECT_EQ(files.at("startdata.dat"), std::string(4, '\0'));

    const std::vector<DatEvent> ending = ReadStoryBytes(files.at("endingdata.dat"));
    ASSERT_EQ(ending.size(), 1u);
    EXPECT_EQ(ending[0].id, 7);
    EXPECT_EQ(ending[0].lines[0].portraitKey, "orvel03");
}

TEST_F(CaseCompilerTest, SourcesReadBackFieldByField) {
    const std::vector<DatSource> sources = ReadSourceBytes(CompileSmallCase().at("sourcedata.dat"));
    ASSERT_EQ(sources.size(), 3u);
    EXPECT_EQ(sources[0].id, 1);
    EXPECT_EQ(sources[0].startFlag, 1);
    EXPECT_EQ(sources[0].category, "\x8e\x96\x8c\x8f\x8a\x54\x97\x76");  // 事件概要
    EXPECT_EQ(sources[0].title, "\x93\x83\x82\xcc\x8e\x96\x8c\x8f");     // 塔の事件
    EXPECT_EQ(sources[0].text, Sjis("<red>時計</red>が止まっていた。\n次の行"));
    EXPECT_EQ(sources[1].id, 2);
    EXPECT_EQ(sources[1].startFlag, 0);
    EXPECT_EQ(sources[1].category, "\x8f\xd8\x8c\xbe");  // 証言
    EXPECT_EQ(sources[2].id, 5);
    EXPECT_EQ(sources[2].startFlag, 0);
    EXPECT_EQ(sources[2].text, "");
}

// The exact bytes of one record of each kind: field order, widths and byte order.
TEST_F(CaseCompilerTest, RecordBytesAreLittleEndianInFieldOrder) {
    // 258 is 0x0102, so its two nonzero bytes reveal the byte order. Each file holds one record,
    // so every field position can be checked.
    folder_.WriteAll({
        {"sources.yaml", "- {id: 258, start: true, category: 推理, title: A, text: BC}\n"},
        {"events.yaml",
         "- {id: 999999, sound: 3, name: N, pair: [258, 258], min_day: 4, reward: 258,"
         " requires: [999999], marks: [], lines: [{orvel01: x}]}\n"},
        {"opening.yaml", "[]\n"},
        {"start.yaml", "[]\n"},
        {"ending.yaml", "[]\n"},
    });
    folder_.AddPortraits({"orvel01"});
    Diagnostics diagnostics;
    const auto files =
        CaseCompiler::CompileToBytes(folder_.CasePath(), folder_.GraphPath(), diagnostics);
    ASSERT_TRUE(files) << AllDiagnostics(diagnostics);
    using namespace std::string_literals;
    // Source record layout: count 1, id 258 as "\x02\x01\0\0", the start flag as a single byte,
    // then category, title and text. Each string is a 4-byte length followed by its bytes, with no
    // terminator; the category takes 4 bytes in Shift-JIS.
    EXPECT_EQ(files->at("sourcedata.dat"),
              "\1\0\0\0"s
              "\x02\x01\0\0"s
              "\1"s
              "\4\0\0\0\x90\x84\x97\x9d"s
              "\1\0\0\0A"s
              "\2\0\0\0BC"s);
    // Event record layout: count, id 999999 (0x0F423F, hence "\x3f\x42\x0f\0"), sound 3, name,
    // both pair ids, min_day 4, reward. Then come requires as a count of 1 and its id, and marks
    // as a count of 0. The lines follow as a count, the reserved 0, the 7-byte portrait key and
    // the text.
    EXPECT_EQ(files->at("eventdata.dat"),
              "\1\0\0\0"s
              "\x3f\x42\x0f\0"s
              "\3\0\0\0"s
              "\1\0\0\0N"s
              "\x02\x01\0\0"s
              "\x02\x01\0\0"s
              "\4\0\0\0"s
              "\x02\x01\0\0"s
              "\1\0\0\0\x3f\x42\x0f\0"s
              "\0\0\0\0"s
              "\1\0\0\0"s
              "\0\0\0\0"s
              "\7\0\0\0orvel01"s
              "\1\0\0\0x"s);
}

// The game plays a case with no sources, so the compiler makes one: a count of 0 and nothing more.
TEST_F(CaseCompilerTest, ACaseWithoutSourcesCompiles) {
    // The only event has no pair and no reward, so it needs no source at all.
    folder_.WriteAll({
        {"sources.yaml", "[]\n"},
        {"events.yaml", "- {id: 999999, min_day: 2, lines: [{orvel01: x}]}\n"},
        {"opening.yaml", "[]\n"},
        {"start.yaml", "[]\n"},
        {"ending.yaml", "[]\n"},
    });
    folder_.AddPortraits({"orvel01"});
    Diagnostics diagnostics;
    const auto files =
        CaseCompiler::CompileToBytes(folder_.CasePath(), folder_.GraphPath(), diagnostics);
    ASSERT_TRUE(files) << AllDiagnostics(diagnostics);
    EXPECT_EQ(files->at("sourcedata.dat"), std::string(4, '\0'));
    EXPECT_EQ(ReadStoryBytes(files->at("eventdata.dat")).size(), 1u);
}

// Each "あ" takes 2 bytes in Shift-JIS, so 1024 of them make exactly the 2048-byte limit. The
// refusal tests check the 2049-byte case.
TEST_F(CaseCompilerTest, StringOfExactly2048BytesIsAccepted) {
    std::map<std::string, std::string> files = SmallCase();
    std::string title;
    for (int i = 0; i < 1024; ++i) {
        title += "あ";
    }
    files["sources.yaml"] += "- {id: 6, category: 証言, title: " + title + ", text: x}\n";
    folder_.WriteAll(files);
    folder_.AddPortraits(kSmallCasePortraits);
    Diagnostics diagnostics;
    const auto compiled =
        CaseCompiler::CompileToBytes(folder_.CasePath(), folder_.GraphPath(), diagnostics);
    ASSERT_TRUE(compiled) << AllDiagnostics(diagnostics);
    // The appended source id 6 is expected as the last record, with its title unshortened.
    EXPECT_EQ(ReadSourceBytes(compiled->at("sourcedata.dat")).back().title.size(), 2048u);
}

TEST_F(CaseCompilerTest, CompileWritesTheFiveFiles) {
    const CompiledFiles expected = CompileSmallCase();
    Diagnostics diagnostics;
    ASSERT_TRUE(CaseCompiler::Compile(
        {folder_.CasePath(), folder_.GraphPath(), folder_.OutputPath()}, diagnostics));
    ASSERT_EQ(expected.size(), 5u);
    for (const auto& [name, bytes] : expected) {
        EXPECT_EQ(ReadWholeFile(folder_.OutputPath() / name), bytes) << name;
    }
    EXPECT_FALSE(std::filesystem::exists(folder_.OutputPath() / "eventdata.dat.part"));
}

TEST_F(CaseCompilerTest, RefusedCaseWritesNothing) {
    folder_.WriteAll(SmallCase());
    // A single event 10 leaves the case without its case-solved event 999999, so the compile is
    // refused.
    folder_.Write("events.yaml", "- id: 10\n");
    Diagnostics diagnostics;
    EXPECT_FALSE(CaseCompiler::Compile(
        {folder_.CasePath(), folder_.GraphPath(), folder_.OutputPath()}, diagnostics));
    EXPECT_FALSE(diagnostics.Empty());
    // A refused case must not even create the output folder.
    EXPECT_FALSE(std::filesystem::exists(folder_.OutputPath()));
}

// No portraits are added here. Passing no graph folder means portrait keys are not checked against
// image files.
TEST_F(CaseCompilerTest, WithoutGraphFolderPortraitFilesAreNotLookedFor) {
    folder_.WriteAll(SmallCase());
    Diagnostics diagnostics;
    EXPECT_TRUE(CaseCompiler::CompileToBytes(folder_.CasePath(), std::nullopt, diagnostics))
        << AllDiagnostics(diagnostics);
}

// The format is "file:line: reason"; a line of 0 drops the line part.
TEST(DiagnosticFormat, NamesFileAndLine) {
    // Filled in member by member: from a braced temporary GCC 12 warns falsely that its strings
    // may be uninitialized.
    casec::Diagnostic diagnostic;
    diagnostic.at.file = "case/events.yaml";
    diagnostic.at.line = 12;
    diagnostic.reason = "reason";
    EXPECT_EQ(casec::FormatDiagnostic(diagnostic), "case/events.yaml:12: reason");
    diagnostic.at.line = 0;
    EXPECT_EQ(casec::FormatDiagnostic(diagnostic), "case/events.yaml: reason");
}

}  // namespace
}  // namespace content_test
