// A "config.ini" of any bytes leaves every setting usable.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/config_mng.h"
#include "model/save_mng.h"
#include "tests/fuzz/model_fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    model_fuzz::StartInput();
    model_fuzz::WriteInput("config.ini", data, size);
    // Reads the config.ini that WriteInput just replaced under the fuzz home directory.
    SaveMng::GetInstance().LoadConfig();
    const ConfigMng& config = ConfigMng::GetInstance();
    // Aborting turns an unusable text speed or a volume outside 0 to 255 into a fuzzer crash.
    if (!ConfigMng::IsUsableTextSpeed(config.textSpeed) || config.volume < 0 ||
        config.volume > 255) {
        std::abort();
    }
    // Clears the report a refused file left, so the next input starts without one.
    model_fuzz::EndInput();
    return 0;
}
