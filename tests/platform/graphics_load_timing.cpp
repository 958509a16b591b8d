// How long the game scene's picture loads and its first frame take: seven
// character sheets of the demo's largest size, four backgrounds, and a first
// frame that draws a background and two characters. Not a test; run by hand:
//   graphics_load_timing [FOLDER [LEFT RIGHT]]
// FOLDER gets the pictures once and keeps them; LEFT and RIGHT (0 to 6, by
// default 0 and 1) pick the sheets of the first frame's two characters.
#include <sys/stat.h>
#include <time.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "platform/platform.h"
#include "tests/platform/graphics_support.h"

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

// Processor time of this thread alone: on a busy machine the wall clock
// says more about the neighbours than about us.
double ThreadMs() {
    timespec ts;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

// A sheet of 7x4 cells of 396x600, each a shaded figure on a transparent
// ground with soft edges: about as compressible as drawn sprites.
void MakeSheet(const std::string& path, int seed) {
    const int w = 2772, h = 2400;
    std::vector<kelm_test::Argb> px(static_cast<size_t>(w) * h, 0);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            int cx = x % 396, cy = y % 600, cell = (x / 396) + 7 * (y / 600);
            double dx = (cx - 198) / 150.0, dy = (cy - 330) / 260.0;
            double head = std::hypot((cx - 198) / 70.0, (cy - 110) / 80.0);
            double d = std::min(std::hypot(dx, dy), head);
            if (d >= 1.0) continue;
            int alpha = d > 0.97 ? static_cast<int>((1.0 - d) / 0.03 * 255) : 255;
            int shade = static_cast<int>(160 + 80 * (1 - d)) + ((cx / 7 + cy / 11 + cell + seed) % 3);
            int r = shade, g = (shade * (3 + seed % 3)) / 5, b = (shade * (2 + cell % 4)) / 6;
            px[static_cast<size_t>(y) * w + x] =
                static_cast<kelm_test::Argb>(alpha) << 24 | static_cast<kelm_test::Argb>(r & 255) << 16 |
                static_cast<kelm_test::Argb>(g & 255) << 8 | static_cast<kelm_test::Argb>(b & 255);
        }
    }
    kelm_test::WritePng(path, w, h, px);
}

void MakeBackground(const std::string& path, int seed) {
    std::vector<kelm_test::Argb> px(640 * 480);
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            px[y * 640 + x] = 0xFF000000u | static_cast<kelm_test::Argb>((x / 3 + seed) & 255) << 16 |
                              static_cast<kelm_test::Argb>((y / 2) & 255) << 8 |
                              static_cast<kelm_test::Argb>((x + y) & 255);
    kelm_test::WritePng(path, 640, 480, px);
}

bool Exists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string dir = argc > 1 ? argv[1] : "/tmp/kelm_load_timing";
    int left = argc > 3 ? std::atoi(argv[2]) % 7 : 0;
    int right = argc > 3 ? std::atoi(argv[3]) % 7 : 1;
    mkdir(dir.c_str(), 0755);
    for (int i = 0; i < 7; ++i) {
        std::string p = dir + "/sheet" + std::to_string(i) + ".png";
        if (!Exists(p)) MakeSheet(p, i);
    }
    for (int i = 0; i < 4; ++i) {
        std::string p = dir + "/bg" + std::to_string(i) + ".png";
        if (!Exists(p)) MakeBackground(p, i);
    }

    platform::headless::Enable();
    if (platform::Start() != 0) return 1;
    Clock::time_point start = Clock::now();
    double cpu0 = ThreadMs();
    int frames[7][28];
    int bgs[4];
    for (int i = 0; i < 7; ++i) {
        std::string p = dir + "/sheet" + std::to_string(i) + ".png";
        platform::LoadDividedPicture(p.c_str(), 27, 7, 4, 396, 600, frames[i]);
    }
    for (int i = 0; i < 4; ++i) bgs[i] = platform::LoadPicture((dir + "/bg" + std::to_string(i) + ".png").c_str());
    double loaded = MsSince(start);
    double loadedCpu = ThreadMs() - cpu0;

    platform::ClearScreen();
    platform::DrawPicture(0, 0, bgs[0], false);
    platform::DrawPicture(-38, 0, frames[left][0], true);
    platform::DrawPicture(282, 0, frames[right][0], true);
    platform::Flip();
    double firstFrame = MsSince(start);
    double firstFrameCpu = ThreadMs() - cpu0;

    // Every other sheet, as later lines would need them.
    for (int i = 0; i < 7; ++i) platform::DrawPicture(0, 0, frames[i][0], true);
    double all = MsSince(start);
    std::printf("loads %.1f ms (render thread cpu %.1f), first frame (bg + two sheets) at %.1f ms "
                "(cpu %.1f), all sheets drawable at %.1f ms\n",
                loaded, loadedCpu, firstFrame, firstFrameCpu, all);
    platform::Shutdown();
    return 0;
}
