// A save file of any bytes is loaded whole or changes nothing; it never crashes, hangs or names
// what the story lacks.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/error_mng.h"
#include "model/event_list.h"
#include "model/player_mng.h"
#include "model/save_mng.h"
#include "model/source_list.h"
#include "tests/fuzz/model_fuzz_support.h"

namespace {

// A small case: sources 1 to 4 (1 and 2 owned at the start) and events 10, 20 and 999999.
void FillCase(EventList& events, SourceList& sources) {
    for (std::int32_t id = 1; id <= 4; ++id) {
        Vosh::sp<Source> source(new Source);
        source->id = id;
        source->startFlag = id <= 2;
        sources.sources.emplace(id, source);
    }
    for (const std::int32_t id : {10, 20, 999999}) {
        Vosh::sp<Event> event(new Event);
        event->id = id;
        events.eventData.emplace(id, event);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    model_fuzz::StartInput();
    model_fuzz::WriteInput("data/save/fuzz.sav", data, size);
    EventList events;
    SourceList sources;
    PlayerMng player;
    FillCase(events, sources);
    GeneralInformation::eventList = &events;
    GeneralInformation::sourceList = &sources;
    GeneralInformation::playerMng = &player;
    player.Reset();
    player.dayCounter = 77;

    const bool loaded = SaveMng::GetInstance().Load("fuzz.sav");
    // A file that is not whole must leave the game in play as it was; one that is loaded names
    // only what the story holds, on a day that can still advance.
    if (!loaded && player.dayCounter != 77) {
        std::abort();
    }
    if (loaded && (ErrorMng::GetInstance().HasPendingMessage() || player.dayCounter < 1 ||
                   player.dayCounter > PlayerMng::kLastDay)) {
        std::abort();
    }
    GeneralInformation::eventList = nullptr;
    GeneralInformation::sourceList = nullptr;
    GeneralInformation::playerMng = nullptr;
    model_fuzz::EndInput();
    return 0;
}
