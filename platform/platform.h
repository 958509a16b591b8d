// The platform: everything the game asks of the machine, and nothing else.
//
// Handles are ints. A load that fails gives -1; 0 names nothing. Drawing,
// playing, stopping or releasing -1 or 0 does nothing. Every text the game
// passes in (captions, paths, strings to draw) is Shift-JIS (code page 932);
// paths are converted to the file system's UTF-8 before they are opened.
//
// Once Shutdown has run, every operation below is ignored: loads give -1,
// Flip, PumpMessages and ClearScreen report failure, drawing does nothing.
// Shutdown itself may be called any number of times.
//
// A few operations are accepted and do nothing; each says so below, and why.
// They stay so that the game's start-up reads in its own order.
//
// Only platform/ includes SDL; this header is all the game sees of it.
#pragma once

#include <cstdint>

namespace platform {

// ---- Window and frame ------------------------------------------------------

// Settings taken before Start. The drawing area is always 640x480; the window
// may be resized and the picture is then scaled with letterboxing.
void SetCaption(const char* sjisCaption);
void SetWindowed(bool windowed);

// Opens the window, the renderer and the audio device. 0 on success, -1 on
// failure (later operations then fail as after Shutdown).
int Start();

// Shows the back buffer and paces the loop to 60 frames a second (vsync where
// the display gives it, otherwise a wait for the next 1/60 s; never in
// headless mode). 0 on success, -1 once shut down.
int Flip();

// The next Flip shows its frame without waiting out the rest of the 1/60 s:
// for a frame after which the game loads a scene, which will be late
// whatever it does, so the wait would only hold the new scene back.
void SkipNextFrameWait();

// Handles window events. 0 normally, -1 once the window has been closed.
int PumpMessages();

// Clears the whole back buffer to black. 0 on success, -1 once shut down.
int ClearScreen();

// Closes the window and releases every picture, sound, font and open file.
void Shutdown();
// True from Shutdown (or a failed Start) until the next Start succeeds.
bool IsShutDown();

// ---- Input -----------------------------------------------------------------

// Cursor position in drawing-area pixels; outside the letterboxed picture the
// values fall outside 0..639 x 0..479.
void GetMousePosition(int* x, int* y);

enum MouseButton : int { MouseLeft = 1, MouseRight = 2 };
// Bit mask of the buttons held now, or pressed in the messages pumped since
// the previous frame read them: a press and release that both come between
// two frames still show as held in one frame. Readings between two pumps
// agree.
int GetMouseButtons();

// Whole wheel notches turned since the last consuming read: positive away
// from the user. The remainder below one notch carries over to the next read.
int GetWheelNotches(bool consume);

// ---- Pictures --------------------------------------------------------------

// A PNG picture. Handle, or -1. A load reads only the file's header; the
// picture is decoded when it is first drawn.
int LoadPicture(const char* sjisPath);

// A PNG cut into `count` frames of frameW x frameH, `perRow` across and `rows`
// down: frame k lies in column k % perRow, row k / perRow. One handle per
// frame is written to out[0..count-1]. 0 on success; on failure -1, and every
// out entry is -1. Where the game folder ships the sheet as its frames' files
// (platform/prepared_frames.h), they are read instead.
int LoadDividedPicture(const char* sjisPath, int count, int perRow, int rows, int frameW,
                       int frameH, int* out);

void ReleasePicture(int picture);

// Says that the picture is likely to be drawn soon: between two frames, when
// the one before decoded no picture itself, one picture asked for is
// decoded, nearest first, so that its first draw need not. Drawing is the
// same whether or not this was asked or has been done. Asked for more than
// 16 at once, it forgets the latest; for a picture already made (or a bad
// handle) it does nothing but keep it.
void PreparePicture(int picture);

// Draws at its own size with the top-left corner at (x, y). `transparent`
// honours the picture's alpha; otherwise the picture is copied opaque.
void DrawPicture(int x, int y, int picture, bool transparent);
// Draws scaled into [x1, x2) x [y1, y2).
void DrawPictureScaled(int x1, int y1, int x2, int y2, int picture, bool transparent);

// A colour as 0xRRGGBB.
using Colour = uint32_t;
Colour MakeColour(int r, int g, int b);

// Fills (or outlines) the box [x1, x2) x [y1, y2).
void DrawBox(int x1, int y1, int x2, int y2, Colour colour, bool filled);

// Alpha blending at opacity 0..255 applies to everything drawn afterwards,
// pictures, boxes and text alike, until set back to None.
enum class Blend { None, Alpha };
void SetBlendMode(Blend mode, int opacity);

// Multiplies the colours of the pictures drawn afterwards; (255, 255, 255)
// draws them in their own colours.
void SetBrightness(int r, int g, int b);

// ---- Text ------------------------------------------------------------------

// A pre-rendered font file (our .dft format). -1 when missing or unreadable;
// a file in another format also gives -1 and prints one line on stderr.
// `outlineWidth` is ignored: a .dft file holds its glyphs as they were baked,
// without an outline, and the game asks for none (0).
int LoadFontFile(const char* sjisPath, int outlineWidth);

// Draws Shift-JIS text with its top-left corner at (x, y). Single-byte
// characters (ASCII, half-width katakana) and double-byte characters are
// drawn; a lead byte cut off by the terminator draws nothing. A font handle
// of -1 or 0 draws nothing.
void DrawText(int x, int y, const char* sjis, Colour colour, int font);
void DrawTextDefault(int x, int y, const char* sjis, Colour colour);
// printf-style variants; the result is cut at 1023 bytes.
void DrawFormatText(int x, int y, Colour colour, int font, const char* format, ...);
void DrawFormatTextDefault(int x, int y, Colour colour, const char* format, ...);

// ---- Sound -----------------------------------------------------------------

// An Ogg Vorbis file, kept compressed in memory and decoded while it plays;
// up to `buffers` plays of it may overlap (at most 3). Handle, or -1.
int LoadSound(const char* sjisPath, int buffers);

// Where a looping play goes on each time it reaches the end, in milliseconds
// from the start; without one it starts again from the beginning.
void SetLoopPositionMs(int sound, int ms);

enum class PlayMode { Once, Loop };
// Starts a play in the background and returns at once; 0, or -1 for a bad
// handle. With `fromStart` true a new play starts at the beginning; when all
// buffers of the sound are busy the oldest play restarts. With `fromStart`
// false the sound resumes where the last StopSound left it (the beginning
// when it was never stopped), and a sound that is already playing is left
// alone (still 0).
int PlaySound(int sound, PlayMode mode, bool fromStart);
// Stops every play of the sound and remembers where the newest one was, for
// a later PlaySound without `fromStart`.
void StopSound(int sound);
bool IsSoundPlaying(int sound);
void ReleaseSound(int sound);

// ---- Files -----------------------------------------------------------------

// Relative paths lead to the game's folders (see FindGameData): reads take
// the user's copy of a file first, then the game's data; writes go only to
// the user's folder. Only regular files (or links to one) are read; any other
// kind is refused with one line on stderr.

// Opens a file for byte-wise reading. File handle, or 0 on failure (missing,
// not a regular file, or larger than any story file can be).
int FileOpen(const char* sjisPath);
// The next byte (0..255), or -1 at the end of the file or for a bad handle.
// Only the bytes the file held when it was opened are given.
int FileReadByte(int file);
// Up to `size` of the next bytes into `buffer`, carrying on from where
// FileReadByte stopped: how many, 0 at the end of the file, -1 for a bad
// handle, a bad buffer or a failed read. Fewer than asked does not mean the
// end has come.
int FileRead(int file, unsigned char* buffer, int size);
void FileClose(int file);

// Replaces the whole file with `length` bytes so that a crash at any moment
// leaves either the old file or the new one whole, and never writes through
// anything planted at its temporary name. 0, or -1 when it could not be
// written: the old file is then as it was and one line says why, on stderr
// and, once the window is started, in the debug text, where a player of a
// windowed game sees it.
int FileWrite(const char* sjisPath, const char* bytes, int length);
// Copies a file as FileWrite writes. 0, or -1 (with that line when the copy
// could not be written).
int FileCopy(const char* sjisFrom, const char* sjisTo);

// ---- Game folders ----------------------------------------------------------

// Finds the game's data: the working directory when it holds `resource/`
// (files are then read and written there, as always), else the folder of
// the program itself (a portable copy or the build folder; saves go there
// too), else the installed data folder (saves go to $XDG_DATA_HOME/NAME,
// ~/.local/share/NAME when unset, NAME being the program's: kelm, or the
// package a packed game's program is renamed after). false when none holds
// it: one line on stderr and, where there is a display, a message box have
// said where the game looked. Without this call everything is read and written in the
// working directory.
bool FindGameData();
// Tells a player why the game cannot start: one line on stderr and, where
// there is a display, a message box.
void ShowStartError(const char* message);

// Where the system keeps each user's files apart from the programs (Windows:
// %APPDATA%), the game writes its files into a folder of its own there,
// named after the game (`sjisGameName`, "Kelm" when that cannot name a
// folder), made on the first write; reads look there first, then in the
// game's data. The file `sjisCarried` (the saves) that the game wrote beside
// its data before is copied there when that folder has none: never moved,
// never overwritten, so no save is lost in the change. Elsewhere the folders
// stay as FindGameData chose them.
void KeepUserFilesApart(const char* sjisGameName, const char* sjisCarried);

// ---- Debug text ------------------------------------------------------------

// Appends text to the on-screen debug text (drawn over every frame, top-left,
// in the default font; a '\n' starts a new line) and writes it to stderr as
// one line.
void DebugPrint(const char* sjis);
// Empties the on-screen debug text (the story preview clears an old error).
void ClearDebugText();

}  // namespace platform
