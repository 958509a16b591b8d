#include "tools/sheets/prepare_sheet.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/mapped_file.h"
#include "platform/png_read.h"
#include "platform/png_write.h"
#include "platform/prepared_frames.h"

namespace sheets {
namespace {

namespace fs = std::filesystem;

// A sheet larger than the game maps is not read: it is copied as it is,
// and the game refuses it with its own message.
bool ReadWhole(const std::string& file, std::vector<unsigned char>* bytes, bool* tooLarge) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return false;
    const uintmax_t size = fs::file_size(file, ec);
    if (ec) return false;
    *tooLarge = size > platform::kMaxMappedFileBytes;
    if (*tooLarge) return true;
    std::ifstream in(file, std::ios::binary);
    bytes->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

bool Fits(const Grid& g, const platform::PngReader& png) {
    return g.frames >= 1 && g.perRow >= 1 && g.rows >= 1 && g.frameW >= 1 && g.frameH >= 1 &&
           g.frames <= g.perRow * g.rows && png.width() == g.perRow * g.frameW && png.height() == g.rows * g.frameH;
}

// The whole sheet as B, G, R, A, or empty when it cannot be cut.
std::vector<unsigned char> Decode(const std::vector<unsigned char>& file, const Grid& grid, int* width) {
    platform::PngReader png;
    if (!png.Begin(file.data(), file.size()) || !Fits(grid, png)) return {};
    std::vector<unsigned char> pixels(static_cast<size_t>(png.width()) * png.height() * 4);
    if (!png.Read({0, 0, png.width(), png.height()}, pixels.data())) return {};
    *width = png.width();
    return pixels;
}

// Pixel (x, y) of frame k, B, G, R, A.
struct FrameView {
    const std::vector<unsigned char>& sheet;
    int sheetW;
    const Grid& grid;
    const unsigned char* At(int k, int x, int y) const {
        const size_t left = static_cast<size_t>(k % grid.perRow) * grid.frameW;
        const size_t top = static_cast<size_t>(k / grid.perRow) * grid.frameH;
        return &sheet[((top + y) * sheetW + left + x) * 4];
    }
    bool Same(int k, int x, int y) const { return std::memcmp(At(0, x, y), At(k, x, y), 4) == 0; }
};

// The smallest box of frame k outside which it is frame 0; frame 0 itself,
// and a frame no different from it, are their whole frame and a single
// pixel at the top left.
platform::PixelRect Box(const FrameView& v, int k) {
    const Grid& g = v.grid;
    if (k == 0) return {0, 0, g.frameW, g.frameH};
    int left = g.frameW, right = -1, top = g.frameH, bottom = -1;
    for (int y = 0; y < g.frameH; ++y)
        for (int x = 0; x < g.frameW; ++x)
            if (!v.Same(k, x, y)) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (right < 0) return {0, 0, 1, 1};
    return {left, top, right - left + 1, bottom - top + 1};
}

// The box as R, G, B(, A): without alpha when every pixel is opaque, as the
// game's other pictures are written, for a smaller file.
bool WriteBox(const FrameView& v, int k, platform::PixelRect box, const std::string& path) {
    bool opaque = true;
    for (int y = 0; y < box.h && opaque; ++y)
        for (int x = 0; x < box.w && opaque; ++x) opaque = v.At(k, box.x + x, box.y + y)[3] == 0xFF;
    const int channels = opaque ? 3 : 4;
    std::vector<unsigned char> pixels(static_cast<size_t>(box.w) * box.h * channels);
    unsigned char* to = pixels.data();
    for (int y = 0; y < box.h; ++y)
        for (int x = 0; x < box.w; ++x) {
            const unsigned char* from = v.At(k, box.x + x, box.y + y);
            *to++ = from[2];
            *to++ = from[1];
            *to++ = from[0];
            if (!opaque) *to++ = from[3];
        }
    return platform::WritePng(path, box.w, box.h, opaque ? platform::PngFormat::Rgb : platform::PngFormat::Rgba,
                              pixels.data(), platform::PngColours::Unmarked, {box.x, box.y});
}

}  // namespace

bool PrepareSheet(const std::string& sheetFile, const Grid& grid, const std::string& gameDir,
                  const std::string& picture) {
    std::vector<unsigned char> file;
    bool tooLarge = false;
    if (!ReadWhole(sheetFile, &file, &tooLarge)) {
        std::fprintf(stderr, "kelm: cannot read the sheet %s\n", sheetFile.c_str());
        return false;
    }
    const fs::path whole = fs::path(gameDir) / picture;
    const fs::path frames = fs::path(gameDir) / platform::PreparedFramesFolder(picture);
    std::error_code ec;
    fs::remove_all(frames, ec);
    if (tooLarge) {
        if (fs::equivalent(sheetFile, whole, ec)) return true;
        fs::create_directories(whole.parent_path(), ec);
        if (fs::copy_file(sheetFile, whole, fs::copy_options::overwrite_existing, ec)) return true;
        std::fprintf(stderr, "kelm: cannot write %s\n", whole.string().c_str());
        return false;
    }
    fs::remove(whole, ec);
    int sheetW = 0;
    const std::vector<unsigned char> sheet = Decode(file, grid, &sheetW);
    if (sheet.empty()) {
        fs::create_directories(whole.parent_path(), ec);
        std::ofstream out(whole, std::ios::binary);
        out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
        out.close();
        if (out.fail()) {
            std::fprintf(stderr, "kelm: cannot write %s\n", whole.string().c_str());
            return false;
        }
        return true;
    }
    fs::create_directories(frames, ec);
    const FrameView view{sheet, sheetW, grid};
    for (int k = 0; k < grid.frames; ++k) {
        const std::string path = (fs::path(gameDir) / platform::PreparedFramePath(picture, k)).string();
        if (!WriteBox(view, k, Box(view, k), path)) {
            std::fprintf(stderr, "kelm: cannot write %s\n", path.c_str());
            return false;
        }
    }
    return true;
}

}  // namespace sheets
