// Reading the writer's UTF-8 files: one entry per physical line, numbered
// from 1, with a byte-order mark and carriage returns taken away so that
// files saved by any editor read the same.
#pragma once

#include <string>
#include <vector>

#include "tools/storyc/diagnostics.h"

namespace storyc {

struct SourceLine {
    SourcePos where;
    std::string text;
};

// False when the file cannot be read.
bool ReadSourceFile(const std::string& path, const std::string& shownName,
                    std::vector<SourceLine>* lines);
// Splits text already in memory the same way (used by tests and by the file
// reader).
std::vector<SourceLine> SplitSource(const std::string& text, const std::string& shownName);

// The script files of a story folder (*.story), sorted by name: the first
// line of the first file is line 0.
std::vector<std::string> ListScriptFiles(const std::string& folder);

}  // namespace storyc
