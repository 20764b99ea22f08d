/*
 * Reads the five YAML source files of a case folder into CaseData. LoadList loads one file and
 * checks that its root is a list, and each item goes through ReadEvent or ReadSource, which check
 * the field names and then read each field with the small Read helpers. Every refusal is added to
 * the diagnostics with its file and 1-based line, and a refused item is dropped while the rest of
 * the file is still read. path_ and content_ describe the file LoadList last loaded, and At and
 * ReadText depend on them.
 */
#include "tools/casec/case_reader.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>
#include <utility>

namespace casec {
namespace {

// Appended, not a literal + a string: GCC 12 gives a false -Wrestrict on the inlined insert.
std::string Quoted(std::string_view field) {
    return std::string("'").append(field).append("'");
}

// Block scalars end with a line feed that belongs to the layout of the file, not to the text.
std::string WithoutTrailingLineFeeds(std::string text) {
    // Every trailing line feed goes, not only one: a block that keeps "Hi\n\n" gives "Hi".
    while (!text.empty() && text.back() == '\n') {
        text.pop_back();
    }
    return text;
}

}  // namespace

CaseData CaseReader::ReadCase(const std::filesystem::path& caseFolder) {
    CaseData data;
    // Each file is read even when an earlier one failed, so one run reports problems across all
    // five; a missing or broken file gives an empty list plus a diagnostic.
    data.events = ReadStoryFile(caseFolder / kEventsSource);
    data.opening = ReadStoryFile(caseFolder / kOpeningSource);
    data.start = ReadStoryFile(caseFolder / kStartSource);
    data.ending = ReadStoryFile(caseFolder / kEndingSource);
    data.sources = ReadSourceFile(caseFolder / kSourcesSource);
    return data;
}

StoryFile CaseReader::ReadStoryFile(const std::filesystem::path& path) {
    StoryFile file;
    file.path = path.string();
    const std::optional<YAML::Node> list = LoadList(path, "events");
    if (list) {
        for (const YAML::Node& item : *list) {
            if (std::optional<StoryEvent> event = ReadEvent(item)) {
                file.events.push_back(std::move(*event));
            }
        }
    }
    return file;
}

SourceFile CaseReader::ReadSourceFile(const std::filesystem::path& path) {
    SourceFile file;
    file.path = path.string();
    const std::optional<YAML::Node> list = LoadList(path, "sources");
    if (list) {
        for (const YAML::Node& item : *list) {
            if (std::optional<CaseSource> source = ReadSource(item)) {
                file.sources.push_back(std::move(*source));
            }
        }
    }
    return file;
}

std::optional<YAML::Node> CaseReader::LoadList(const std::filesystem::path& path,
                                               std::string_view what) {
    path_ = path.string();
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    if (!in.is_open()) {
        diagnostics_.Add({path_, 0}, "cannot be read");
        return std::nullopt;
    }
    // content_ keeps the raw text so ReadText can look at the character where a scalar starts.
    content << in.rdbuf();
    content_ = content.str();
    YAML::Node root;
    try {
        root = YAML::Load(content_);
    } catch (const YAML::ParserException& error) {
        diagnostics_.Add({path_, error.mark.line + 1}, "YAML syntax: " + error.msg);
        return std::nullopt;
    }
    // An empty file loads as a null node rather than a sequence, so it is refused here instead of
    // read as an empty list.
    if (!root.IsSequence()) {
        diagnostics_.Add({path_, 0}, "must hold a list of " + std::string(what));
        return std::nullopt;
    }
    return root;
}

std::optional<StoryEvent> CaseReader::ReadEvent(const YAML::Node& node) {
    if (!node.IsMap()) {
        Refuse(node, "an event must be a map of fields");
        return std::nullopt;
    }
    // Unknown or repeated keys refuse the event before any value is read, so a misspelt field is
    // never ignored.
    if (!CheckFields(
            node,
            {"id", "name", "sound", "pair", "min_day", "reward", "requires", "marks", "lines"},
            "an event")) {
        return std::nullopt;
    }
    StoryEvent event;
    event.at = At(node);
    // id is the only required field of an event; absent fields keep the StoryEvent defaults (sound
    // 0, no pair, minimum day 1, no reward).
    if (!node["id"]) {
        Refuse(node, "an event needs an 'id'");
        return std::nullopt;
    }
    // Each read runs before '&& ok', so one bad field does not stop the others from being read and
    // reported in the same run.
    bool ok = ReadInt(node["id"], "id", &event.id);
    if (node["name"]) {
        ok = ReadText(node["name"], "name", &event.name) && ok;
    }
    if (node["sound"]) {
        ok = ReadInt(node["sound"], "sound", &event.soundId) && ok;
    }
    if (node["pair"]) {
        ok = ReadPair(node["pair"], &event) && ok;
    }
    if (node["min_day"]) {
        ok = ReadInt(node["min_day"], "min_day", &event.minimumDay) && ok;
    }
    if (node["reward"]) {
        ok = ReadInt(node["reward"], "reward", &event.rewardSource) && ok;
    }
    if (node["requires"]) {
        ok = ReadIdList(node["requires"], "requires", &event.prerequisites) && ok;
    }
    if (node["marks"]) {
        ok = ReadIdList(node["marks"], "marks", &event.markIds) && ok;
    }
    if (node["lines"]) {
        ok = ReadLines(node["lines"], &event) && ok;
    }
    if (!ok) {
        return std::nullopt;
    }
    return event;
}

std::optional<CaseSource> CaseReader::ReadSource(const YAML::Node& node) {
    if (!node.IsMap()) {
        Refuse(node, "a source must be a map of fields");
        return std::nullopt;
    }
    if (!CheckFields(node, {"id", "start", "category", "title", "text"}, "a source")) {
        return std::nullopt;
    }
    CaseSource source;
    source.at = At(node);
    bool ok = true;
    // Every missing field is reported before returning, so a source lacking both title and text
    // gets two diagnostics.
    for (const char* field : {"id", "category", "title", "text"}) {
        if (!node[field]) {
            Refuse(node, "a source needs " + Quoted(field));
            ok = false;
        }
    }
    if (!ok) {
        return std::nullopt;
    }
    ok = ReadInt(node["id"], "id", &source.id);
    ok = ReadText(node["category"], "category", &source.category) && ok;
    ok = ReadText(node["title"], "title", &source.title) && ok;
    ok = ReadText(node["text"], "text", &source.text) && ok;
    if (node["start"]) {
        const YAML::Node start = node["start"];
        // Only the exact scalars true and false are accepted; True, yes or a list are refused, and
        // an absent flag stays false.
        const std::string value = start.IsScalar() ? start.Scalar() : "";
        if (value == "true" || value == "false") {
            source.startFlag = value == "true";
        } else {
            Refuse(start, "'start' must be true or false");
            ok = false;
        }
    }
    if (!ok) {
        return std::nullopt;
    }
    return source;
}

bool CaseReader::CheckFields(const YAML::Node& map, std::initializer_list<std::string_view> known,
                             std::string_view what) {
    bool ok = true;
    // seen only holds known keys, so an unknown key given twice is reported as unknown both times,
    // not as repeated.
    std::set<std::string> seen;
    for (const auto& field : map) {
        const std::string key = field.first.IsScalar() ? field.first.Scalar() : "";
        bool isKnown = false;
        for (std::string_view name : known) {
            isKnown = isKnown || name == key;
        }
        if (!isKnown) {
            Refuse(field.first, Quoted(key) + " is not a field of " + std::string(what));
            ok = false;
        } else if (!seen.insert(key).second) {
            Refuse(field.first, Quoted(key) + " is given twice");
            ok = false;
        }
    }
    return ok;
}

bool CaseReader::ReadInt(const YAML::Node& node, std::string_view field,
                         Located<std::int32_t>* out) {
    const std::string text = node.IsScalar() ? node.Scalar() : "";
    std::int64_t value = 0;
    // Parsing into 64 bits separates range errors from bad text: 3000000000 parses but fails the
    // range check, 12abc fails the end check, and a leading + is refused because from_chars does
    // not accept it.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
        value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max()) {
        Refuse(node, Quoted(field) + " must be a whole number that fits in 32 bits");
        return false;
    }
    *out = {static_cast<std::int32_t>(value), At(node)};
    return true;
}

