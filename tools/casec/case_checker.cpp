/*
 * Checks a case's sources and story events and adds each problem it finds to the diagnostics at
 * its location. Check first gathers the source ids and the investigation's event ids, so that a
 * reference may name an id defined further on. It then checks the sources and the events of four
 * story files. Every text passes through CheckText, which converts it to Shift-JIS, checks its
 * size and then, by its kind, scans backslash marks or colour tags.
 */
#include "tools/casec/case_checker.h"

#include <algorithm>
#include <optional>
#include <system_error>
#include <utility>

namespace casec {
namespace {

// The tag names the mark-up accepts; FindTagFault reports any other name.
constexpr std::string_view kTagNames[] = {"red", "blue", "green", "yellow", "lightblue", "br"};

// The lead bytes of a two-byte Shift-JIS character; the byte after one belongs to the same
// character.
bool IsSjisLeadByte(unsigned char byte) {
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

bool IsPlainFileNameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '_' || c == '-';
}

// With no '/' allowed, a key names a file right inside the graph folder, and the leading-dot rule
// keeps out "." and "..".
bool IsPlainFileName(const std::string& name) {
    if (name.empty() || name.front() == '.') {
        return false;
    }
    for (const char c : name) {
        if (!IsPlainFileNameCharacter(c)) {
            return false;
        }
    }
    return true;
}

bool IsCategory(const std::string& name) {
    for (std::string_view category : kCategories) {
        if (category == name) {
            return true;
        }
    }
    return false;
}

bool IsTagName(const std::string& name) {
    for (std::string_view tag : kTagNames) {
        if (tag == name) {
            return true;
        }
    }
    return false;
}

std::string CategoryList() {
    std::string list;
    for (std::string_view category : kCategories) {
        list += (list.empty() ? "" : ", ") + std::string(category);
    }
    return list;
}

// The UTF-8 character that ends right before byte `end` of the text.
std::string CharacterBefore(const std::string& utf8, std::size_t end) {
    // Steps back over continuation bytes (10xxxxxx) to the lead byte: for C3 A9 3C and end 2 it
    // stops at 0 and returns C3 A9; end 0 gives an empty string.
    std::size_t begin = end;
    while (begin > 0) {
        --begin;
        if ((static_cast<unsigned char>(utf8[begin]) & 0xC0) != 0x80) {
            break;
        }
    }
    return utf8.substr(begin, end - begin);
}

// Position of the n-th (from 0) occurrence of a byte, or npos.
std::size_t NthPosition(const std::string& text, char byte, std::size_t n) {
    // n counts down, so n = 0 gives the first occurrence and n = 2 the third.
    std::size_t at = text.find(byte);
    while (at != std::string::npos && n-- > 0) {
        at = text.find(byte, at + 1);
    }
    return at;
}

struct TagFault {
    std::string reason;
    std::size_t line = 0;  // line feeds before the fault
};

// The first fault of the colour mark-up of a description, if any.
std::optional<TagFault> FindTagFault(std::string text) {
    // Counts line feeds in the text as cut so far. A cut removes only a known tag name with its
    // brackets, never a line feed, so the count matches the original.
    const auto fault = [&](std::size_t at, std::string reason) {
        const auto end = text.begin() + static_cast<std::ptrdiff_t>(at);
        return TagFault{std::move(reason),
                        static_cast<std::size_t>(std::count(text.begin(), end, '\n'))};
    };
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '<' || (i > 0 && text[i - 1] == '\\')) {
            ++i;
            continue;
        }
        // Searching from i + 2 makes the byte after '<' part of the name, so the name is never
        // empty and front() is defined: "<>>" gives the name ">".
        const std::size_t close = text.find('>', i + 2);
        if (close == std::string::npos) {
            return fault(i, "'<' opens a tag that has no '>'");
        }
        const std::string name = text.substr(i + 1, close - i - 1);
        // Every closing tag that was matched has been erased along with its opening, so a '/' name
        // found here has none.
        if (name.front() == '/') {
            return fault(i, "closing tag <" + name + "> has no opening tag");
        }
        if (!IsTagName(name)) {
            return fault(i, "unknown tag <" + name +
                                ">; the tags are red, blue, green, yellow, lightblue and br");
        }
        const std::string closing = "</" + name + ">";
        const std::size_t end = text.find(closing, close + 1);
        if (end == std::string::npos) {
            return fault(i, "tag <" + name + "> is never closed");
        }
        // The closing tag goes first because erasing the opening tag first would shift its
        // position. i stays put, so the run's first byte, which may open a nested tag, is scanned
        // next: "<red>a</red>" becomes "a".
        text.erase(end, closing.size());
        text.erase(i, close - i + 1);
    }
    return std::nullopt;
}

}  // namespace

CaseChecker::CaseChecker(const CaseData& data, std::optional<std::filesystem::path> graphFolder,
                         SjisConverter& converter, Diagnostics& diagnostics)
    : data_(data),
      graphFolder_(std::move(graphFolder)),
      converter_(converter),
      diagnostics_(diagnostics) {}

