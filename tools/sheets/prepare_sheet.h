// Cutting an author's sprite sheet into the frames the game folder ships
// (platform/prepared_frames.h says why and where). Whatever makes the game
// folder calls it once a sheet, with the grid the cast gives the sheet.
#pragma once

#include <string>

namespace sheets {

struct Grid {
    int frames;  // used, left to right, then top to bottom
    int perRow, rows;
    int frameW, frameH;
};

// Reads the sheet `sheetFile` and writes each of its frames, as the game
// decodes them, to gameDir/PreparedFramePath(picture, k), where `picture`
// is the path the game names the sheet by (UTF-8, relative to the game
// folder). A sheet that cannot be cut so (no PNG, damaged, or not exactly
// its grid's size) is copied to gameDir/picture as it is instead: the game
// then reads it whole and says what is wrong with it, and the media check
// names it, as for a sheet put in the game folder by hand. Either way what
// an earlier run left of the other form goes. False, with a line on stderr,
// only when the sheet cannot be read or a file cannot be written.
bool PrepareSheet(const std::string& sheetFile, const Grid& grid, const std::string& gameDir,
                  const std::string& picture);

}  // namespace sheets
