// Byte builders for the data and save files, and a fixture that publishes a fresh event list,
// source list and player on the fake backend with the temporary directory as home.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "model/event_list.h"
#include "model/player_mng.h"
#include "model/source_list.h"
#include "screens/effects/effect_list.h"
#include "tests/support/fake_kit.h"

// The bytes of a file, field by field, little-endian.
class FileBytes {
  public:
    FileBytes& Int32(std::int32_t value);
    FileBytes& Byte(std::uint8_t value);
    // An int32 length, then the bytes.
    FileBytes& String(const std::string& text);
    FileBytes& Raw(const std::string& bytes);
    const std::string& bytes() const { return bytes_; }

  private:
    std::string bytes_;
};

struct LineRecord {
    std::string portraitKey;
    std::string text;
};

// A story event as a story file holds it; the setters allow one-line records in tests.
struct EventRecord {
    explicit EventRecord(std::int32_t eventId = 0) : id(eventId) {}

    EventRecord& SourceA(std::int32_t value) { return Set(sourceA, value); }
    EventRecord& SourceB(std::int32_t value) { return Set(sourceB, value); }
    EventRecord& MinimumDay(std::int32_t value) { return Set(minimumDay, value); }
    EventRecord& RewardSource(std::int32_t value) { return Set(rewardSource, value); }
    EventRecord& Prerequisites(std::vector<std::int32_t> value) {
        return Set(prerequisites, value);
    }
    EventRecord& MarkIds(std::vector<std::int32_t> value) { return Set(markIds, value); }
    EventRecord& Lines(std::vector<LineRecord> value) { return Set(lines, value); }
    EventRecord& SoundId(std::int32_t value) { return Set(soundId, value); }
    EventRecord& Name(std::string value) { return Set(name, value); }

    std::int32_t id;
    std::int32_t sourceA = -1;
    std::int32_t sourceB = -1;
    std::int32_t minimumDay = 1;
    std::int32_t rewardSource = -1;
    std::vector<std::int32_t> prerequisites;
    std::vector<std::int32_t> markIds;
    std::vector<LineRecord> lines;
    std::int32_t soundId = 0;
    std::string name = "event";

  private:
    template <class T>
    EventRecord& Set(T& field, T value) {
        field = std::move(value);
        return *this;
    }
};

// A source as the source file holds it.
struct SourceRecord {
    explicit SourceRecord(std::int32_t sourceId = 0) : id(sourceId) {}

    SourceRecord& StartFlag(std::uint8_t value) { return Set(startFlag, value); }
    SourceRecord& Category(std::string value) { return Set(category, value); }
    SourceRecord& Title(std::string value) { return Set(title, value); }
    SourceRecord& Text(std::string value) { return Set(text, value); }

    std::int32_t id;
    std::uint8_t startFlag = 0;
    std::string category = "証言";
    std::string title = "title";
    std::string text = "text";

  private:
    template <class T>
    SourceRecord& Set(T& field, T value) {
        field = std::move(value);
        return *this;
    }
};

void AppendEvent(FileBytes& bytes, const EventRecord& event);
std::string StoryFile(const std::vector<EventRecord>& events);
void AppendSource(FileBytes& bytes, const SourceRecord& source);
std::string SourceFile(const std::vector<SourceRecord>& sources);

// A fresh EffectList, EventList, SourceList and PlayerMng published through GeneralInformation,
// the temporary directory as the home directory with "data" and "data/save" in it, and no error
// pending before or after the test.
class ModelTest : public FakeKitTest {
  protected:
    ModelTest();
    ~ModelTest() override;

    // The pending ErrorMng text ("" for none), which is then emptied.
    std::string TakeError();

    // Puts events straight into the event table, as a story file would.
    void AddEvents(const std::vector<EventRecord>& records);
    // Puts sources straight into the source list and resets the player, as start-up does.
    void AddSources(const std::vector<SourceRecord>& records);
    Event& EventOf(std::int32_t id) { return *events.eventData.at(id); }
    Source& SourceOf(std::int32_t id) { return *sources.sources.at(id); }

    // Receives the bursts that deductions queue.
    EffectList effects;
    EventList events;
    SourceList sources;
    PlayerMng player;
};
