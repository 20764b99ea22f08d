/*
 * Builds the little-endian bytes of story, source and save files for tests, and runs the ModelTest
 * fixture around each test. StoryFile and SourceFile write a count and then each record through
 * AppendEvent or AppendSource, in the field order the loaders read. The fixture constructor makes
 * the data folders, empties any pending error and publishes its own effect list, event list,
 * source list and player through GeneralInformation. The destructor empties the error again and
 * clears those pointers. AddEvents and AddSources fill the tables directly, skipping the file
 * readers.
 */
#include "tests/model/model_test_support.h"

#include <filesystem>

#include "engine/error_mng.h"
#include "engine/home_directory.h"

FileBytes& FileBytes::Int32(std::int32_t value) {
    // Shifting the unsigned copy keeps negative values well defined; -1 gives FF FF FF FF and 300
    // gives 2C 01 00 00, low byte first.
    const std::uint32_t bits = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) {
        bytes_.push_back(static_cast<char>((bits >> shift) & 0xFF));
    }
    return *this;
}

FileBytes& FileBytes::Byte(std::uint8_t value) {
    bytes_.push_back(static_cast<char>(value));
    return *this;
}

FileBytes& FileBytes::String(const std::string& text) {
    // The length is text.size(), a byte count, so multi-byte text is prefixed with its length in
    // bytes, not characters.
    Int32(static_cast<std::int32_t>(text.size()));
    bytes_ += text;
    return *this;
}

FileBytes& FileBytes::Raw(const std::string& bytes) {
    bytes_ += bytes;
    return *this;
}

void AppendEvent(FileBytes& bytes, const EventRecord& event) {
    bytes.Int32(event.id).Int32(event.soundId).String(event.name);
    bytes.Int32(event.sourceA).Int32(event.sourceB).Int32(event.minimumDay);
    bytes.Int32(event.rewardSource);
    bytes.Int32(static_cast<std::int32_t>(event.prerequisites.size()));
    for (const std::int32_t id : event.prerequisites) {
        bytes.Int32(id);
    }
    bytes.Int32(static_cast<std::int32_t>(event.markIds.size()));
    for (const std::int32_t id : event.markIds) {
        bytes.Int32(id);
    }
    bytes.Int32(static_cast<std::int32_t>(event.lines.size()));
    for (const LineRecord& line : event.lines) {
        // Each line is written as a leading int32 of 0, then the portrait key and text as
        // length-prefixed strings.
        bytes.Int32(0).String(line.portraitKey).String(line.text);
    }
}

std::string StoryFile(const std::vector<EventRecord>& events) {
    FileBytes bytes;
    bytes.Int32(static_cast<std::int32_t>(events.size()));
    for (const EventRecord& event : events) {
        AppendEvent(bytes, event);
    }
    return bytes.bytes();
}

// A source record is its int32 id, one start-flag byte, then category, title and text strings.
void AppendSource(FileBytes& bytes, const SourceRecord& source) {
    bytes.Int32(source.id).Byte(source.startFlag);
    bytes.String(source.category).String(source.title).String(source.text);
}

std::string SourceFile(const std::vector<SourceRecord>& sources) {
    FileBytes bytes;
    bytes.Int32(static_cast<std::int32_t>(sources.size()));
    for (const SourceRecord& source : sources) {
        AppendSource(bytes, source);
    }
    return bytes.bytes();
}

ModelTest::ModelTest() {
    std::filesystem::create_directories(tempDir() / "data" / "save");
    // The pending error is taken after the home directory is set, so no test starts with a message
    // left by earlier code.
    RememberHomeDirectory();
    TakeError();
    GeneralInformation::effectList = &effects;
    GeneralInformation::eventList = &events;
    GeneralInformation::sourceList = &sources;
    GeneralInformation::playerMng = &player;
    // Reset starts the player on a new game; AddSources runs it again once sources exist, so
    // start-flagged sources become owned.
    player.Reset();
}

ModelTest::~ModelTest() {
    TakeError();
    // Clearing the published pointers keeps later code from reaching members of a destroyed
    // fixture.
    GeneralInformation::effectList = nullptr;
    GeneralInformation::eventList = nullptr;
    GeneralInformation::sourceList = nullptr;
    GeneralInformation::playerMng = nullptr;
}

std::string ModelTest::TakeError() {
    ErrorMng& errors = ErrorMng::GetInstance();
    // PendingMessage is read only when HasPendingMessage is true, so "" stands for no message;
    // ShowPendingMessage runs in either case.
    const std::string message = errors.HasPendingMessage() ? errors.PendingMessage() : "";
    errors.ShowPendingMessage();
    return message;
}

// Unlike LoadFile, this registers no portraits; each line gets 0 as its first Conversation field,
// matching the zero the file writer emits.
void ModelTest::AddEvents(const std::vector<EventRecord>& records) {
    for (const EventRecord& record : records) {
        Vosh::sp<Event> event(new Event);
        event->id = record.id;
        event->name = record.name;
        event->soundId = record.soundId;
        event->sourceA = record.sourceA;
        event->sourceB = record.sourceB;
        event->rewardSource = record.rewardSource;
        event->minimumDay = record.minimumDay;
        event->prerequisites = record.prerequisites;
        event->markIds = record.markIds;
        for (const LineRecord& line : record.lines) {
            event->lines.push_back(
                Vosh::sp<Conversation>(new Conversation{0, line.portraitKey, line.text}));
        }
        events.eventData.emplace(record.id, event);
    }
}

void ModelTest::AddSources(const std::vector<SourceRecord>& records) {
    for (const SourceRecord& record : records) {
        Vosh::sp<Source> source(new Source);
        source->id = record.id;
        // Any nonzero start-flag byte becomes true.
        source->startFlag = record.startFlag != 0;
        source->category = record.category;
        source->title = record.title;
        source->text = record.text;
        sources.sources.emplace(record.id, source);
    }
    player.Reset();
}
