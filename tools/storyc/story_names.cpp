#include "tools/storyc/story_names.h"

#include <cstdlib>

namespace storyc {
namespace {

// Up to three spellings per entry: the writer's word, the picture's file
// stem, and whatever else reads naturally.
struct Names {
    const char* spelling[3];
};

constexpr Names kBackgrounds[kBackgroundCount] = {
    {{"room", "bg0", nullptr}},
    {{"corridor", "bg1", nullptr}},
    {{"outdoors", "bg2", nullptr}},
    {{"night", "bg3", nullptr}},
};

constexpr Names kTracks[kTrackCount] = {
    {{"y1", "BGM_y1", nullptr}},
    {{"犯人はお前だ", "BGM_y2_犯人はお前だ", "y2"}},
    {{"y3", "BGM_y3", nullptr}},
    {{"推理", "BGM_y4_推理", "y4"}},
    {{"y5", "BGM_y5", nullptr}},
    {{"会話1", nullptr, nullptr}},
    {{"会話3", nullptr, nullptr}},
    {{"チャイム音", "chime", nullptr}},
};

constexpr Names kEffects[kEffectCount] = {
    {{"typeA", "タイピングA", nullptr}},
    {{"typeB", "タイピングB", nullptr}},
};

// Entries 0 to 3 have faces only; they are named in a character choice.
// Each face is named after the one it shows on stage.
constexpr Names kFaces[kFaceCount] = {
    {{"茜", "ako_f", nullptr}},
    {{"空", "bko_f", nullptr}},
    {{"文", "ane_f", nullptr}},
    {{"悟", "joshu_f", nullptr}},
};

struct StageCharacter {
    Names names;
    const char* plate;  // the built-in name the name plate shows
    int frames;
};

// Entries 4 to 10. 文 has two sheets, so each sheet needs an id of its own.
constexpr StageCharacter kCast[kLastStageCharacter - kFirstStageCharacter + 1] = {
    {{{"茜", "ako", nullptr}}, "茜", 17},
    {{{"文", "onee", nullptr}}, "文", 17},
    {{{"文y", "oneey", nullptr}}, "文", 5},
    {{{"空", "bko", nullptr}}, "空", 17},
    {{{"悟", "joshu", nullptr}}, "悟", 27},
    {{{"渚", "cko", nullptr}}, "渚", 12},
    {{{"朧", "dko", nullptr}}, "朧", 1},
};

// The moods the sprite sheets draw, frame k showing mood k.
constexpr int kExpressionCount = 27;
constexpr const char* kExpressions[kExpressionCount] = {
    "calm",      "smile",   "laugh",    "surprised", "angry",      "sad",        "worried",
    "thinking",  "embarrassed", "suspicious", "determined", "crying", "shocked", "smug",
    "wink",      "awkward", "annoyed",  "serene",    "talking",    "pressing",   "wistful",
    "sulking",   "sleepy",  "teary",    "bashful",   "frightened", "pondering",
};

// A plain decimal index below `count`, or -1.
int IndexName(const std::string& name, int count) {
    if (name.empty() || name.size() > 3) return -1;
    for (char c : name) {
        if (c < '0' || c > '9') return -1;
    }
    const int value = std::atoi(name.c_str());
    return value < count ? value : -1;
}

template <int N>
int Find(const Names (&table)[N], const std::string& name) {
    for (int i = 0; i < N; ++i) {
        for (const char* s : table[i].spelling) {
            if (s != nullptr && name == s) return i;
        }
    }
    return IndexName(name, N);
}

template <int N>
void AddSpellings(const Names (&table)[N], std::vector<std::string>* out) {
    for (const Names& n : table) {
        for (const char* s : n.spelling) {
            if (s != nullptr) out->push_back(s);
        }
    }
}

template <int N>
std::string FirstSpellings(const Names (&table)[N]) {
    std::string list;
    for (int i = 0; i < N; ++i) list += (i ? ", " : "") + std::string(table[i].spelling[0]);
    return list;
}

}  // namespace

int BackgroundByName(const std::string& name) { return Find(kBackgrounds, name); }
int TrackByName(const std::string& name) { return Find(kTracks, name); }
int EffectByName(const std::string& name) { return Find(kEffects, name); }
int FaceByName(const std::string& name) { return Find(kFaces, name); }

int StageCharacterByName(const std::string& name) {
    for (int i = 0; i <= kLastStageCharacter - kFirstStageCharacter; ++i) {
        for (const char* s : kCast[i].names.spelling) {
            if (s != nullptr && name == s) return kFirstStageCharacter + i;
        }
    }
    const int index = IndexName(name, kLastStageCharacter + 1);
    return index >= kFirstStageCharacter ? index : -1;
}

int SpriteFrameCount(int character) {
    if (character < kFirstStageCharacter || character > kLastStageCharacter) return 0;
    return kCast[character - kFirstStageCharacter].frames;
}

const char* CharacterName(int character) {
    if (character >= 0 && character < kFaceCount) return kFaces[character].spelling[0];
    if (character < kFirstStageCharacter || character > kLastStageCharacter) return "?";
    return kCast[character - kFirstStageCharacter].plate;
}

const char* StageCharacterId(int character) {
    if (character < kFirstStageCharacter || character > kLastStageCharacter) return "?";
    return kCast[character - kFirstStageCharacter].names.spelling[0];
}

int ExpressionByName(const std::string& name) {
    for (int i = 0; i < kExpressionCount; ++i) {
        if (name == kExpressions[i]) return i;
    }
    return IndexName(name, kExpressionCount);
}

std::string ExpressionName(int frame) {
    if (frame < 0 || frame >= kExpressionCount) return std::to_string(frame);
    return kExpressions[frame];
}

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

std::string TrackName(int track) {
    if (track < 0 || track >= kTrackCount) return "none";
    return kTracks[track].spelling[0];
}

std::string BackgroundNames() { return FirstSpellings(kBackgrounds); }
std::string TrackNames() { return FirstSpellings(kTracks); }
std::string EffectNames() { return FirstSpellings(kEffects); }
std::string FaceNames() { return FirstSpellings(kFaces); }

std::string StageCharacterNames() {
    std::string list;
    for (int i = kFirstStageCharacter; i <= kLastStageCharacter; ++i) {
        list += (i > kFirstStageCharacter ? ", " : "") + std::string(StageCharacterId(i));
    }
    return list;
}

std::vector<std::string> Spellings(NameKind kind) {
    std::vector<std::string> out;
    switch (kind) {
    case NameKind::Background: AddSpellings(kBackgrounds, &out); break;
    case NameKind::Track: AddSpellings(kTracks, &out); break;
    case NameKind::Effect: AddSpellings(kEffects, &out); break;
    case NameKind::Face: AddSpellings(kFaces, &out); break;
    case NameKind::StageCharacter:
        for (const StageCharacter& c : kCast) AddSpellings<1>({c.names}, &out);
        break;
    case NameKind::Expression: out.assign(kExpressions, kExpressions + kExpressionCount); break;
    }
    return out;
}

}  // namespace storyc
