/*
 * Declares the interface drawing functions and the pixel sizes their images are made at; each
 * function draws in fixed coordinates for its own size, which main.cpp passes when it makes the
 * Canvas.
 */
#pragma once

#include "canvas.h"

namespace genimages {

// Sizes the screens draw these images at (the frame is stretched over boxes of any size).
inline constexpr int kFrameWidth = 80;
inline constexpr int kFrameHeight = 48;
inline constexpr int kConversationBoxWidth = 560;
inline constexpr int kConversationBoxHeight = 170;
inline constexpr int kIconSize = 20;
inline constexpr int kSliderWidth = 256;
inline constexpr int kSliderHeight = 5;
inline constexpr int kKnobWidth = 7;
inline constexpr int kKnobHeight = 13;
// The scroll mark size matches ScrollMark's fixed coordinates, with the tip on x = 15.
inline constexpr int kScrollMarkWidth = 30;
inline constexpr int kScrollMarkHeight = 16;
inline constexpr int kParticleSize = 32;

void DrawWindowFrame(Canvas& canvas);
void DrawConversationBox(Canvas& canvas);
void DrawSaveIcon(Canvas& canvas);
void DrawLoadIcon(Canvas& canvas);
void DrawSettingsIcon(Canvas& canvas);
void DrawHelpIcon(Canvas& canvas);
void DrawSliderTrack(Canvas& canvas);
void DrawSliderKnob(Canvas& canvas);
void DrawScrollUp(Canvas& canvas);
void DrawScrollDown(Canvas& canvas);
void DrawSuccessParticle(Canvas& canvas);
void DrawFailureParticle(Canvas& canvas);

}  // namespace genimages
