/*
 * Translates between the words a story writer uses and the numbers the compiled story holds. The
 * tables are fixed at build time, some written here and some filled by macros from the generated
 * header. Lookups try the spellings first, then a plain decimal index, and give -1 when neither
 * fits. The functions going the other way give a name or a placeholder, and the list functions
 * join the known names into one text.
 */
#include "tools/storyc/story_names.h"

#include <cstdlib>

#include "kelm_story_tables.h"

namespace storyc {
namespace {

// Up to three spellings per entry: the writer's word, the picture's file
// stem, and whatever else reads naturally.
struct Names {
    // Unused slots are null and must be skipped when comparing. The first spelling is the one
    // shown in lists, so a filled entry needs it.
    const char* spelling[3];
};

constexpr Names kBackgrounds[kBackgroundCount] = {
    {{"room", "bg0", nullptr}},
    {{"corridor", "bg1", nullptr}},
    {{"outdoors", "bg2", nullptr}},
    {{"night", "bg3", nullptr}},
};

// The music, the faces, the cast on stage and the moods come from the story
// folder's music.txt and cast.txt, by the build; an entry past what the
// folder fills has no spelling and is never found.
constexpr Names kTracks[kTrackCount] = {KELM_TRACK_NAMES};
// The filled entries come first in the table. Stopping here keeps an index from naming an unfilled
// track, and keeps lists from building a string out of a null spelling.
constexpr int kTracksUsed = KELM_TRACK_COUNT;

constexpr Names kEffects[kEffectCount] = {
    {{"typeA", "タイピングA", nullptr}},
    {{"typeB", "タイピングB", nullptr}},
};

// Entries 0 to 3 have faces only; they are named in a character choice.
constexpr Names kFaces[kFaceCount] = {KELM_FACE_NAMES};
constexpr int kFacesUsed = KELM_FACE_COUNT;

// Entry i of the cast table is character kFirstStageCharacter + i, so each access by character
// number subtracts that offset.
struct StageCharacter {
    Names names;
    const char* plate;  // the built-in name the name plate shows
    int frames;
};

// Entries 4 to 10.
constexpr StageCharacter kCast[kLastStageCharacter - kFirstStageCharacter + 1] = {KELM_STAGE_CAST};
constexpr int kCastUsed = KELM_STAGE_CAST_COUNT;

// The moods the sprite sheets draw, frame k showing mood k.
constexpr int kExpressionCount = KELM_EXPRESSION_COUNT;
// The extra null element keeps the array from having size zero when the folder names no moods.
// Loops stop at kExpressionCount and don't reach it.
constexpr const char* kExpressions[kExpressionCount + 1] = {KELM_EXPRESSIONS nullptr};

// A plain decimal index below `count`, or -1.
int IndexName(const std::string& name, int count) {
    // Three digits at most keep the value under 1000, so atoi can't overflow. Leading zeros are
    // accepted: "007" is 7.
    if (name.empty() || name.size() > 3) return -1;
    for (char c : name) {
        if (c < '0' || c > '9') return -1;
    }
    const int value = std::atoi(name.c_str());
    return value < count ? value : -1;
}

// Spellings win over indices, so an entry spelled with digits is found by that spelling first.
// With 4 entries used, an unmatched "3" gives 3 and "4" gives -1. The comparison is exact,
// including case.
template <int N>
int Find(const Names (&table)[N], const std::string& name, int used = N) {
    for (int i = 0; i < used; ++i) {
        for (const char* s : table[i].spelling) {
            if (s != nullptr && name == s) return i;
        }
    }
    return IndexName(name, used);
}

// Takes no used count: unfilled entries hold only nulls and add nothing.
template <int N>
void AddSpellings(const Names (&table)[N], std::vector<std::string>* out) {
    for (const Names& n : table) {
        for (const char* s : n.spelling) {
            if (s != nullptr) out->push_back(s);
        }
    }
}

template <int N>
std::string FirstSpellings(const Names (&table)[N], int used = N) {
    std::string list;
    for (int i = 0; i < used; ++i) list += (i ? ", " : "") + std::string(table[i].spelling[0]);
    return list;
}

}  // namespace

int BackgroundByName(const std::string& name) { return Find(kBackgrounds, name); }
int TrackByName(const std::string& name) { return Find(kTracks, name, kTracksUsed); }
int EffectByName(const std::string& name) { return Find(kEffects, name); }
int FaceByName(const std::string& name) { return Find(kFaces, name, kFacesUsed); }

// Returns the character number, not the position in the cast table.
int StageCharacterByName(const std::string& name) {
    for (int i = 0; i < kCastUsed; ++i) {
        for (const char* s : kCast[i].names.spelling) {
            if (s != nullptr && name == s) return kFirstStageCharacter + i;
        }
    }
    // The index written in a story is the character number too. If the stage cast starts at 4 and
    // has 3 members, "5" gives 5, "2" is refused as below the cast, and "7" is past its end.
    const int index = IndexName(name, kFirstStageCharacter + kCastUsed);
    return index >= kFirstStageCharacter ? index : -1;
}

// Checks against the whole table rather than the filled part. An entry the build left out is
// zero-initialised and so has 0 frames.
int SpriteFrameCount(int character) {
    if (character < kFirstStageCharacter || character > kLastStageCharacter) return 0;
    return kCast[character - kFirstStageCharacter].frames;
}

// Faces answer with their first spelling, stage characters with their plate. Face numbers are
// tried first, and a number in neither filled range gives "?".
const char* CharacterName(int character) {
    if (character >= 0 && character < kFacesUsed) return kFaces[character].spelling[0];
    if (character < kFirstStageCharacter || character >= kFirstStageCharacter + kCastUsed) return "?";
    return kCast[character - kFirstStageCharacter].plate;
}

const char* StageCharacterId(int character) {
    if (character < kFirstStageCharacter || character >= kFirstStageCharacter + kCastUsed) return "?";
    return kCast[character - kFirstStageCharacter].names.spelling[0];
}

int ExpressionByName(const std::string& name) {
    for (int i = 0; i < kExpressionCount; ++i) {
        if (name == kExpressions[i]) return i;
    }
    return IndexName(name, kExpressionCount);
}

// A frame without a named mood comes back as its number, which ExpressionByName refuses.
std::string ExpressionName(int frame) {
    if (frame < 0 || frame >= kExpressionCount) return std::to_string(frame);
    return kExpressions[frame];
}

// Stops at the shorter of the sheet's frames and the named moods. Two frames give a list such as
// "0 calm, 1 angry".
std::string ExpressionNames(int frames) {
    std::string list;
    for (int i = 0; i < frames && i < kExpressionCount; ++i) {
        list += (i ? ", " : "") + std::to_string(i) + " " + kExpressions[i];
    }
    return list;
}

std::string BackgroundName(int background) {
    if (background < 0 || background >= kBackgroundCount) return "none";
    return kBackgrounds[background].spelling[0];
}

// Covers negative numbers, such as the -1 of a failed lookup, as well as unfilled entries whose
// spelling would be null.
std::string TrackName(int track) {
    if (track < 0 || track >= kTracksUsed) return "none";
    return kTracks[track].spelling[0];
}

std::string BackgroundNames() { return FirstSpellings(kBackgrounds); }
std::string TrackNames() { return FirstSpellings(kTracks, kTracksUsed); }
std::string EffectNames() { return FirstSpellings(kEffects); }
std::string FaceNames() { return FirstSpellings(kFaces, kFacesUsed); }

std::string StageCharacterNames() {
    std::string list;
    for (int i = kFirstStageCharacter; i < kFirstStageCharacter + kCastUsed; ++i) {
        list += (i > kFirstStageCharacter ? ", " : "") + std::string(StageCharacterId(i));
    }
    return list;
}

// Gives every accepted word of a kind, not just the first spellings. Numeric indices are accepted
// by the lookups too but are not listed.
std::vector<std::string> Spellings(NameKind kind) {
    std::vector<std::string> out;
    switch (kind) {
    case NameKind::Background: AddSpellings(kBackgrounds, &out); break;
    case NameKind::Track: AddSpellings(kTracks, &out); break;
    case NameKind::Effect: AddSpellings(kEffects, &out); break;
    case NameKind::Face: AddSpellings(kFaces, &out); break;
    case NameKind::StageCharacter:
        // AddSpellings expects an array, so each character's names are wrapped as an array of one.
        for (const StageCharacter& c : kCast) AddSpellings<1>({c.names}, &out);
        break;
    case NameKind::Expression: out.assign(kExpressions, kExpressions + kExpressionCount); break;
    }
    return out;
}

}  // namespace storyc
