// The game-programming kit: window, drawing, text, sound, input, time and chance.
// Every call returns 0 for success and -1 for failure unless said otherwise. Handles are
// ints, negative for failure. Text is Shift-JIS (code page 932).
#pragma once

#include <cstdint>

// Draw target of SelectDrawTarget: the back buffer that PresentBackBuffer shows.
inline constexpr int kBackBuffer = -2;

// Playing modes of StartSound.
inline constexpr int kPlayBackground = 1;
inline constexpr int kPlayLoop = 3;

// Blend modes of ApplyBlendState / ReadBlendState.
inline constexpr int kBlendOpaque = 0;
inline constexpr int kBlendAlpha = 1;

// Mouse button bits of ReadMouseButtons.
inline constexpr int kMouseLeft = 1;
inline constexpr int kMouseRight = 2;
inline constexpr int kMouseMiddle = 4;

struct KitRect {
    int left, top, right, bottom;
};

// Life cycle. The settings calls take effect at StartupKit.
int ChangeWindowMode(int windowed);
int ConfigureScreenMode(int width, int height, int colourBits, int refreshRate);
int PlaceWindowAt(int x, int y);
int EnableKitLog(int enabled);
int SetWindowTitle(const char* title);
int AllowWindowResize(int resizable, int scalePicture);
// Opens the window. Fails (-1) when the kit cannot start or another copy of the game runs.
int StartupKit();
int SelectDrawTarget(int target);
// 0 while the window is alive, -1 once it has been closed.
int PumpWindowMessages();
int ShutdownKit();

// Drawing. Images are drawn with the current tint and blend state.
int ClearDrawTarget(const KitRect* area);  // null clears the whole target
int PresentBackBuffer();
int LoadImageFile(const char* fileName, int flags);
int DrawImageAt(int x, int y, int image, int transparent);
int DrawImageStretched(int x1, int y1, int x2, int y2, int image, int transparent);
// Centred on (x, y), zoomed by scale, rotated by angle radians.
int DrawImageRotoZoom(int x, int y, double scale, double angle, int image, int transparent,
                      int mirror);
int ReadBlendState(int* mode, int* parameter);
int ApplyBlendState(int mode, int parameter);
// Per-channel multipliers 0 to 255 applied to every later draw.
int ApplyDrawTint(int red, int green, int blue);
std::uint32_t MakeColour(int red, int green, int blue);

// Text. An empty or unknown face gives the kit's default face.
int CreateFontToHandle(const char* face, int size, int thickness, int fontType, int charSet,
                       int edgeSize, int italic, int handle);
int DrawTextWithFont(int x, int y, const char* text, std::uint32_t colour, int font,
                     std::uint32_t edgeColour, int vertical);
// Pixel width of the text exactly as DrawTextWithFont draws it; -1 for a bad font.
int MeasureFormattedText(int font, const char* text);

// Sound. Volume levels are 0 to 255; loop starts are in samples.
int SelectSoundStorage(int mode);
int LoadSoundFile(const char* fileName, int bufferCount, int unused);
int CloneSound(int sound, int bufferCount);
int StartSound(int sound, int playType, int fromStart);
int HaltSound(int sound);
// 1 playing, 0 not playing, -1 no such sound.
int IsSoundPlaying(int sound);
int SetSoundLoopStart(int samples, int sound);
int SetSoundLevel(int level, int sound);
int DeleteKitHandle(int handle, int flags);

// Input, time and chance. The mouse is in picture coordinates (800 by 600).
int ReadMousePosition(int* x, int* y);
int ReadMouseButtons();
// Wheel notches since the last read: positive away from the user. consume 1 resets the count.
int TakeWheelNotches(int consume);
int ReadMillisecondClock(int unused);
// A random integer from 0 to n inclusive, each value equally likely.
int RandomUpTo(int n);
