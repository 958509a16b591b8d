// kelm-prepare-sheets GAME_DIR: cuts every sprite sheet of the cast that
// lies in the game folder (drawn by kelm-resgen, or an author's put in its
// place) into the frames the game draws from, and takes the sheet out.
// Until the story compiler makes the whole game folder, the build runs it
// after every tool that puts sheets there.
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/sjis.h"
#include "story/cast_pictures.h"
#include "tools/sheets/prepare_sheet.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: kelm-prepare-sheets GAME_DIR\n");
        return 2;
    }
    const std::string game = argv[1];
    bool ok = true;
    for (const CastPicture& p : CastPictures) {
        if (p.picture[0] == '\0' || p.frameCount == 0) continue;
        const std::string picture = platform::SjisToUtf8(p.picture);
        const std::string sheet = game + "/" + picture;
        std::error_code ec;
        // Prepared by an earlier run, and no new sheet since.
        if (!std::filesystem::exists(sheet, ec)) continue;
        ok = sheets::PrepareSheet(sheet, {p.frameCount, p.perRow, p.rows, CastFrameWidth, CastFrameHeight}, game,
                                  picture) && ok;
    }
    return ok ? 0 : 1;
}
