// Feeds arbitrary bytes to the one-line coloured text: finding tags, splitting into pieces and
// drawing must end and stay within the text whatever the tags and bytes.
#include <cstddef>
#include <cstdint>

#include "engine/font_handles.h"
#include "engine/named_colors.h"
#include "kit/kit.h"
#include "tests/fuzz/text_fuzz_support.h"
#include "text/via_string.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kit::FakeBackend& fake = FakeKit();
    if (size == 0) {
        return 0;
    }
    ViaString line;
    line.font = FontHandles::font18;
    line.color = NamedColors::white;
    line.hoverColor = NamedColors::lightGreen;
    // The first byte chooses whether the tags' own colours are used.
    line.useTagColors = (data[0] & 1) != 0;
    line.text.assign(reinterpret_cast<const char*>(data) + 1, size - 1);
    line.Draw(0, 0);
    if (line.HasTag()) {
        line.Split();
        line.pieces.clear();
    }
    fake.ClearDraws();
    return 0;
}
