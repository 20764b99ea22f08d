// The story events, read from the four story files, and the questions asked of them.
#pragma once

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "engine/vosh_sp.h"
#include "model/event.h"

class DatReader;
class Object;
class PlayerMng;
class Source;

// Story events by id, from the four story files.
using EventTable = std::map<std::int32_t, Vosh::sp<Event>>;

// The story events of the case, read once from the four story files, and the questions the
// rules and the screens ask of them.
class EventList {
  public:
    EventList();
    virtual ~EventList();

    void LoadAll();
    // Reads the story file of that name in the "data" folder into the table. A file that does not
    // open or that is damaged is reported through ErrorMng and adds nothing.
    void LoadFile(EventTable& table, std::string fileName);
    Vosh::sp<Event> GetEvent(std::int32_t id);
    bool ArePrerequisitesMet(Vosh::sp<Event> event);
    void MarkOccurred(Vosh::sp<Event> event);
    void ResetOccurred();
    void CreateConversationObjects(std::vector<Vosh::sp<Object>>& out, const EventTable& table);
    bool IsSourceExhausted(Vosh::sp<Source> source, PlayerMng* player);
    void Save(std::FILE* file);
    void Load(std::FILE* file);

    EventTable eventData;
    EventTable openingData;
    EventTable startData;
    EventTable endingData;

  private:
    static Vosh::sp<Event> ReadEvent(DatReader& reader);
    static bool ReadLine(DatReader& reader, Event& event);
    static bool ReadIds(DatReader& reader, std::vector<std::int32_t>& ids);
};
