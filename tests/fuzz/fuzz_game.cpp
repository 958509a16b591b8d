#include "story/game_description.h"
#include "platform/sjis.h"
#include "tests/fuzz/fuzz_check.h"

#include <string>

namespace {

// Relative, and no part of it goes up a folder.
bool StaysInside(const std::string& path) {
    if (path.empty() || path[0] == '/' || path.find('\\') != std::string::npos) return false;
    size_t start = 0;
    while (true) {
        const size_t end = path.find('/', start);
        if (path.substr(start, end - start) == "..") return false;
        if (end == std::string::npos) return true;
        start = end + 1;
    }
}

}  // namespace

// Whatever the bytes, the description either reads whole (every text ends
// inside its field and is Shift-JIS, every grid holds its frames, every
// path stays in the game folder) or is refused with one line and leaves
// nothing behind.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SetMemoryFile(GameDescriptionPath, data, size);
    std::string error;
    const int status = LoadGameDescription(&error);
    CheckClosed();
    if (status != 0) {
        FuzzCheck(!error.empty() && error.find('\n') == std::string::npos, "a refusal must be one line");
        FuzzCheck(Description.caption[0] == '\0' && Description.cast[4].picture[0] == '\0',
                  "a refused description must leave the tables empty");
        return 0;
    }
    FuzzCheck(error.empty(), "a description read whole gives no error");
    CheckTerminated(Description.caption, "the caption lost its terminator");
    FuzzCheck(Description.caption[0] != '\0', "a description read whole has a caption");
    for (int k = 0; k < CharacterCount; ++k) {
        const CastPicture& c = Description.cast[k];
        CheckTerminated(c.name, "a name plate lost its terminator");
        CheckTerminated(c.picture, "a picture lost its terminator");
        if (c.picture[0] == '\0') continue;
        FuzzCheck(StaysInside(c.picture), "a picture path leaves the game folder");
        if (k < FaceCount) {
            FuzzCheck(c.frameCount == 0 && c.perRow == 0 && c.rows == 0, "a face has a grid");
        } else {
            FuzzCheck(c.frameCount >= 1 && c.frameCount <= CharacterFrameMax && c.perRow >= 1 && c.rows >= 1 &&
                          c.frameCount <= c.perRow * c.rows,
                      "a sheet's grid does not hold its frames");
        }
    }
    for (const auto& mood : Description.expressions) CheckTerminated(mood, "a mood lost its terminator");
    for (const MusicTrack& t : Description.music) {
        CheckTerminated(t.path, "a track lost its terminator");
        FuzzCheck(t.path[0] == '\0' || StaysInside(t.path), "a track's path leaves the game folder");
        FuzzCheck(t.loopPositionMs >= -1, "a loop before the start");
    }
    return 0;
}
