#include "model/source.h"

namespace {

constexpr char kNewSources[] = "新規資料";

}  // namespace

Source::~Source() = default;

std::string Source::GetTitle() const {
    return title;
}

std::string Source::GetCategory() const {
    return category;
}

std::string Source::GetText() const {
    return text;
}

bool Source::IsListedUnder(const std::string& listing) const {
    return category == listing || (listing == kNewSources && newMark);
}
