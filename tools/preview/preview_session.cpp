#include "tools/preview/preview_session.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "game/game_state.h"
#include "game/s_game.h"
#include "game/story_restart.h"
#include "platform/platform.h"
#include "platform/sjis.h"
#include "scene/scene_mgr.h"
#include "story/game_description.h"
#include "tools/mediacheck/media_check.h"
#include "tools/preview/line_finder.h"
#include "tools/storyc/game_media.h"
#include "tools/storyc/story_compiler.h"
#include "tools/storyc/story_playthrough.h"

namespace preview {
namespace {

namespace fs = std::filesystem;

// The state a shortest play has on entering `line`; nothing held if no play
// reaches it (the compiler would have refused such a story).
StoryStart StartAt(const storyc::CompiledStory& story, int line) {
    StoryStart start;
    start.line = line;
    storyc::Playthrough play;
    if (storyc::ShortestTo(storyc::ViewOf(story), line, &play)) {
        for (int i = 0; i < ItemCount; ++i) start.owned[i] = (play.owned >> i) & 1;
        for (int i = 0; i < StoryFlagCount && i < storyc::kFlagCount; ++i) start.flags[i] = play.flags[i];
    }
    return start;
}

// What the play on screen holds now.
StoryStart Held(int line) {
    StoryStart held;
    held.line = line;
    for (int i = 0; i < ItemCount; ++i) held.owned[i] = ItemTable[i].owned != 0;
    for (int i = 0; i < StoryFlagCount; ++i) held.flags[i] = StoryFlags[i];
    return held;
}

// Whether the edited story still lets a play hold `held` on its line.
bool StillReachable(const storyc::CompiledStory& story, const StoryStart& held) {
    int32_t flags[storyc::kFlagCount] = {};
    for (int i = 0; i < StoryFlagCount && i < storyc::kFlagCount; ++i) flags[i] = held.flags[i];
    uint16_t owned = 0;
    for (int i = 0; i < ItemCount && i < storyc::kItemCount; ++i) {
        if (held.owned[i]) owned |= static_cast<uint16_t>(1u << i);
    }
    return storyc::Reaches(storyc::ViewOf(story), held.line, flags, owned);
}

void ShowErrors(const std::vector<std::string>& errors) {
    platform::ClearDebugText();
    for (const std::string& error : errors) {
        std::string sjis;
        // A path the game's text cannot hold is still worth the message.
        if (!platform::Utf8ToSjis(error + "\n", &sjis)) {
            sjis.clear();
            for (char c : error) sjis += static_cast<unsigned char>(c) < 0x80 ? c : '?';
            sjis += '\n';
        }
        platform::DebugPrint(sjis.c_str());
    }
}

}  // namespace

PreviewSession::PreviewSession(std::string sourceDir, std::string builtGameDir)
    : source_(std::move(sourceDir)), built_(std::move(builtGameDir)), builtin_(storyc::BuiltinFolder("")) {}

PreviewSession::~PreviewSession() {
    if (folder_.empty()) return;
    std::error_code ignored;
    fs::current_path(built_, ignored);
    fs::remove_all(folder_, ignored);  // removes the links, not what they point to
}

bool PreviewSession::Prepare(std::string* error) {
    std::error_code code;
    const fs::path built = fs::absolute(built_, code);
    std::string pattern = (built.parent_path() / "kelm-preview-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        *error = "cannot make a game folder beside " + built.string();
        return false;
    }
    folder_ = pattern;
    // The folder is written whole by each compile, as kelm-storyc writes
    // one: only what changed is copied again.
    if (chdir(folder_.c_str()) != 0) {
        *error = "cannot prepare the game folder " + folder_;
        return false;
    }
    // Rows are measured with the story font, as the build does.
    font_.Load((fs::path(builtin_) / "resource/azuki.dft").string().c_str());
    return true;
}

bool PreviewSession::Compile(std::vector<std::string>* errors) {
    storyc::WidthLimit width;
    if (font_.lineHeight() > 0) width.font = &font_;
    storyc::Diagnostics diagnostics;
    storyc::FolderTables tables;
    storyc::CompiledStory story = storyc::CompileStoryFolder(source_, builtin_, width, &diagnostics, &tables);
    storyc::StoryFileText files[storyc::kStoryFileCount];
    storyc::RouteSummary routes;
    if (!diagnostics.HasErrors()) storyc::CheckCompiledStory(story, files, &routes, &diagnostics);
    // The cast, the music and the media go in before the story that names
    // them; a picture or a sound the game could not load stops here, as a
    // story error does.
    bool mediaChanged = false;
    if (!diagnostics.HasErrors()) {
        storyc::WriteGameFolder(source_, builtin_, tables, folder_, &diagnostics, &mediaChanged);
    }
    mediaChanged_ = mediaChanged_ || mediaChanged;
    std::vector<std::string> mediaProblems;
    if (!diagnostics.HasErrors()) mediaProblems = mediacheck::CheckGameMedia(folder_);
    std::string error;
    if (!diagnostics.HasErrors() && mediaProblems.empty() && !storyc::WriteStoryFiles(files, folder_, &error)) {
        diagnostics.Error({folder_, 0}, error);
    }
    errors->clear();
    for (const storyc::Diagnostic& d : diagnostics.All()) {
        if (!d.warning) errors->push_back(storyc::Format(d));
    }
    // The media check's own words, which name the file in the game folder
    // (resource/img/... is art/..., resource/sound/... is sound/...).
    for (const std::string& problem : mediaProblems) errors->push_back(problem);
    if (!errors->empty()) return false;
    previous_ = std::move(story_);
    story_ = std::move(story);
    return true;
}

void PreviewSession::Start(SceneMgr& scenes) {
    lastStart_ = 0;
    RestartStoryAt(scenes, StartAt(story_, 0));
}

bool PreviewSession::Reload(SceneMgr& scenes) {
    // The line on screen, or the last one shown before the story ended.
    const int line = CurrentLine;
    std::vector<std::string> errors;
    if (!Compile(&errors)) {
        ShowErrors(errors);
        return false;
    }
    platform::ClearDebugText();
    // A new cast, music or caption takes effect with the restart below.
    std::string error;
    if (LoadGameDescription(&error) != 0) {
        ShowErrors({error});
        return false;
    }
    platform::SetCaption(Description.caption);
    // The game scene keeps the cast's pictures and the music from one start
    // to the next; new ones (or a new cast) are loaded afresh.
    if (mediaChanged_) {
        DropKeptCatalogue();
        ResetCharacterTable();
        ResetCatalogue();
        mediaChanged_ = false;
    }
    lastStart_ = FindLineAgain(previous_, line, story_);
    // The writer's own play goes on where the edited story still allows it:
    // the choices they made are what they are checking. Only a play the
    // story no longer allows gives way to a shortest one, and they are told.
    const StoryStart held = Held(lastStart_);
    keptPlay_ = StillReachable(story_, held);
    if (keptPlay_) {
        RestartStoryAt(scenes, held);
    } else {
        RestartStoryAt(scenes, StartAt(story_, lastStart_));
        const std::string note = "No play of the edited story holds these items and flags "
                                 "here: restarted with those of a shortest play.";
        std::fprintf(stderr, "kelm-preview: %s\n", note.c_str());
        std::string sjis;
        if (platform::Utf8ToSjis(note + "\n", &sjis)) platform::DebugPrint(sjis.c_str());
    }
    return true;
}

}  // namespace preview
