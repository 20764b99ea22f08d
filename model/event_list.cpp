/*
 * Loads the four story files into id-keyed tables, with ReadEvent reading each record through one
 * DatReader and returning an empty pointer when any field fails. It also answers the rules'
 * questions about eventData: which event an id names, whether its prerequisites have occurred, and
 * which events a firing marks. Save and Load carry only each event's occurred flag, so eventData
 * must be loaded before a save is, or every saved id is reported as unknown.
 */
#include "model/event_list.h"

#include "engine/error_mng.h"
#include "engine/graph_mng.h"
#include "model/dat_reader.h"
#include "model/dat_writer.h"
#include "model/player_mng.h"
#include "model/record_table.h"
#include "model/save_file_layout.h"
#include "model/source.h"
#include "screens/objects/conversation_object.h"

namespace {

// The smallest records a story file can hold, so that a count can be checked against the file's
// size before anything is looped over: ten int32 fields and an empty name; an id; an int32 and
// two empty strings.
constexpr std::int64_t kMinimumEventBytes = 40;
constexpr std::int64_t kMinimumIdBytes = 4;
constexpr std::int64_t kMinimumLineBytes = 12;

// Looks an id up without ever adding it to the table.
Event* FindEvent(EventTable& table, std::int32_t id) {
    const auto found = table.find(id);
    return found == table.end() ? nullptr : found->second.Get();
}

}  // namespace

EventList::EventList() = default;

EventList::~EventList() = default;

void EventList::LoadAll() {
    LoadFile(eventData, "eventdata.dat");
    LoadFile(openingData, "openingdata.dat");
    LoadFile(startData, "startdata.dat");
    LoadFile(endingData, "endingdata.dat");
}

void EventList::LoadFile(EventTable& table, std::string fileName) {
    LoadRecordTable(table, RecordFile{fileName, fileName, kMinimumEventBytes}, &ReadEvent);
}

Vosh::sp<Event> EventList::ReadEvent(DatReader& reader) {
    Vosh::sp<Event> event(new Event);
    std::int32_t lineCount = 0;
    // Fields are read in file order, and && stops at the first failure. Each list count is checked
    // against the bytes left before its loop runs.
    const bool headerRead =
        reader.ReadInt32(event->id) && reader.ReadInt32(event->soundId) &&
        reader.ReadString(event->name) && reader.ReadInt32(event->sourceA) &&
        reader.ReadInt32(event->sourceB) && reader.ReadInt32(event->minimumDay) &&
        reader.ReadInt32(event->rewardSource) && ReadIds(reader, event->prerequisites) &&
        ReadIds(reader, event->markIds) && reader.ReadCount(lineCount, kMinimumLineBytes);
    if (!headerRead) {
        // The partly filled event is dropped, and the empty pointer tells the caller this record
        // could not be read.
        return Vosh::sp<Event>();
    }
    for (std::int32_t i = 0; i < lineCount; ++i) {
        if (!ReadLine(reader, *event)) {
            return Vosh::sp<Event>();
        }
    }
    return event;
}

bool EventList::ReadIds(DatReader& reader, std::vector<std::int32_t>& ids) {
    std::int32_t count = 0;
    if (!reader.ReadCount(count, kMinimumIdBytes)) {
        return false;
    }
    for (std::int32_t i = 0; i < count; ++i) {
        std::int32_t id = 0;
        if (!reader.ReadInt32(id)) {
            return false;
        }
        ids.push_back(id);
    }
    return true;
}

bool EventList::ReadLine(DatReader& reader, Event& event) {
    Vosh::sp<Conversation> line(new Conversation);
    if (!reader.ReadInt32(line->reserved) || !reader.ReadString(line->portraitKey)) {
        return false;
    }
    // The portrait is registered as soon as its key is read, before the text, so a line whose text
    // then fails has still registered its portrait.
    GraphMng::GetInstance().RegisterPortrait(line->portraitKey);
    if (!reader.ReadString(line->text)) {
        return false;
    }
    event.lines.push_back(line);
    return true;
}

Vosh::sp<Event> EventList::GetEvent(std::int32_t id) {
    // Uses find so that an unknown id is reported and gets an empty pointer; operator[] would add
    // an empty entry instead.
    const auto found = eventData.find(id);
    if (found == eventData.end()) {
        ErrorMng::GetInstance().Report("指定されたIDのイベントが見つかりませんでした");
        return Vosh::sp<Event>();
    }
    return found->second;
}

bool EventList::ArePrerequisitesMet(Vosh::sp<Event> event) {
    for (const std::int32_t id : event->prerequisites) {
        // A prerequisite that names no event can never occur, so it is never met.
        const Event* prerequisite = FindEvent(eventData, id);
        if (prerequisite == nullptr || !prerequisite->occurred) {
            return false;
        }
    }
    return true;
}

void EventList::MarkOccurred(Vosh::sp<Event> event) {
    for (const std::int32_t id : event->markIds) {
        if (Event* marked = FindEvent(eventData, id)) {
            marked->occurred = true;
        }
    }
}

void EventList::ResetOccurred() {
    // Only eventData is cleared; the opening, start and ending tables keep their flags.
    for (auto& [id, event] : eventData) {
        event->occurred = false;
    }
}

void EventList::CreateConversationObjects(std::vector<Vosh::sp<Object>>& out,
                                          const EventTable& table) {
    // Makes one conversation object per line, event by event in id order, with the line's portrait
    // and text. The caller's vector is appended to, not cleared.
    for (const auto& [id, event] : table) {
        for (const Vosh::sp<Conversation>& line : event->lines) {
            Vosh::sp<ConversationObject> object(new ConversationObject);
            *object->image = GraphMng::GetInstance().GetPortrait(line->portraitKey);
            object->SetText(line->text);
            out.push_back(object);
        }
    }
}

bool EventList::IsSourceExhausted(Vosh::sp<Source> source, PlayerMng* player) {
    // Returns false at the first event that has not occurred, names this source on either side,
    // has a sourceA that is -1 or owned, and has a sourceB the player holds or that is -1. When no
    // event passes all four, the source is exhausted.
    for (const auto& [id, event] : eventData) {
        if (event->occurred) {
            continue;
        }
        if (event->sourceA != source->id && event->sourceB != source->id) {
            continue;
        }
        if (event->sourceA != -1 && player->ownedSources.count(event->sourceA) == 0) {
            continue;
        }
        if (player->HasSource(event->sourceB)) {
            return false;
        }
    }
    return true;
}

void EventList::Save(std::FILE* file) {
    // Writes a count, then one id and one flag byte per event, in ascending id order.
    WriteInt32(file, static_cast<std::int32_t>(eventData.size()));
    for (const auto& [id, event] : eventData) {
        WriteInt32(file, event->id);
        WriteFlag(file, event->occurred);
    }
}

void EventList::Load(std::FILE* file) {
    DatReader reader(file);
    std::int32_t count = 0;
    // A count refused as too large leaves the reader failed, so the loop below does not run; a
    // count of 0 or less reads nothing.
    reader.ReadCount(count, SaveFileLayout::kEventBytes);
    for (std::int32_t i = 0; i < count && reader.Ok(); ++i) {
        std::int32_t id = 0;
        std::uint8_t occurred = 0;
        if (!reader.ReadInt32(id)) {
            return;
        }
        Vosh::sp<Event> event = GetEvent(id);
        // The flag byte is read even for an unknown id, so the next record stays in step; GetEvent
        // has already reported that id.
        if (reader.ReadByte(occurred) && event) {
            event->occurred = occurred != 0;
        }
    }
}
