// Finding, registering and opening the game's own font, and the six font handles.
#pragma once

#include <string>

// "data/font/" and the font file found; empty when none was found.
extern std::string privateFontPath;
// Face name of the six font handles; empty for the kit's default face.
extern std::string privateFontFamily;

// Finds, registers and opens the private font and makes the six font handles.
void LoadPrivateFont();
// Removes the registered private font at shut-down ("remove failure" when that fails).
void RemovePrivateFont();
// The family name of a known font file; empty for any other name.
std::string FontFamilyOfFile(std::string fileName);
std::string GetFontPath();
// Equality of two texts up to and including their first NUL byte.
bool IsSameString(std::string first, std::string second);
