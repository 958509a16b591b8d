#include "story/catalogue.h"

#include "platform/platform.h"
#include "platform/field_file.h"

#include <cstring>

CharacterRecord CharacterTable[CharacterCount];

namespace {

constexpr int kFrameWidth = 396;
constexpr int kFrameHeight = 600;

// Entries 0 to 3 appear only as faces in a character choice; 4 to 10 stand
// on the stage and have a sprite sheet instead (frameCount 0 marks a face).
struct BuiltInCharacter {
    const char* name;  // Shift-JIS
    const char* picture;
    int frameCount;
    int perRow;
    int rows;
};

constexpr BuiltInCharacter kBuiltInCharacters[CharacterCount] = {
    // Each face bears the name of the one it shows on stage.
    {"\x88\xA9", "resource/img/character/ako_f.png", 0, 0, 0},     // 茜
    {"\x8B\xF3", "resource/img/character/bko_f.png", 0, 0, 0},     // 空
    {"\x95\xB6", "resource/img/character/ane_f.png", 0, 0, 0},     // 文
    {"\x8C\xE5", "resource/img/character/joshu_f.png", 0, 0, 0},   // 悟
    {"\x88\xA9", "resource/img/character/ako.png", 17, 6, 3},      // 茜
    {"\x95\xB6", "resource/img/character/onee.png", 17, 6, 3},   // 文
    {"\x95\xB6", "resource/img/character/oneey.png", 5, 5, 1},   // 文, the same person
    {"\x8B\xF3", "resource/img/character/bko.png", 17, 6, 3},    // 空
    {"\x8C\xE5", "resource/img/character/joshu.png", 27, 7, 4},    // 悟
    {"\x8F\x8D", "resource/img/character/cko.png", 12, 4, 3},      // 渚
    // 朧, also the voice from off stage (game/draw_message.cpp)
    {"\x9E\x4F", "resource/img/character/dko.png", 1, 1, 1},
};

}  // namespace

int LoadCharacterTable() {
    for (int k = 0; k < CharacterCount; ++k) {
        const BuiltInCharacter& entry = kBuiltInCharacters[k];
        CharacterRecord& character = CharacterTable[k];
        CopyStoryText(character.name, sizeof character.name, entry.name,
                      static_cast<int>(std::strlen(entry.name)));
        if (entry.frameCount == 0) {
            character.face = platform::LoadPicture(entry.picture);
        } else {
            platform::LoadDividedPicture(entry.picture, entry.frameCount, entry.perRow,
                                         entry.rows, kFrameWidth, kFrameHeight, character.frames);
        }
    }
    return 0;
}

void ResetCharacterTable() { std::memset(CharacterTable, 0, sizeof CharacterTable); }
