// Multi-line Shift-JIS text with colour and line-break tags, wrapped to a box and drawn.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/vosh_sp.h"
#include "text/simple_string.h"
#include "text/tag.h"

// A Shift-JIS text with colour and line-break tags, wrapped into a box of fixed width and drawn
// as runs of one font and one colour.
class SmartString {
  public:
    // Takes the tags and line feeds out of the text and records them as tags.
    void Parse();
    // Records the tag that a name stands for; a name it does not know makes no tag.
    void AddTag(std::string name, double start, double end);
    // Rebuilds the runs from the parsed text and the tags.
    void Layout();
    void ColorAt();
    bool IsLineBreakAt() const;
    // Places the character at the position and moves past it.
    void AddChar();
    void PlaceRun(const Vosh::sp<SimpleString>& run, double x, double y) const;
    bool WouldOverflow(const Vosh::sp<SimpleString>& run, const std::string& character) const;
    // Width and height of the laid-out text.
    std::pair<double, double> Measure() const;
    // Draws the runs with the box's top-left corner at (x, y).
    void Draw(double x, double y) const;

    int position = 0;
    int line = 0;
    int currentColor = 0;
    std::vector<Vosh::sp<Tag>> tags;
    int lineGap = 5;
    std::string text;
    std::vector<Vosh::sp<SimpleString>> runs;
    int defaultColor = 0;
    int font = 0;
    double wrapWidth = 0;
    double offsetX = 0;
    double offsetY = 0;
    int margin = 5;
    bool useTagColors = false;

  private:
    Vosh::sp<SimpleString> AppendRunAt(double x, double y);
    Vosh::sp<SimpleString> StartNewLine();
    double LineTop(int lineIndex) const;
    int CharacterLengthAt(int at) const;
    int TextWidth(const std::string& bytes) const;
};

// True for the marks that never begin a line: "。", "、", "," and ".".
bool IsNoLineStartChar(std::string character);