// Ids are gathered before any check so that a reference can name an id defined later; emplace
// keeps the first location of a duplicate.
void CaseChecker::Check() {
    for (const CaseSource& source : data_.sources.sources) {
        sourceIds_.emplace(source.id.value, source.id.at);
    }
    for (const StoryEvent& event : data_.events.events) {
        investigationEventIds_.emplace(event.id.value, event.id.at);
    }
    CheckSources();
    // Only the events file supplies investigation events, yet references in all four files are
    // checked against them.
    for (const StoryFile* file : {&data_.events, &data_.opening, &data_.start, &data_.ending}) {
        CheckStoryFile(*file);
    }
    if (!investigationEventIds_.contains(kCaseSolvedEventId)) {
        diagnostics_.Add({data_.events.path, 0},
                         "has no case-solved event " + std::to_string(kCaseSolvedEventId));
    }
}

void CaseChecker::CheckSources() {
    // A fresh map, unlike sourceIds_, so a duplicate is reported at its second use with the line
    // of its first.
    std::map<std::int32_t, Location> seen;
    for (const CaseSource& source : data_.sources.sources) {
        CheckId(source.id, "source");
        const auto [first, isNew] = seen.emplace(source.id.value, source.id.at);
        if (!isNew) {
            diagnostics_.Add(source.id.at, "source id " + std::to_string(source.id.value) +
                                               " is used twice (first at line " +
                                               std::to_string(first->second.line) + ")");
        }
        if (!IsCategory(source.category.value)) {
            diagnostics_.Add(source.category.at, "category 「" + source.category.value +
                                                     "」 is not one of " + CategoryList());
        }
        CheckText(source.title, "title", TextKind::plain);
        CheckText(source.text, "text", TextKind::description);
    }
}

void CaseChecker::CheckStoryFile(const StoryFile& file) {
    // Fresh for each file, so the same id in two story files is not reported.
    std::map<std::int32_t, Location> seen;
    for (const StoryEvent& event : file.events) {
        const auto [first, isNew] = seen.emplace(event.id.value, event.id.at);
        if (!isNew) {
            diagnostics_.Add(event.id.at, "event id " + std::to_string(event.id.value) +
                                              " is used twice (first at line " +
                                              std::to_string(first->second.line) + ")");
        }
        CheckEvent(event);
    }
}

void CaseChecker::CheckEvent(const StoryEvent& event) {
    CheckId(event.id, "event");
    CheckText(event.name, "name", TextKind::plain);
    // Both bounds are inclusive: 0 and kMaxSoundId pass.
    if (event.soundId.value < 0 || event.soundId.value > kMaxSoundId) {
        diagnostics_.Add(event.soundId.at, "sound id " + std::to_string(event.soundId.value) +
                                               " is outside 0 to " + std::to_string(kMaxSoundId));
    }
    if (event.HasPair()) {
        CheckSourceReference(event.sourceA, "pair");
        CheckSourceReference(event.sourceB, "pair");
    }
    // A reward of -1 is not looked up.
    if (event.rewardSource.value != -1) {
        CheckSourceReference(event.rewardSource, "reward");
    }
    // Prerequisites and marks must name investigation events, whichever story file holds this
    // event.
    for (const Located<std::int32_t>& id : event.prerequisites) {
        CheckEventReference(id, "requires");
    }
    for (const Located<std::int32_t>& id : event.markIds) {
        CheckEventReference(id, "marks");
    }
    for (const StoryLine& line : event.lines) {
        CheckPortraitKey(line.portraitKey);
        CheckText(line.text, "line", TextKind::line);
    }
}

void CaseChecker::CheckSourceReference(const Located<std::int32_t>& id, std::string_view role) {
    if (!sourceIds_.contains(id.value)) {
        diagnostics_.Add(id.at, std::string(role) + " names source " + std::to_string(id.value) +
                                    ", which no source has");
    }
}

void CaseChecker::CheckEventReference(const Located<std::int32_t>& id, std::string_view role) {
    if (!investigationEventIds_.contains(id.value)) {
        diagnostics_.Add(id.at, std::string(role) + " names event " + std::to_string(id.value) +
                                    ", which no event of the investigation has");
    }
}

void CaseChecker::CheckPortraitKey(const Located<std::string>& key) {
    if (!IsPlainFileName(key.value)) {
        diagnostics_.Add(key.at, "portrait key '" + key.value +
                                     "' is not a plain file name (letters, digits, '.', '_' and "
                                     "'-', not starting with '.')");
        // A bad name is reported alone, and no image is looked for.
        return;
    }
    if (!graphFolder_) {
        return;
    }
    const std::filesystem::path image = *graphFolder_ / (key.value + ".png");
    std::error_code error;
    // The error_code form turns a failed look-up into false instead of throwing, so that case is
    // reported as missing too.
    if (!std::filesystem::is_regular_file(image, error)) {
        diagnostics_.Add(key.at, "portrait key '" + key.value +
                                     "' has no image: " + image.string() + " does not exist");
    }
}

