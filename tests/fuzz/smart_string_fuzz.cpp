// Feeds arbitrary bytes to the multi-line text: parsing and laying out must end and stay within
// the text whatever the tags, line feeds and Shift-JIS bytes. The first byte picks the box width.
#include <cstddef>
#include <cstdint>

#include "engine/font_handles.h"
#include "engine/named_colors.h"
#include "kit/kit.h"
#include "tests/fuzz/text_fuzz_support.h"
#include "text/smart_string.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kit::FakeBackend& fake = FakeKit();
    if (size == 0) {
        return 0;
    }
    SmartString text;
    text.font = FontHandles::font18;
    text.defaultColor = NamedColors::white;
    text.wrapWidth = 2.0 * data[0];
    text.text.assign(reinterpret_cast<const char*>(data) + 1, size - 1);
    text.Parse();
    text.Layout();
    text.Measure();
    text.useTagColors = true;
    text.Layout();
    text.Draw(0, 0);
    fake.ClearDraws();
    return 0;
}
