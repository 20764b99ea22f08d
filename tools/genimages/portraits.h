#pragma once

#include "canvas.h"

namespace genimages {

inline constexpr int kPortraitWidth = 96;
inline constexpr int kPortraitHeight = 100;
inline constexpr int kExpressions = 5;

// The three speakers: the vain prosecutor, his dry assistant, and the witness.
enum class Speaker { Orvel, Karvo, Sela };

// Draws a speaker's bust with one of the five expressions (1 to 5) on a transparent ground:
// Orvel composed, grave, triumphant, drowsy, thinking; Karvo deadpan, wry smile, surprised,
// exasperated, brisk; Sela earnest, frightened, grateful, sad, resolute.
void DrawPortrait(Canvas& canvas, Speaker speaker, int expression);

}  // namespace genimages
