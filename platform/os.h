// What the game asks of the operating system, and nothing else.
//
// Each system has a folder that implements this header (platform/linux/),
// and platform/plain/ implements it with the C++ standard library alone, so
// it builds anywhere; CMake's KELM_OS picks one. Everything above this header
// is plain C++ over libraries. A file is named by a UTF-8 path and held by a
// handle: a small int, -1 for none. A call that fails returns the value its
// contract names and prints nothing; the caller decides what to say.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>

namespace platform::os {

// ---- Files ----------------------------------------------------------------

enum class FileKind { Missing, Regular, Folder, Other };

struct FileLook {
    FileKind kind = FileKind::Missing;
    uint64_t size = 0;         // of a regular file
    const char* what = "";     // for Other: "a named pipe", "a socket", ...
};

// What `path` names, links followed (or not, with followLinks false: a link
// is then Other). Missing also when it cannot be looked at.
FileLook LookAt(const std::string& path, bool followLinks = true);

// Opens a regular file for reading: its handle, with `look` set to what was
// opened; -1 when it is missing, cannot be opened, or is not a regular file
// (`look` then says what it is). Opening never waits on a pipe or a device.
int OpenForReading(const std::string& path, FileLook* look);

// Reads at most `most` bytes: how many, 0 at the end, -1 on an error.
// Interrupted reads are retried.
ptrdiff_t Read(int handle, void* into, size_t most);

// Creates `path` for writing only if nothing but a file a killed writer left
// is there (that is removed; a link is removed, never followed; a folder
// stays and makes this fail). The handle, or -1.
int CreateNew(const std::string& path);

// Writes all `length` bytes: false (errno set) when they could not be.
bool WriteAll(int handle, const char* bytes, size_t length);

// Waits until what was written is on the disk: false (errno set) if not.
bool Sync(int handle);

// Lets go of a handle: false (errno set) when a write it held failed late.
bool Close(int handle);

// Puts `from` in the place of `to`, in one step where the system can.
// False, with errno set, when it could not.
bool Replace(const std::string& from, const std::string& to);

// Removes a file (not a folder); a missing one is no fault.
void Remove(const std::string& path);

// Makes one folder, private to the user where the system has owners. True
// when it is there afterwards (also when it was there before).
bool MakeFolder(const std::string& path);

// Makes a rename inside `folder` durable, where the system needs that.
void SyncFolder(const std::string& folder);

// ---- Mapped files ---------------------------------------------------------

// The first `size` bytes of an open file, read-only, as memory that stays
// valid after the handle is closed; nullptr where the system cannot map
// files (the caller then reads the file instead).
const unsigned char* Map(int handle, size_t size);
void Unmap(const unsigned char* bytes, size_t size);
// Lets go of the mapping's pages read so far; they are read again from the
// file if they are needed. Does nothing where there is nothing to let go.
void DropMappedPages(const unsigned char* bytes, size_t size);

// ---- The program ----------------------------------------------------------

// The full path of the running program, or "" when the system cannot say.
std::string ProgramPath();

// The folder an installed game called NAME (its program's name) keeps the
// player's saves and copies in, made on the first write: the system's rule
// for a user's data ("" when the system has no place for it or the user
// has no home).
std::string UserDataFolder(const std::string& name);

// Where the system keeps each user's files of the programs they run, apart
// from the programs themselves (on Windows the roaming application data
// folder, %APPDATA%); "" on a system whose games keep them with their data
// or in folders of the system's own rule (Linux's XDG folders).
std::string UsersProgramFilesFolder();

// A path (UTF-8, forward slashes) as the system's own programs show it to
// people: with backslashes on Windows.
std::string PathAsShown(const std::string& path);

// What a player who started the program without its data most likely did,
// and what to do instead, as one sentence; "" where there is nothing to add
// to the folders the game looked in.
std::string AdviceWithoutData();

// Waits for a game file that is missing only because it has not arrived yet
// (the browser page fetches the game's data behind its title) and says
// whether it waited, so the caller looks again; false everywhere else.
bool AwaitedMissingFile(const std::string& path);

// From now on a closed terminal asks the game to quit (HungUp() turns true)
// instead of ending it in the middle of a frame. Started where that signal
// is ignored (nohup), it stays ignored. A hang-up before the call is
// forgotten.
void CatchHangUp();
bool HungUp();

// Before the window system starts: it need not load the tables it would use
// for typed text, which the game never reads. A choice the player made in
// the environment is kept.
void SkipTypedTextTables();

// True where Alt+Enter and F11 are the game window's own, to put it on the
// whole screen and back; false in a browser page, where F11 is the
// browser's and the page has its own controls.
bool KeysToggleFullScreen();

// True when there is a desktop to show a message box on; true also when the
// system cannot say (the box then fails quietly).
bool HasDesktop();

// True when the machine has a graphics device the game may open, so that
// drawing through it is not emulated; true also when the system cannot say.
bool HasGraphicsDevice();

// True where the window is measured in units coarser than the screen's
// pixels (a browser page on a phone's screen, three pixels to the unit) and
// the window should be drawn at the screen's own resolution; false where a
// window's size is its pixels.
bool DrawsInFinerPixels();

// Returns when the next frame pass may begin, at `due` or soon after. A
// program that owns its thread sleeps, and returns at once when `due` has
// passed. In the browser the page has the time meanwhile: after a frame that
// changed the picture (`changed`) the wait lets the page repaint at least
// once, so the frame is shown and the mouse is read, and ends on the first
// repaint at or after `due`; after an unchanged frame it waits on a timer,
// which costs the browser no repaint. A hidden page waits until it is shown.
void WaitForFrame(std::chrono::steady_clock::time_point due, bool changed);

// While the sound device is looked for, the system's sound library keeps
// its own error messages to itself (true) or prints them again (false).
void QuietSoundLibrary(bool quiet);

// ---- Memory ---------------------------------------------------------------

// Makes the C heap hand out large blocks (pictures, decoded rows, sound)
// from a region of `bytes` the system backs with large pages, and keeps
// freed blocks for reuse rather than giving them back. Only the first call
// acts. True when the region was made; false where the system or the heap
// cannot (a sanitizer's heap, say), and the heap is then as it was.
bool UseLargePagesForHeap(size_t bytes);
// Faults in the first `bytes` of that region on a thread of its own, so the
// game scene's first frame finds its pages ready. Only the first call acts,
// and only when the region was made.
void WarmLargePagesInBackground(size_t bytes);
// After a large block is taken: keeps `bytes` faulted in ahead of the heap's
// top. Costs tens of microseconds, so it is not for every frame.
void KeepLargePagesWarmAhead(size_t bytes);
// Returns once the warm-up, if any, is over. The game does not wait for it.
void WaitForWarmLargePages();

}  // namespace platform::os
