/*
 * Reads script files into numbered lines. The listing gives bare file names in sorted order, the
 * reader loads one file whole, and the splitter cuts it into entries that carry the name and
 * number which diagnostics print.
 */
#include "tools/storyc/source_text.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace storyc {

// A fault of a whole file (one that cannot be read) has no line to name.
std::string Format(const Diagnostic& d) {
    const std::string line = d.where.line > 0 ? ":" + std::to_string(d.where.line) : "";
    return d.where.file + line + ": " + (d.warning ? "warning: " : "error: ") + d.message;
}

std::vector<SourceLine> SplitSource(const std::string& text, const std::string& shownName) {
    std::vector<SourceLine> lines;
    size_t start = 0;
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) start = 3;
    int number = 1;
    // Blank lines are kept so that numbers match the file: "a\n\nb" gives three entries, while
    // "a\n" gives just one.
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back({{shownName, number++}, std::move(line)});
        start = end + 1;
    }
    return lines;
}

bool ReadSourceFile(const std::string& path, const std::string& shownName,
                    std::vector<SourceLine>* lines) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return false;
    *lines = SplitSource(text, shownName);
    return true;
}

std::vector<std::string> ListScriptFiles(const std::string& folder) {
    std::vector<std::string> files;
    std::error_code error;
    // A folder that cannot be opened sets the error code and yields the end iterator, so the list
    // comes back empty.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.is_regular_file() && entry.path().extension() == ".story") {
            files.push_back(entry.path().filename().string());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace storyc
