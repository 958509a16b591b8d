// One run of the live preview: a game folder of its own beside the built
// programs, written whole from the story folder as kelm-storyc writes one,
// and written again after every edit (story, cast, music, identity,
// pictures, sounds), with the game restarted at the line the writer was on.
#pragma once

#include <string>
#include <vector>

#include "platform/font_file.h"
#include "tools/storyc/compiled_story.h"

class SceneMgr;

namespace preview {

class PreviewSession {
public:
    PreviewSession(std::string sourceDir, std::string builtGameDir);
    ~PreviewSession();  // removes its game folder
    PreviewSession(const PreviewSession&) = delete;
    PreviewSession& operator=(const PreviewSession&) = delete;

    // Makes the game folder and makes it the working directory.
    bool Prepare(std::string* error);
    // Compiles the story into the game folder. On success the new story
    // becomes the current one; on failure the files stay as they were and
    // the errors ("file:line: message") are in `errors`.
    bool Compile(std::vector<std::string>* errors);
    // The game scene at the first line, with nothing held.
    void Start(SceneMgr& scenes);
    // After an edit: compiles; on success restarts the game scene at the line
    // the writer was on, with the items and flags held there when the edited
    // story still lets a play hold them, else with a shortest play's (and
    // says so on the debug text); on failure leaves the game running and
    // shows the errors on the debug text (and stderr).
    bool Reload(SceneMgr& scenes);

    const std::string& GameFolder() const { return folder_; }
    int LastStartLine() const { return lastStart_; }
    // Whether the last reload kept the items and flags of the play on screen.
    bool KeptPlay() const { return keptPlay_; }

private:
    std::string source_, built_, builtin_, folder_;
    platform::FontFile font_;
    storyc::CompiledStory story_, previous_;
    int lastStart_ = 0;
    bool keptPlay_ = false;
    // The game folder's description or media changed since the game last started.
    bool mediaChanged_ = false;
};

}  // namespace preview
