/*
 * Turns the names writers type into table indices and back, for messages and suggestions.
 * Backgrounds and effects are fixed tables; tracks, faces, stage cast and moods are filled by
 * UseFolderNames, which must run before those four can be found, as their counts start at zero. It
 * keeps its own copy of the folder's tables, and the lookup arrays hold bare pointers into that
 * copy. Lookups try spellings first and then a decimal index, giving -1 when neither fits.
 */
#include "tools/storyc/story_names.h"

#include <algorithm>
#include <cstdlib>

#include "tools/storyc/story_folder.h"

namespace storyc {
namespace {

// Up to three spellings per entry: the writer's word, the picture's file
// stem, and whatever else reads naturally.
struct Names {
    // Unused places are null, and loops over the spellings skip them. The first is the one lists
    // and messages print.
    const char* spelling[3];
};

constexpr Names kBackgrounds[kBackgroundCount] = {
    {{"room", "bg0", nullptr}},
    {{"corridor", "bg1", nullptr}},
    {{"outdoors", "bg2", nullptr}},
    {{"night", "bg3", nullptr}},
};

constexpr Names kEffects[kEffectCount] = {
    {{"typeA", "タイピングA", nullptr}},
    {{"typeB", "タイピングB", nullptr}},
};

struct StageCharacter {
    Names names;
    const char* plate;  // what the name plate shows
    int frames;
};

// The music, the faces, the cast on stage and the moods are the story
// folder's (its music.txt and cast.txt, or the built-in ones), read before
// a story is compiled; an entry past what the folder fills has no spelling
// and is never found. The pointers lead into Folder()'s strings.
FolderTables& Folder() {
    // Built on the first call, so it is ready even if another file's static initialiser gets here
    // first.
    static FolderTables folder;
    return folder;
}
Names gTracks[kTrackCount];
int gTracksUsed = 0;
// Entries 0 to 3 have faces only; they are named in a character choice.
Names gFaces[kFaceCount];
int gFacesUsed = 0;
// Entries 4 to 10.
StageCharacter gCast[kLastStageCharacter - kFirstStageCharacter + 1];
int gCastUsed = 0;
// The moods the sprite sheets draw, frame k showing mood k.
int gExpressionCount = 0;
// One place more than the moods allowed, for the null that ends the list.
const char* gExpressions[kMaxExpressions + 1];

// Keeps pointers, not copies: the strings passed in must outlive the result and stay unchanged.
// Spellings past the third are dropped.
Names NamesOf(const std::vector<std::string>& spellings) {
    Names names{};
    for (size_t i = 0; i < spellings.size() && i < 3; ++i) names.spelling[i] = spellings[i].c_str();
    return names;
}

// A plain decimal index below `count`, or -1.
int IndexName(const std::string& name, int count) {
    // Three digits at most keeps the value within 999, so atoi cannot overflow. Leading zeros
    // pass: "007" is 7.
    if (name.empty() || name.size() > 3) return -1;
    for (char c : name) {
        if (c < '0' || c > '9') return -1;
    }
    const int value = std::atoi(name.c_str());
    return value < count ? value : -1;
}

// All spellings are tried before the number, so an entry spelled "2" wins over index 2. `used`
// limits both searches to the filled entries.
template <int N>
int Find(const Names (&table)[N], const std::string& name, int used = N) {
    for (int i = 0; i < used; ++i) {
        for (const char* s : table[i].spelling) {
            if (s != nullptr && name == s) return i;
        }
    }
    return IndexName(name, used);
}

template <int N>
void AddSpellings(const Names (&table)[N], std::vector<std::string>* out) {
    for (const Names& n : table) {
        for (const char* s : n.spelling) {
            if (s != nullptr) out->push_back(s);
        }
    }
}

// Each of the first `used` entries needs a first spelling, since a std::string cannot be made from
// null.
template <int N>
std::string FirstSpellings(const Names (&table)[N], int used = N) {
    std::string list;
    for (int i = 0; i < used; ++i) list += (i ? ", " : "") + std::string(table[i].spelling[0]);
    return list;
}

}  // namespace

void UseFolderNames(const FolderTables& tables) {
    FolderTables& gFolder = Folder();
    // The assignment may free the strings the arrays point to, so every array is cleared and
    // refilled below before anything reads it.
    gFolder = tables;
    // Clearing whole tables matters when the new folder has fewer entries: AddSpellings walks
    // every entry, not just the used ones.
    for (Names& n : gTracks) n = {};
    for (Names& n : gFaces) n = {};
    for (StageCharacter& c : gCast) c = {};
    // Entries beyond the table's size are left out without a message here.
    gTracksUsed = std::min<int>(kTrackCount, static_cast<int>(gFolder.music.size()));
    for (int i = 0; i < gTracksUsed; ++i) gTracks[i] = NamesOf(gFolder.music[i].names);
    gFacesUsed = std::min<int>(kFaceCount, static_cast<int>(gFolder.faces.size()));
    for (int i = 0; i < gFacesUsed; ++i) gFaces[i] = NamesOf(gFolder.faces[i].names);
    gCastUsed = std::min<int>(kLastStageCharacter - kFirstStageCharacter + 1, static_cast<int>(gFolder.stage.size()));
    for (int i = 0; i < gCastUsed; ++i) {
        const CastEntry& e = gFolder.stage[i];
        gCast[i] = {NamesOf(e.names), e.plate.c_str(), e.frames};
    }
    gExpressionCount = std::min<int>(kMaxExpressions, static_cast<int>(gFolder.expressions.size()));
    for (int i = 0; i < gExpressionCount; ++i) gExpressions[i] = gFolder.expressions[i].c_str();
    gExpressions[gExpressionCount] = nullptr;
}

int BackgroundByName(const std::string& name) { return Find(kBackgrounds, name); }
int TrackByName(const std::string& name) { return Find(gTracks, name, gTracksUsed); }
int EffectByName(const std::string& name) { return Find(kEffects, name); }
int FaceByName(const std::string& name) { return Find(gFaces, name, gFacesUsed); }

// Entry numbers start at 4, not 0. With three cast members "5" gives 5, while "2" (a face) and "7"
// (past the last) give -1.
int StageCharacterByName(const std::string& name) {
    for (int i = 0; i < gCastUsed; ++i) {
        for (const char* s : gCast[i].names.spelling) {
            if (s != nullptr && name == s) return kFirstStageCharacter + i;
        }
    }
    const int index = IndexName(name, kFirstStageCharacter + gCastUsed);
    return index >= kFirstStageCharacter ? index : -1;
}

// An entry the folder leaves unfilled was cleared, so it also gives 0.
int SpriteFrameCount(int character) {
    if (character < kFirstStageCharacter || character > kLastStageCharacter) return 0;
    return gCast[character - kFirstStageCharacter].frames;
}

// Faces and stage cast share one numbering. With two faces, entries 2 and 3 belong to neither and
// give "?". Pointers into the folder's strings last only until the next UseFolderNames.
const char* CharacterName(int character) {
    if (character >= 0 && character < gFacesUsed) return gFaces[character].spelling[0];
    if (character < kFirstStageCharacter || character >= kFirstStageCharacter + gCastUsed) return "?";
    return gCast[character - kFirstStageCharacter].plate;
}

const char* StageCharacterId(int character) {
    if (character < kFirstStageCharacter || character >= kFirstStageCharacter + gCastUsed) return "?";
    return gCast[character - kFirstStageCharacter].names.spelling[0];
}

int ExpressionByName(const std::string& name) {
    for (int i = 0; i < gExpressionCount; ++i) {
        if (name == gExpressions[i]) return i;
    }
    return IndexName(name, gExpressionCount);
}

// A frame without a mood is shown as its number.
std::string ExpressionName(int frame) {
    if (frame < 0 || frame >= gExpressionCount) return std::to_string(frame);
    return gExpressions[frame];
}

// Stops at the shorter of the sheet and the mood list, so frames beyond the named moods are not
// listed.
std::string ExpressionNames(int frames) {
    std::string list;
    for (int i = 0; i < frames && i < gExpressionCount; ++i) {
        list += (i ? ", " : "") + std::to_string(i) + " " + gExpressions[i];
    }
    return list;
}

std::string BackgroundName(int background) {
    if (background < 0 || background >= kBackgroundCount) return "none";
    return kBackgrounds[background].spelling[0];
}

std::string TrackName(int track) {
    if (track < 0 || track >= gTracksUsed) return "none";
    return gTracks[track].spelling[0];
}

std::string BackgroundNames() { return FirstSpellings(kBackgrounds); }
std::string TrackNames() { return FirstSpellings(gTracks, gTracksUsed); }
std::string EffectNames() { return FirstSpellings(kEffects); }
std::string FaceNames() { return FirstSpellings(gFaces, gFacesUsed); }

std::string StageCharacterNames() {
    std::string list;
    for (int i = kFirstStageCharacter; i < kFirstStageCharacter + gCastUsed; ++i) {
        list += (i > kFirstStageCharacter ? ", " : "") + std::string(StageCharacterId(i));
    }
    return list;
}

// Decimal indices are accepted by the lookups but not listed here.
std::vector<std::string> Spellings(NameKind kind) {
    std::vector<std::string> out;
    switch (kind) {
    case NameKind::Background: AddSpellings(kBackgrounds, &out); break;
    case NameKind::Track: AddSpellings(gTracks, &out); break;
    case NameKind::Effect: AddSpellings(kEffects, &out); break;
    case NameKind::Face: AddSpellings(gFaces, &out); break;
    case NameKind::StageCharacter:
        for (int i = 0; i < gCastUsed; ++i) {
            // AddSpellings takes an array by reference, so each member's names are wrapped in an
            // array of one.
            const Names one[1] = {gCast[i].names};
            AddSpellings(one, &out);
        }
        break;
    case NameKind::Expression: out.assign(gExpressions, gExpressions + gExpressionCount); break;
    }
    return out;
}

}  // namespace storyc
