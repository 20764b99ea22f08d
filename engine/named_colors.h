// The thirteen colours that every screen shares.
#pragma once

// The thirteen colour values every screen shares, made once at start-up.
namespace NamedColors {
extern int white;
extern int black;
extern int blue;
extern int red;
extern int green;
extern int yellow;
extern int navy;
extern int darkGreen;
extern int grey;
extern int lightBlue;
extern int lightRed;
extern int orange;
extern int lightGreen;
}  // namespace NamedColors

// Makes the named colours with the kit.
void InitColors();