bool CaseReader::ReadText(const YAML::Node& node, std::string_view field,
                          Located<std::string>* out) {
    if (!node.IsScalar()) {
        Refuse(node, Quoted(field) + " must be a text");
        return false;
    }
    Location at = At(node);
    const auto start = static_cast<std::size_t>(std::max(node.Mark().pos, 0));
    // literalBlock is set only when the character at the scalar's mark is '|'; a folded, quoted or
    // plain text leaves it false.
    at.literalBlock = start < content_.size() && content_[start] == '|';
    *out = {WithoutTrailingLineFeeds(node.Scalar()), at};
    return true;
}

bool CaseReader::ReadIdList(const YAML::Node& node, std::string_view field,
                            std::vector<Located<std::int32_t>>* out) {
    if (!node.IsSequence()) {
        Refuse(node, Quoted(field) + " must be a list of event ids");
        return false;
    }
    bool ok = true;
    for (const YAML::Node& item : node) {
        Located<std::int32_t> id;
        // A bad id is refused but the loop goes on, so each bad item gets its own diagnostic and
        // good ones are still appended.
        if (ReadInt(item, field, &id)) {
            out->push_back(id);
        } else {
            ok = false;
        }
    }
    return ok;
}

bool CaseReader::ReadPair(const YAML::Node& node, StoryEvent* event) {
    // pair: [3, 7] sets sourceA to 3 and sourceB to 7; a scalar or a list of any other length is
    // refused whole.
    if (!node.IsSequence() || node.size() != 2) {
        Refuse(node, "'pair' must be a list of two source ids");
        return false;
    }
    const bool ok = ReadInt(node[0], "pair", &event->sourceA);
    return ReadInt(node[1], "pair", &event->sourceB) && ok;
}

bool CaseReader::ReadLines(const YAML::Node& node, StoryEvent* event) {
    if (!node.IsSequence()) {
        Refuse(node, "'lines' must be a list of lines");
        return false;
    }
    bool ok = true;
    for (const YAML::Node& item : node) {
        // A line like '- detective: Hello' is a one-key map; an item with two keys is refused, so
        // each item gives exactly one StoryLine.
        if (!item.IsMap() || item.size() != 1) {
            Refuse(item, "a line must be one 'portrait: text' entry");
            ok = false;
            continue;
        }
        const auto entry = item.begin();
        StoryLine line;
        // If the key cannot be read, the text is not read at all, so that line gives a single
        // diagnostic.
        if (ReadText(entry->first, "portrait key", &line.portraitKey) &&
            ReadText(entry->second, "line text", &line.text)) {
            event->lines.push_back(std::move(line));
        } else {
            ok = false;
        }
    }
    return ok;
}

Location CaseReader::At(const YAML::Node& node) const {
    // A node without a mark has line -1 and so gets 0, the same line used for whole-file
    // diagnostics.
    return {path_, std::max(node.Mark().line + 1, 0)};
}

void CaseReader::Refuse(const YAML::Node& node, std::string reason) {
    diagnostics_.Add(At(node), std::move(reason));
}

}  // namespace casec