void CaseChecker::CheckId(const Located<std::int32_t>& id, std::string_view what) {
    if (id.value < 0) {
        diagnostics_.Add(id.at, std::string(what) + " id " + std::to_string(id.value) +
                                    " is negative; ids are 0 or more");
    }
}

void CaseChecker::CheckText(const Located<std::string>& text, std::string_view field,
                            TextKind kind) {
    // Conversion comes first because the later checks read the Shift-JIS bytes; a text that cannot
    // convert gets only this report.
    const SjisResult sjis = converter_.Convert(text.value);
    if (!sjis.ok) {
        // The report points at the first place the character appears in the UTF-8 text.
        const std::size_t at = text.value.find(sjis.badCharacter);
        diagnostics_.Add(LocationOfByte(text.at, text.value, at),
                         std::string(field) + ": " + DescribeCharacter(sjis.badCharacter) +
                             " cannot be written in Shift-JIS");
        return;
    }
    // Measured in Shift-JIS bytes, not UTF-8; exactly kMaxStringBytes passes.
    if (sjis.bytes.size() > kMaxStringBytes) {
        diagnostics_.Add(text.at, std::string(field) + " is " + std::to_string(sjis.bytes.size()) +
                                      " bytes in Shift-JIS; a string holds at most " +
                                      std::to_string(kMaxStringBytes));
    }
    if (const std::size_t nul = text.value.find('\0'); nul != std::string::npos) {
        diagnostics_.Add(
            LocationOfByte(text.at, text.value, nul),
            std::string(field) + " holds a NUL character, where the game would cut it off");
    }
    if (kind == TextKind::line) {
        CheckLineMarks(text, sjis.bytes);
    } else if (kind == TextKind::description) {
        CheckDescriptionTags(text, sjis.bytes);
    }
}

void CaseChecker::CheckLineMarks(const Located<std::string>& text, const std::string& sjis) {
    std::size_t i = 0;
    // A lead byte moves on two bytes, so its trail byte is never read as a backslash.
    while (i < sjis.size()) {
        const auto byte = static_cast<unsigned char>(sjis[i]);
        if (byte != '\\') {
            i += IsSjisLeadByte(byte) ? 2 : 1;
            continue;
        }
        // Only the first problem in a line is reported.
        if (i + 1 >= sjis.size()) {
            diagnostics_.Add(LocationOfByte(text.at, sjis, i), "line ends with a lone backslash");
            return;
        }
        if (IsSjisLeadByte(static_cast<unsigned char>(sjis[i + 1]))) {
            diagnostics_.Add(LocationOfByte(text.at, sjis, i),
                             "a backslash before a two-byte character would split it; a "
                             "backslash takes one one-byte character (\\s is a pause)");
            return;
        }
        // A backslash and the byte after it pass together, so of two backslashes in a row the
        // second never starts another mark.
        i += 2;
    }
}

void CaseChecker::CheckDescriptionTags(const Located<std::string>& text, const std::string& sjis) {
    // The structure is checked on the UTF-8 text, where no byte of a multi-byte character is 0x5C,
    // so this check cannot see the hidden tags the Shift-JIS scan below looks for.
    if (const std::optional<TagFault> fault = FindTagFault(text.value)) {
        Location at = text.at;
        // In a literal block the text's lines are counted from the line after its location;
        // elsewhere the report stays at the field itself.
        if (at.literalBlock) {
            at.line += 1 + static_cast<int>(fault->line);
        }
        diagnostics_.Add(at, "text: " + fault->reason);
        return;
    }
    std::size_t tagIndex = 0;
    std::size_t i = 0;
    // tagIndex counts the single-byte '<' met so far: with two before the hidden one, it is 2, and
    // NthPosition finds the third '<' in the UTF-8 text.
    while (i < sjis.size()) {
        const auto byte = static_cast<unsigned char>(sjis[i]);
        if (IsSjisLeadByte(byte)) {
            // A trail byte of 0x5C right before '<' looks like an escaping backslash to a scan
            // that checks only the byte before, so the tag would be taken as text.
            if (i + 2 < sjis.size() && sjis[i + 1] == '\\' && sjis[i + 2] == '<') {
                const std::size_t at = NthPosition(text.value, '<', tagIndex);
                diagnostics_.Add(LocationOfByte(text.at, text.value, at),
                                 "text: " + DescribeCharacter(CharacterBefore(text.value, at)) +
                                     " right before '<' hides the tag (its second byte "
                                     "is a backslash in Shift-JIS)");
                return;
            }
            i += 2;
            continue;
        }
        tagIndex += byte == '<' ? 1 : 0;
        ++i;
    }
}

}  // namespace casec
