/*
 * Feeds the compiler broken cases and checks each refusal. Every case is the shared small case
 * with one file replaced or removed. kRefusals lists them. The parameterised test writes each into
 * a fresh CaseFolder and accepts the run only if some diagnostic names the expected file, line and
 * reason. A final test checks that several faults in one file are all reported, in line order.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/content/case_folder.h"
#include "tests/content/small_case.h"
#include "tools/casec/case_compiler.h"

namespace content_test {
namespace {

// One broken case: the small case with one file replaced (or removed), and the refusal expected.
struct Refusal {
    // Human-readable name, also the source of the generated test name.
    const char* label;
    const char* file;
    // An empty string removes the file.
    std::string yaml;  // empty: the file is removed
    int line;          // 0: the refusal concerns the file as a whole
    // Matched as a substring of the diagnostic's reason.
    const char* reason;
};

// gtest prints a failing parameter through this, so failures show the label instead of the
// struct's raw contents.
void PrintTo(const Refusal& refusal, std::ostream* out) {
    *out << refusal.label;
}

const std::string kValidSources =
    "- {id: 1, start: true, category: 事件概要, title: 塔, text: 本文}\n"
    "- {id: 2, category: 証言, title: 証言, text: 本文}\n";

std::string Repeat(const std::string& text, int count) {
    std::string result;
    for (int i = 0; i < count; ++i) {
        result += text;
    }
    return result;
}

const Refusal kRefusals[] = {
    // Texts that the game cannot hold.
    {"character without Shift-JIS form", "sources.yaml",
     kValidSources + "- id: 3\n  category: 証言\n  title: 森鷗外の証言\n  text: x\n", 5,
     "title: 「鷗」 (U+9DD7) cannot be written in Shift-JIS"},
    {"string over 2048 bytes", "sources.yaml",
     kValidSources + "- id: 3\n  category: 証言\n  title: x\n  text: " + Repeat("あ", 1024) + "x\n",
     6, "text is 2049 bytes in Shift-JIS; a string holds at most 2048"},
    {"character without Shift-JIS form inside a block", "opening.yaml",
     "- id: 1\n  lines:\n    - karvo01: |\n        一行目\n        森鷗外\n", 5,
     "line: 「鷗」 (U+9DD7) cannot be written in Shift-JIS"},
    {"unclosed tag inside a block", "sources.yaml",
     kValidSources + "- id: 3\n  category: 証言\n  title: x\n  text: |\n    一行目\n    <red>赤\n",
     8, "text: tag <red> is never closed"},
    {"lone backslash at the end of a block", "opening.yaml",
     "- id: 1\n  lines:\n    - karvo01: |\n        一行目\n        二行目\\\n", 5,
     "line ends with a lone backslash"},
    {"NUL inside a text", "opening.yaml", "- id: 1\n  lines:\n    - karvo01: \"a\\0b\"\n", 3,
     "line holds a NUL character"},
    {"line ending in a lone backslash", "opening.yaml",
     "- id: 1\n  lines:\n    - karvo01: 'ab\\'\n", 3, "line ends with a lone backslash"},
    {"backslash before a two-byte character", "opening.yaml",
     "- id: 1\n  lines:\n    - karvo01: 'a\\あ'\n", 3,
     "a backslash before a two-byte character would split it"},
    {"unknown colour tag", "sources.yaml",
     kValidSources + "- {id: 3, category: 証言, title: x, text: <purple>紫</purple>}\n", 3,
     "text: unknown tag <purple>"},
    {"colour tag never closed", "sources.yaml",
     kValidSources + "- {id: 3, category: 証言, title: x, text: <red>赤</blue>}\n", 3,
     "text: tag <red> is never closed"},
    {"closing tag without opening", "sources.yaml",
     kValidSources + "- {id: 3, category: 証言, title: x, text: 赤</red>}\n", 3,
     "text: closing tag </red> has no opening tag"},
    {"tag hidden by a backslash trail byte", "sources.yaml",
     kValidSources + "- {id: 3, category: 証言, title: x, text: 表<red>赤</red>}\n", 3,
     "text: 「表」 (U+8868) right before '<' hides the tag"},

    // Ids.
    {"duplicate event id", "events.yaml", "- id: 999999\n- id: 20\n- id: 999999\n  name: again\n",
     3, "event id 999999 is used twice (first at line 1)"},
    {"duplicate source id", "sources.yaml",
     kValidSources + "- {id: 2, category: 推理, title: y, text: z}\n", 3,
     "source id 2 is used twice (first at line 2)"},
    {"negative source id", "sources.yaml",
     kValidSources + "- {id: -1, category: 推理, title: y, text: z}\n", 3,
     "source id -1 is negative"},
    {"pair names a missing source", "events.yaml", "- id: 999999\n  pair: [1, 3]\n", 2,
     "pair names source 3, which no source has"},
    {"reward names a missing source", "events.yaml", "- id: 999999\n  reward: 4\n", 2,
     "reward names source 4, which no source has"},
    {"prerequisite names a missing event", "events.yaml", "- id: 999999\n  requires:\n    - 20\n",
     3, "requires names event 20, which no event of the investigation has"},
    {"mark names a missing event", "events.yaml", "- id: 999999\n  marks: [999999, 5]\n", 2,
     "marks names event 5, which no event of the investigation has"},
    {"scene file names an event only it holds", "ending.yaml",
     "- id: 7\n- id: 8\n  requires: [7]\n", 3,
     "requires names event 7, which no event of the investigation has"},
    {"no case-solved event", "events.yaml", "- id: 10\n", 0, "has no case-solved event 999999"},

    // Categories, portraits and sounds.
    {"category outside the six", "sources.yaml",
     kValidSources + "- id: 3\n  category: 新規資料\n  title: x\n  text: y\n", 4,
     "category 「新規資料」 is not one of 事件概要, 人物情報, 現場状況, 物的証拠, 証言, 推理"},
    {"portrait key with a folder", "opening.yaml", "- id: 1\n  lines:\n    - ../karvo01: x\n", 3,
     "portrait key '../karvo01' is not a plain file name"},
    {"portrait key starting with a dot", "opening.yaml", "- id: 1\n  lines:\n    - .karvo01: x\n",
     3, "portrait key '.karvo01' is not a plain file name"},
    {"empty portrait key", "opening.yaml", "- id: 1\n  lines:\n    - '': x\n", 3,
     "portrait key '' is not a plain file name"},
    {"portrait key without an image", "start.yaml", "- id: 1\n  lines:\n\n    - sela01: x\n", 4,
     "portrait key 'sela01' has no image"},
    {"sound id above 16", "events.yaml", "- id: 999999\n  sound: 17\n", 2,
     "sound id 17 is outside 0 to 16"},
    {"negative sound id", "opening.yaml", "- id: 1\n  sound: -1\n", 2,
     "sound id -1 is outside 0 to 16"},

    // Malformed sources.
    {"missing file", "start.yaml", "", 0, "cannot be read"},
    {"YAML syntax error", "events.yaml", "- id: 999999\n  lines: [\n", 3, "YAML syntax"},
    {"not a list", "events.yaml", "id: 999999\n", 0, "must hold a list of events"},
    {"unknown field", "events.yaml", "- id: 999999\n  rewards: 1\n", 2,
     "'rewards' is not a field of an event"},
    {"field given twice", "sources.yaml",
     kValidSources + "- {id: 3, id: 4, category: 証言, title: x, text: y}\n", 3,
     "'id' is given twice"},
    {"event without id", "events.yaml", "- id: 999999\n- name: x\n", 2, "an event needs an 'id'"},
    {"source without text", "sources.yaml", kValidSources + "- {id: 3, category: 証言, title: x}\n",
     3, "a source needs 'text'"},
    {"id that is not a number", "events.yaml", "- id: 999999\n- id: ten\n", 2,
     "'id' must be a whole number that fits in 32 bits"},
    {"id beyond 32 bits", "events.yaml", "- id: 999999\n- id: 2147483648\n", 2,
     "'id' must be a whole number that fits in 32 bits"},
    {"pair of three", "events.yaml", "- id: 999999\n  pair: [1, 2, 1]\n", 2,
     "'pair' must be a list of two source ids"},
    {"start flag not a boolean", "sources.yaml",
     kValidSources + "- {id: 3, start: maybe, category: 証言, title: x, text: y}\n", 3,
     "'start' must be true or false"},
    {"line with two speakers", "opening.yaml",
     "- id: 1\n  lines:\n    - {karvo01: x, orvel01: y}\n", 3,
     "a line must be one 'portrait: text' entry"},
};

class CaseRefusalTest : public testing::TestWithParam<Refusal> {};

TEST_P(CaseRefusalTest, RefusesWithFileLineAndReason) {
    const Refusal& refusal = GetParam();
    CaseFolder folder;
    folder.WriteAll(SmallCase());
    folder.AddPortraits(kSmallCasePortraits);
    // The "missing file" case: the file is deleted instead of rewritten.
    if (refusal.yaml.empty()) {
        std::filesystem::remove(folder.CasePath() / refusal.file);
    } else {
        folder.Write(refusal.file, refusal.yaml);
    }

    casec::Diagnostics diagnostics;
    const auto files =
        casec::CaseCompiler::CompileToBytes(folder.CasePath(), folder.GraphPath(), diagnostics);

    // Any refusal must return no files at all.
    EXPECT_FALSE(files);
    std::string all;
    bool found = false;
    // All diagnostics are collected for the failure message. The test passes if any one of them
    // matches the expected file path (built as FilePath builds it), the exact line and the reason,
    // so extra diagnostics do not fail it.
    for (const casec::Diagnostic& diagnostic : diagnostics.List()) {
        all += casec::FormatDiagnostic(diagnostic) + "\n";
        found = found || (diagnostic.at.file == folder.FilePath(refusal.file) &&
                          diagnostic.at.line == refusal.line &&
                          diagnostic.reason.find(refusal.reason) != std::string::npos);
    }
    EXPECT_TRUE(found) << "expected " << refusal.file << ":" << refusal.line << ": "
                       << refusal.reason << "\ngot:\n"
                       << all;
}

// Turns each label into a test name by replacing every non-alphanumeric character with '_'; "pair
// of three" becomes "pair_of_three". Labels must stay distinct after this mapping, since gtest
// refuses duplicate parameter names.
INSTANTIATE_TEST_SUITE_P(EveryInvariant, CaseRefusalTest, testing::ValuesIn(kRefusals),
                         [](const testing::TestParamInfo<Refusal>& paramInfo) {
                             std::string name;
                             for (const char* c = paramInfo.param.label; *c != '\0'; ++c) {
                                 // The cast to unsigned char keeps isalnum defined for bytes above
                                 // 0x7F.
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             }
                             return name;
                         });

// Every fault of a case is listed at once, so an author fixes them in one round.
TEST(CaseRefusal, ListsEveryFaultNotOnlyTheFirst) {
    CaseFolder folder;
    folder.WriteAll(SmallCase());
    folder.AddPortraits(kSmallCasePortraits);
    folder.Write("events.yaml",
                 "- id: 999999\n"
                 "  sound: 20\n"
                 "  reward: 9\n"
                 "  lines:\n"
                 "    - nobody: x\n");
    casec::Diagnostics diagnostics;
    EXPECT_FALSE(
        casec::CaseCompiler::CompileToBytes(folder.CasePath(), folder.GraphPath(), diagnostics));
    // Exactly three diagnostics, ordered by line.
    ASSERT_EQ(diagnostics.List().size(), 3u);
    EXPECT_EQ(diagnostics.List()[0].at.line, 2);
    EXPECT_EQ(diagnostics.List()[1].at.line, 3);
    EXPECT_EQ(diagnostics.List()[2].at.line, 5);
}

}  // namespace
}  // namespace content_test
