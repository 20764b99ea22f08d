// The six font handles that every screen draws text with.
#pragma once

// The six font handles of the private font (or of the kit's default face).
namespace FontHandles {
extern int font12;
extern int font14;
extern int font18;
extern int font24;
extern int font32;
extern int font64;
}  // namespace FontHandles

// The size of one of the six font handles; a handle that is none of them gives 0.
int GetFontSize(int font);
