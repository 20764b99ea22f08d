// One piece of case material: its category, title and description.
#pragma once

#include <cstdint>
#include <string>

// One piece of case material: its category, title and description.
class Source {
  public:
    virtual ~Source();

    std::string GetTitle() const;
    std::string GetCategory() const;
    std::string GetText() const;

    std::int32_t id = 0;
    std::string category;
    std::string title;
    std::string text;
    bool startFlag = false;
    bool newMark = false;
};
