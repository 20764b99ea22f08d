/*
 * The volume slider: Draw puts the track 4 pixels down and the knob at the volume's value in
 * pixels from the left edge, and the hover look is the same. From the first press on, a drag sets
 * the volume from the cursor's x.
 */
#include "screens/objects/volume_config_object.h"

#include <algorithm>

#include "engine/config_mng.h"
#include "engine/graph_mng.h"
#include "engine/mouse.h"
#include "kit/kit.h"
#include "screens/position.h"

namespace {

constexpr int kMaxVolume = 255;
// The track lies this far below the slider's top.
constexpr int kTrackDrop = 4;
// The knob is drawn this far left of the volume's position.
constexpr int kKnobShift = 3;

}  // namespace

// Writes through image, so a base constructor must already have allocated it.
VolumeConfigObject::VolumeConfigObject() {
    *image = GraphMng::GetInstance().slider;
}

void VolumeConfigObject::Draw(double ox, double oy) {
    const int left = static_cast<int>(ox) + static_cast<int>(position->x);
    const int top = static_cast<int>(oy) + static_cast<int>(position->y);
    DrawImageAt(left, top + kTrackDrop, GraphMng::GetInstance().slider, 1);
    // Volume 100 at left 200 puts the knob's left edge at x 297.
    DrawImageAt(left + ConfigMng::GetInstance().volume - kKnobShift, top,
                GraphMng::GetInstance().bar, 1);
}

void VolumeConfigObject::DrawHovered(double ox, double oy) {
    Draw(ox, oy);
}

void VolumeConfigObject::OnDragStart(double ox, double oy) {
    // Calling OnDrag here makes the knob jump to the cursor on the first press.
    OnDrag(ox, oy);
}

void VolumeConfigObject::OnDrag(double ox, double) {
    const int left = static_cast<int>(ox) + static_cast<int>(position->x);
    // With left 200, a cursor at x 180 gives 0 and one at x 500 gives 255; the cursor's y is not
    // read, so dragging off the track still changes the volume.
    ConfigMng::GetInstance().SetVolume(std::clamp(mouseX - left, 0, kMaxVolume));
}
