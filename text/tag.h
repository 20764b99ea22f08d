// Base of the mark-up tags of a multi-line text: the byte range that each one covers.
#pragma once

#include <string>

// A mark-up tag of a multi-line text: the byte range of the parsed text it covers; what it does
// is told by its dynamic type.
class Tag {
  public:
    Tag() = default;
    Tag(const Tag&) = delete;
    Tag& operator=(const Tag&) = delete;
    // Virtual so that a tag held as a Tag is destroyed as its own kind.
    virtual ~Tag();

    virtual int GetColor() const = 0;

    std::string name;
    // Whole numbers: the first and the last byte covered; end below start covers nothing.
    double start = 0;
    double end = 0;
};
