// A small valid case that uses every field, and the portraits it names.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace content_test {

// One key for each line in the files below: two in event 10, one in the opening and one in the
// ending.
inline const std::vector<std::string> kSmallCasePortraits = {"orvel01", "karvo02", "karvo01",
                                                             "orvel03"};

// Line numbers matter to the refusal tests, which replace one file at a time.
inline std::map<std::string, std::string> SmallCase() {
    // Maps each file name to its YAML text. Together they cover a block text with a colour tag and
    // a pause escape, an explicit false start flag and an empty text. They also cover an event
    // with every field, whose marks name its own prerequisite and 999999, a bare event with only a
    // name, a pair of one source with itself, and an empty start file.
    return {
        {"sources.yaml",
         "- id: 1\n"
         "  start: true\n"
         "  category: 事件概要\n"
         "  title: 塔の事件\n"
         "  text: |\n"
         "    <red>時計</red>が止まっていた。\n"
         "    次の行\n"
         "- id: 2\n"
         "  category: 証言\n"
         "  title: 証言\n"
         "  text: 扉は閉まっていた\n"
         "- id: 5\n"
         "  start: false\n"
         "  category: 推理\n"
         "  title: 結論\n"
         "  text: ''\n"},
        {"events.yaml",
         "- id: 10\n"
         "  name: 時計の謎\n"
         "  sound: 9\n"
         "  pair: [1, 2]\n"
         "  min_day: 2\n"
         "  reward: 5\n"
         "  requires: [20]\n"
         "  marks: [20, 999999]\n"
         "  lines:\n"
         "    - orvel01: |\n"
         "        これは……\\s\n"
         "        妙だな\n"
         "    - karvo02: そうですか\n"
         "- id: 20\n"
         "  name: 待つ\n"
         "- id: 999999\n"
         "  pair: [5, 5]\n"},
        {"opening.yaml",
         "- id: 1\n"
         "  lines:\n"
         "    - karvo01: はじまり\n"},
        {"start.yaml", "[]\n"},
        {"ending.yaml",
         "- id: 7\n"
         "  lines:\n"
         "    - orvel03: おわり\n"},
    };
}

}  // namespace content_test
