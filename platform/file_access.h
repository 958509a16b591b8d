// The one way the platform opens, reads and writes the game's files.
//
// The game names its files by relative paths ("resource/img/bg/room.png",
// "savedata.dat"). Where those lead is set once at start-up: by default the
// working directory, as when the game is started in its own folder. An
// installed game reads from the user's folder first and then from the
// installed data, and writes only to the user's folder.
//
// Only regular files (or links to one) are read: a device, a named pipe, a
// folder or a socket in the game's folder could block the start or be read
// for ever, so each is refused at once with one line on stderr. Every read
// is bounded by the size the kind of file may have.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform::files {

// `data` is where the game's files are read from, `user` where files are
// written and read first. Empty names the working directory.
void SetFolders(const std::string& data, const std::string& user);

// From now on files are written to `folder` (read there first, then from
// the data). `carried` (a relative path), written where files went until
// now, is copied into `folder` when `folder` has none, so a file made
// before the change is not left behind: never moved, never overwritten. The
// copy is written as WriteWhole writes; false when it failed (and was said).
bool MoveUserFolder(const std::string& folder, const std::string& carried);

// A relative path as it is read (the user's copy when there is one) or
// written (always in the user's folder, which is created then). Absolute
// paths are left alone.
std::string ForReading(const std::string& utf8Path);
std::string ForWriting(const std::string& utf8Path);

// Opens a regular file of at most maxBytes for reading. Its handle (read
// and closed through platform/os.h) and its size, or -1. A missing file
// gives -1 quietly; any other refusal also prints one line on stderr.
int OpenForReading(const std::string& utf8Path, uint64_t maxBytes, uint64_t* size);

// The whole file, read as OpenForReading opens it; false when refused or
// when the read fails.
bool ReadWhole(const std::string& utf8Path, uint64_t maxBytes, std::vector<unsigned char>* bytes);

// Replaces the file with `bytes` so that a crash at any moment leaves either
// the old file or the new one whole: a temporary file beside it is written
// and synced, renamed over it, and the folder synced. Nothing already at the
// temporary name is followed or truncated. false when the file could not be
// written; the old file is then as it was and one line says why.
bool WriteWhole(const std::string& utf8Path, const char* bytes, size_t length);

// Where that line goes: stderr, until the window hands over a way to show it
// on screen too (a player of a windowed program never sees stderr). `say`
// gets one UTF-8 line without its line feed; nullptr gives stderr back.
void SayWriteFailuresWith(void (*say)(const std::string& utf8Line));

// The byte-file handles of platform.h (FileOpen and its kin) follow the
// window: while the platform is shut down no file is opened, written or
// copied. The window says when; the files need no window to be read.
void SetShutDown(bool down);
// Closes every byte-file handle still open.
void CloseAllHandles();

}  // namespace platform::files
