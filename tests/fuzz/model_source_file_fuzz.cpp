// A source file of any bytes is read or refused with a report; it never crashes or hangs.
#include <cstddef>
#include <cstdint>

#include "model/source_list.h"
#include "tests/fuzz/model_fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    model_fuzz::StartInput();
    model_fuzz::WriteInput("data/sourcedata.dat", data, size);
    SourceList sources;
    sources.Load();
    SourceTable owned;
    sources.CopyStartSources(owned);
    model_fuzz::EndInput();
    return 0;
}
