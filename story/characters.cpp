/*
 * Turns the cast entries of Description into the records the game draws from, so the description
 * must be read first. Each filled entry gets a name plate and either one face picture or a sheet
 * cut into frames.
 */
#include "story/catalogue.h"
#include "story/game_description.h"

#include "platform/platform.h"
#include "platform/field_file.h"

#include <cstring>

CharacterRecord CharacterTable[CharacterCount];

int LoadCharacterTable() {
    for (int k = 0; k < CharacterCount; ++k) {
        const CastPicture& entry = Description.cast[k];
        CharacterRecord& character = CharacterTable[k];
        if (entry.picture[0] == '\0') continue;
        CopyStoryText(character.name, sizeof character.name, entry.name,
                      static_cast<int>(std::strlen(entry.name)));
        if (entry.frameCount == 0) {
            character.face = platform::LoadPicture(entry.picture);
        } else {
            // Writes frameCount handles into character.frames; ReadCharacter refuses a count above
            // CharacterFrameMax, so they fit the array.
            platform::LoadDividedPicture(entry.picture, entry.frameCount, entry.perRow,
                                         entry.rows, CastFrameWidth, CastFrameHeight, character.frames);
        }
    }
    return 0;
}

void ResetCharacterTable() { std::memset(CharacterTable, 0, sizeof CharacterTable); }
