#pragma once

#include <vector>

#include "piece.h"

namespace gensounds {

// The seven music tracks, each named after its loop start in samples.
std::vector<Piece> MusicPieces();

}  // namespace gensounds
