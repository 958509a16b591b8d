/*
 * Writes pictures and raw bytes below the root folder, making parent folders on the way.
 */
#include "tools/resgen/output.h"

#include <cstdio>
#include <filesystem>

#include "tools/resgen/png_file.h"

namespace resgen {

std::string Output::Prepare(const std::string& path) {
    const std::filesystem::path full = std::filesystem::path(root_) / std::filesystem::path(path);
    std::error_code ec;
    // An error here is not reported; it shows when the file cannot be opened.
    std::filesystem::create_directories(full.parent_path(), ec);
    return full.string();
}

bool Output::WritePicture(const std::string& path, const Canvas& canvas) {
    return WritePng(Prepare(path), canvas);
}

bool Output::WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    const std::string full = Prepare(path);
    FILE* f = std::fopen(full.c_str(), "wb");
    bool ok = f && std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // Closing flushes buffered bytes, so a full disk may show up only now.
    if (f && std::fclose(f) != 0) ok = false;
    if (!ok) std::fprintf(stderr, "kelm-resgen: cannot write %s\n", full.c_str());
    return ok;
}

}  // namespace resgen
