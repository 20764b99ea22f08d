// One-line Shift-JIS text with its font and colours; '<name>' runs are drawn side by side.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/vosh_sp.h"

// A one-line Shift-JIS text with its font and colours; draws '<name>'...'</name>' runs as
// pieces side by side.
struct ViaString {
    static constexpr std::size_t npos = std::string::npos;

    ~ViaString();

    void Draw(double x, double y);
    bool HasTag();
    void Split();
    std::size_t FindTagStart(std::size_t position);
    std::size_t FindOpeningTag(std::size_t position);
    int ColorOfTag(std::string name);

    std::string text;
    int font = 0;
    int color = 0;
    int hoverColor = 0;
    double offsetX = 0.0;
    double offsetY = 0.0;
    std::vector<Vosh::sp<ViaString>> pieces;
    bool useTagColors = false;

  private:
    // Appends the piece of a run from runStart to its closing tag (found from searchFrom and
    // appended to the text when missing); returns the position after the closing tag.
    std::size_t AddTaggedPiece(const std::string& name, std::size_t searchFrom,
                               std::size_t runStart);
};
