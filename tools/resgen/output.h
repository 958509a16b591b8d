// Where the generated files go, and the fonts their labels are drawn with.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/font_file.h"
#include "tools/resgen/canvas.h"

namespace resgen {

struct Fonts {
    platform::FontFile story;  // resource/azuki.dft, 20 px
    platform::FontFile small;  // resource/default.dft, 16 px
};

class Output {
public:
    explicit Output(std::string root) : root_(std::move(root)) {}

    // Paths are relative to the game folder, UTF-8, with '/' separators;
    // folders are made as needed. False (with a line on stderr) on failure.
    bool WritePicture(const std::string& path, const Canvas& canvas);
    bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes);

    const std::string& root() const { return root_; }

private:
    std::string Prepare(const std::string& path);
    std::string root_;
};

}  // namespace resgen
