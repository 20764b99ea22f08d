/*
 * Hands the clicked row's source id to the open source window's selection; with no source window
 * open, the click is dropped.
 */
#include "screens/effects/set_select_source_id_effect.h"

#include "screens/windows/source_window.h"
#include "screens/windows/window_list.h"

SetSelectSourceIDEffect::SetSelectSourceIDEffect(std::int32_t sourceId) : sourceId_(sourceId) {}

void SetSelectSourceIDEffect::Execute() {
    if (const Vosh::sp<SourceWindow> window = WindowList::GetSourceWindow()) {
        window->SelectSource(sourceId_);
    }
}
