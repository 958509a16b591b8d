// The fixed catalogue a story refers to by name: backgrounds, music tracks,
// sound effects, the cast on stage and the faces of a character choice. The
// numbers are the game's table indices; the names are what writers type.
#pragma once

#include <string>
#include <vector>

namespace storyc {

struct FolderTables;

// Makes the cast, the faces, the music and the moods of a story folder the
// ones every lookup below knows. CompileStoryFolder calls it with the
// folder's tables; a story compiled another way needs it called first.
void UseFolderNames(const FolderTables& tables);

constexpr int kBackgroundCount = 4;
constexpr int kTrackCount = 8;
constexpr int kEffectCount = 2;
constexpr int kFaceCount = 4;
constexpr int kFirstStageCharacter = 4;
constexpr int kLastStageCharacter = 10;
constexpr int kItemCount = 12;
constexpr int kFlagCount = 16;
constexpr int kDecisionRecordCount = 100;
// The line after the last record; a move to it ends the story.
constexpr int kStoryEnd = 65535;
// The typewriter types at most this many bytes of a row.
constexpr int kMaxRowBytes = 126;
constexpr int kMaxItemNameBytes = 63;
constexpr int kMaxItemDescriptionBytes = 127;

// Each lookup gives the index, or -1 for a name it does not know. A decimal
// index in range is accepted as well, so that "@bg 2" works like "@bg outdoors".
int BackgroundByName(const std::string& name);
int TrackByName(const std::string& name);  // "none" is not a track: callers handle it
int EffectByName(const std::string& name);
int StageCharacterByName(const std::string& name);
int FaceByName(const std::string& name);
// A sprite frame by the mood drawn in it ("smile", "angry") or its number.
// Every sheet draws the moods in the same order, so the frame is the same for
// everyone; whether a sheet has that many frames is SpriteFrameCount's part.
int ExpressionByName(const std::string& name);

// Frames in the sprite sheet of a stage character (entries 4 to 10); 0 for
// any other entry.
int SpriteFrameCount(int character);
// What the name plate shows for a character entry, UTF-8.
const char* CharacterName(int character);
// The cast id a writer uses for an entry ("茜", "文y", ...).
const char* StageCharacterId(int character);

// The writer's name for an index, for messages ("none" for -1).
std::string BackgroundName(int background);
std::string TrackName(int track);
std::string ExpressionName(int frame);

// The names accepted, for error messages ("room, corridor, outdoors, night").
std::string BackgroundNames();
std::string TrackNames();
std::string EffectNames();
std::string StageCharacterNames();
std::string FaceNames();
// The moods of the first `frames` frames: "0 calm, 1 smile, ...".
std::string ExpressionNames(int frames);

// Every spelling each lookup above accepts, for "did you mean".
enum class NameKind { Background, Track, Effect, StageCharacter, Face, Expression };
std::vector<std::string> Spellings(NameKind kind);

}  // namespace storyc
