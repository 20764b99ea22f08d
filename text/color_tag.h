// The colour tag of a multi-line text.
#pragma once

#include "text/tag.h"

// A colour for the bytes it covers.
class ColorTag final : public Tag {
  public:
    int GetColor() const override;

    int color = 0;
};
