// A category click's command: lists its sources, or refuses when none is owned.
#pragma once

#include <string>

#include "screens/effects/effect.h"

class CategoryObject;

// A category was clicked: lists its sources and marks the entry, or refuses when the player
// owns none of them.
class CreateSourceWindowEffect : public Effect {
  public:
    // The entry belongs to the main window, which outlives the effect pass.
    CreateSourceWindowEffect(std::string category, CategoryObject* entry);
    ~CreateSourceWindowEffect() override;

    void Execute() override;

  private:
    std::string category_;
    CategoryObject* entry_;
};
