// A story file of any bytes is read or refused with a report; it never crashes or hangs.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/event_list.h"
#include "screens/objects/object.h"
#include "tests/fuzz/model_fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    model_fuzz::StartInput();
    model_fuzz::WriteInput("data/eventdata.dat", data, size);
    EventList events;
    events.LoadFile(events.eventData, "eventdata.dat");
    std::vector<Vosh::sp<Object>> lines;
    events.CreateConversationObjects(lines, events.eventData);
    model_fuzz::EndInput();
    return 0;
}
