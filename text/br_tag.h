// The line-break tag of a multi-line text.
#pragma once

#include "text/tag.h"

// A line break at each byte it covers.
class BRTag final : public Tag {
  public:
    int GetColor() const override;
};
