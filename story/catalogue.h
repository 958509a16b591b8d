// The pictures and sounds the game screen draws from: items, characters,
// backgrounds, music, sound effects and the system pictures.
#pragma once

#include <cstdint>

constexpr int ItemCount = 12;
constexpr int CharacterCount = 11;
// The first entries of the character table are faces for a character
// choice; the rest stand on the stage.
constexpr int FaceCount = 4;
constexpr int CharacterFrameMax = 27;
constexpr int BackgroundCount = 4;
constexpr int BgmCount = 8;
constexpr int SoundEffectCount = 2;

// The typewriter's sounds, the same in every game.
inline constexpr const char* SoundEffectFiles[SoundEffectCount] = {
    "resource/sound/\x83^\x83" "C\x83s\x83\x93\x83OA.ogg",  // タイピングA.ogg
    "resource/sound/\x83^\x83" "C\x83s\x83\x93\x83OB.ogg",  // タイピングB.ogg
};

struct ItemRecord {
    char name[64];
    int32_t owned;
    int32_t icon;
    char description1[128];
    char description2[128];
};

struct CharacterRecord {
    char name[64];
    int32_t frames[CharacterFrameMax];
    int32_t face;
};

struct BgmTrack {
    int32_t handle;
    int32_t loopPositionMs;  // -1: a looping play starts again from the beginning
};

extern ItemRecord ItemTable[ItemCount];
extern CharacterRecord CharacterTable[CharacterCount];
extern int32_t BackgroundImages[BackgroundCount];
extern BgmTrack BgmTable[BgmCount];
extern int32_t SoundEffects[SoundEffectCount];

extern int32_t MessageWindowImage;
extern int32_t NamePlateImage;
enum ButtonImage { ItemButton, LoadButton, SaveButton, SkipButton, ButtonImageCount };
extern int32_t ButtonImages[ButtonImageCount];
extern int32_t ItemNoneImage;

int LoadSystemPictures();
int LoadCharacterTable();
// Sets every item's owned flag from `ownedFromSlot` (ItemCount values: the
// items of the save slot a loaded game restores), or to 0 for a new game,
// before it reads the items file.
int LoadItemTable(const int32_t* ownedFromSlot);
int LoadBackgroundImages();
int LoadSounds();

// Back to the state before any load: every handle 0 and every text empty.
// Nothing is released: a handle is only valid for the platform start that
// gave it, and these are called before a new one.
void ResetItemTable();
void ResetCharacterTable();
// The backgrounds, music, sound effects and system pictures.
void ResetCatalogue();
