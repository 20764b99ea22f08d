/*
 * Accessors that return copies of a source's strings, and the listing test that also puts a marked
 * source under the new sources.
 */
#include "model/source.h"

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
    return category == listing || (listing == kNewSourcesListing && newMark);
}
