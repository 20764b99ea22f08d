// The fake kit that the text fuzz targets draw on: installed once, with the colours and the main
// font made.
#pragma once

#include <memory>

#include "engine/font_handles.h"
#include "engine/named_colors.h"
#include "kit/backend.h"
#include "kit/fake/fake_backend.h"
#include "kit/kit.h"

inline kit::FakeBackend& FakeKit() {
    static kit::FakeBackend& fake = []() -> kit::FakeBackend& {
        auto backend = std::make_unique<kit::FakeBackend>();
        kit::FakeBackend& installed = *backend;
        kit::InstallBackend(std::move(backend));
        InitColors();
        FontHandles::font18 = CreateFontToHandle("", 18, -1, 2, -1, -1, 0, -1);
        return installed;
    }();
    return fake;
}
