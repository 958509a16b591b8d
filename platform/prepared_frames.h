// Where the game folder keeps a sprite sheet's frames. An author hands in a
// sheet (resource/img/character/joshu.png, a grid of frames); the tool that
// makes the game folder cuts it into a PNG a frame, and the game draws from
// those: a frame low in a large sheet is then as quick to decode as the
// first (a sheet's rows are one compressed stream, and every row above a
// frame would have to be decoded to reach it). Frame 0 is kept whole; every
// other frame only as the box in which it differs from frame 0 (a face's
// expression), placed by the box's offset (PNG's oFFs chunk). The frames of
// a sheet are so alike that whole ones, each compressed alone, would take
// three times the sheet's bytes; frame 0 and the boxes take less than it.
// The game still names the sheet; only the picture code and the tools know
// the frames' files.
#pragma once

#include <cstddef>
#include <string>

namespace platform {

// resource/img/character/joshu.png, frame 26 -> resource/img/character/joshu.frames/26.png
inline std::string PreparedFramesFolder(const std::string& sheet) {
    const size_t dot = sheet.rfind('.');
    const size_t slash = sheet.find_last_of("/\\");
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (hasExtension ? sheet.substr(0, dot) : sheet) + ".frames";
}

inline std::string PreparedFramePath(const std::string& sheet, int frame) {
    return PreparedFramesFolder(sheet) + "/" + std::to_string(frame) + ".png";
}

// Frame 0 from its file's bytes into `pixels` (w * h, B, G, R, A): false
// with `problem` set when the file is no frame of w x h, or damaged, and
// with `problem` empty when there is no memory to decode it.
bool ReadFirstFrame(const unsigned char* file, size_t size, int w, int h, unsigned char* pixels,
                    std::string* problem);
// Another frame's box from its file's bytes, over frame 0 in `pixels`; the
// same results. A box that reaches past the frame is refused whole.
bool ReadFrameBox(const unsigned char* file, size_t size, int w, int h, unsigned char* pixels,
                  std::string* problem);

}  // namespace platform
