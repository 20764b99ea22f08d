// Drawing a settings choice, in yellow when it is the value in force.
#pragma once

class StringObject;

// Draws a settings choice's text at its place, in yellow when it is the value in force and in
// its own colour otherwise.
void DrawSettingChoice(StringObject& choice, double ox, double oy, bool current);
