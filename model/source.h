// One piece of case material: its category, title and description.
#pragma once

#include <cstdint>
#include <string>

// The listing beside the six categories that holds the sources handed over at the latest day
// advance.
inline constexpr char kNewSourcesListing[] = "新規資料";

// One piece of case material: its category, title and description.
class Source {
  public:
    virtual ~Source();

    std::string GetTitle() const;
    std::string GetCategory() const;
    std::string GetText() const;
    // Whether the source is listed under a category: its own, or the new sources while its new
    // mark is on.
    bool IsListedUnder(const std::string& listing) const;

    std::int32_t id = 0;
    std::string category;
    std::string title;
    std::string text;
    bool startFlag = false;
    bool newMark = false;
};
