// The system pictures, the backgrounds, the music and the sound effects:
// fixed lists of files, loaded at each start of the game scene.
#include "story/catalogue.h"
#include "story/game_description.h"

#include "platform/platform.h"

#include <cstdio>
#include <cstring>

// These hold platform handles that the Load functions below fill and ResetCatalogue sets back to
// 0, the value they also have at program start.
int32_t BackgroundImages[BackgroundCount];
BgmTrack BgmTable[BgmCount];
int32_t SoundEffects[SoundEffectCount];
int32_t MessageWindowImage;
int32_t NamePlateImage;
int32_t ButtonImages[ButtonImageCount];

namespace {

// Kept in the order of the ButtonImage enum, because LoadSystemPictures stores picture k in
// ButtonImages[k] and the game picks one by its enum name.
constexpr const char* kButtonPictures[ButtonImageCount] = {
    "resource/img/system/button_item.png",
    "resource/img/system/button_load.png",
    "resource/img/system/button_save.png",
    "resource/img/system/button_skip.png",
};

// A line may start one effect while the previous one still sounds.
constexpr int kSoundBuffers = 3;

}  // namespace

int LoadSystemPictures() {
    MessageWindowImage = platform::LoadPicture("resource/img/system/message.png");
    NamePlateImage = platform::LoadPicture("resource/img/system/name2.png");
    for (int k = 0; k < ButtonImageCount; ++k) {
        ButtonImages[k] = platform::LoadPicture(kButtonPictures[k]);
    }
    return 0;
}

// The file names come from the index alone: with BackgroundCount at 4 these are bg0.png to
// bg3.png, so a story's background number is also its file's number.
int LoadBackgroundImages() {
    for (int k = 0; k < BackgroundCount; ++k) {
        char path[64];
        std::snprintf(path, sizeof path, "resource/img/bg/bg%d.png", k);
        BackgroundImages[k] = platform::LoadPicture(path);
    }
    return 0;
}

int LoadSounds() {
    // Paths and loop positions come from Description, so the game description has to be read
    // before this runs.
    for (int k = 0; k < BgmCount; ++k) {
        const MusicTrack& track = Description.music[k];
        if (track.path[0] == '\0') continue;
        BgmTable[k].handle = platform::LoadSound(track.path, kSoundBuffers);
        BgmTable[k].loopPositionMs = track.loopPositionMs;
    }
    for (const BgmTrack& track : BgmTable) {
        // A track marked -1 is given no loop position, which is how a looping play of it starts
        // again from the beginning.
        if (track.loopPositionMs >= 0) {
            platform::SetLoopPositionMs(track.handle, track.loopPositionMs);
        }
    }
    for (int k = 0; k < SoundEffectCount; ++k) {
        SoundEffects[k] = platform::LoadSound(SoundEffectFiles[k], kSoundBuffers);
    }
    return 0;
}

void ResetCatalogue() {
    // Clearing bytes is enough here since the tables hold nothing but integers.
    std::memset(BackgroundImages, 0, sizeof BackgroundImages);
    std::memset(BgmTable, 0, sizeof BgmTable);
    std::memset(SoundEffects, 0, sizeof SoundEffects);
    MessageWindowImage = 0;
    NamePlateImage = 0;
    std::memset(ButtonImages, 0, sizeof ButtonImages);
}
