// The frame preparer's worker, stopped at chosen rows by its test hook, so
// that a draw meets it mid-pass every time rather than by chance.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/sdl/frame_preparer.h"
#include "tests/platform/graphics_support.h"

namespace {

using kelm_test::Argb;
using platform::sdl::FramePreparer;
using platform::sdl::FrameRect;
using platform::sdl::PixelBuffer;
using platform::sdl::Preparation;
using platform::sdl::SheetSource;

constexpr int kW = 64;

// Noise with alpha: a row or a column out of place changes the pixels.
std::vector<Argb> Noise(int h, uint32_t seed) {
    std::vector<Argb> pixels(static_cast<size_t>(kW) * h);
    for (Argb& p : pixels) {
        seed = seed * 1664525u + 1013904223u;
        p = seed;
    }
    return pixels;
}

// A frame's pixels as the decoder gives them: B, G, R, A bytes.
std::vector<unsigned char> Expected(const std::vector<Argb>& sheet, const FrameRect& r) {
    std::vector<unsigned char> out;
    for (int y = r.y; y < r.y + r.h; ++y) {
        for (int x = r.x; x < r.x + r.w; ++x) {
            const Argb p = sheet[static_cast<size_t>(y) * kW + x];
            for (int shift : {0, 8, 16, 24}) out.push_back(static_cast<unsigned char>(p >> shift));
        }
    }
    return out;
}

bool Same(const PixelBuffer& pixels, const std::vector<unsigned char>& expected) {
    return pixels.data() != nullptr && std::memcmp(pixels.data(), expected.data(), expected.size()) == 0;
}

// Spins until `done` says so, for at most a few seconds: a broken preparer
// fails the test instead of hanging it.
template <typename Done>
bool WaitFor(Done done) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::yield();
    }
    return true;
}

class FramePreparerTest : public kelm_test::HeadlessScreen {
protected:
    void SetUp() override {
        HeadlessScreen::SetUp();
        if (!platform::sdl::kDecodeAhead) GTEST_SKIP() << "a build without threads has no worker";
    }
    std::shared_ptr<SheetSource> Sheet(const std::string& name, const std::vector<Argb>& pixels) {
        const int h = static_cast<int>(pixels.size() / kW);
        EXPECT_TRUE(kelm_test::WritePng(Path(name), kW, h, pixels));
        auto source = std::make_shared<SheetSource>();
        std::string problem;
        EXPECT_TRUE(source->file.Open(Path(name), &problem)) << problem;
        source->width = kW;
        source->height = h;
        return source;
    }
};

// The worker is on a pass down a tall sheet when a draw needs a frame of
// another: the pass stops, the draw's frame comes first, and the tall
// sheet's frame is finished afterwards, from where its decoder stopped.
TEST_F(FramePreparerTest, ADrawsFrameStopsTheWorkersPassDownAnotherSheet) {
    const std::vector<Argb> tallPixels = Noise(400, 1), smallPixels = Noise(64, 2);
    const auto tall = Sheet("tall.png", tallPixels), small = Sheet("small.png", smallPixels);
    const FrameRect low{8, 300, 40, 100}, whole{0, 0, kW, 64};

    FramePreparer preparer;
    std::atomic<int> tallRows{0};
    std::atomic<bool> inPass{false}, release{false};
    preparer.beforeRow = [&](const SheetSource& s) {
        if (&s != tall.get()) return;
        const int row = tallRows++;
        if (row == 10) {
            inPass = true;
            WaitFor([&] { return preparer.DrawWaiting(); });
        } else if (row == 11) {
            // The first row of the pass begun again, held until the test
            // has looked.
            WaitFor([&] { return release.load(); });
        }
    };
    const auto lowJob = std::make_shared<Preparation>(tall, low);
    preparer.Queue(lowJob);
    ASSERT_TRUE(WaitFor([&] { return inPass.load(); }));

    const auto drawJob = std::make_shared<Preparation>(small, whole);
    PixelBuffer drawn, prepared;
    std::string problem;
    ASSERT_TRUE(preparer.Take(drawJob, &drawn, &problem)) << problem;
    EXPECT_TRUE(Same(drawn, Expected(smallPixels, whole)));
    EXPECT_EQ(preparer.Poll(*lowJob, &prepared), FramePreparer::Outcome::Pending)
        << "the tall sheet's pass went on before the draw's frame";

    release = true;
    preparer.WaitUntilIdle();
    ASSERT_EQ(preparer.Poll(*lowJob, &prepared), FramePreparer::Outcome::Ready);
    EXPECT_TRUE(Same(prepared, Expected(tallPixels, low)));
    EXPECT_EQ(tallRows.load(), 401) << "the decoder went on from where the pass stopped";
}

// A picture released while the worker is on its frame: the pass finishes,
// the frame is never handed out, and its pixels go once the worker lets go.
TEST_F(FramePreparerTest, AFrameReleasedMidPassIsDroppedWithItsPixels) {
    const std::vector<Argb> pixels = Noise(200, 3);
    const auto sheet = Sheet("sheet.png", pixels);
    const size_t before = platform::sdl::PreparedBytes();

    FramePreparer preparer;
    std::atomic<bool> inPass{false}, release{false};
    preparer.beforeRow = [&](const SheetSource&) {
        inPass = true;
        WaitFor([&] { return release.load(); });
    };
    auto job = std::make_shared<Preparation>(sheet, FrameRect{0, 100, kW, 100});
    preparer.Queue(job);
    ASSERT_TRUE(WaitFor([&] { return inPass.load(); }));
    preparer.Withdraw(*job);
    release = true;
    preparer.WaitUntilIdle();

    PixelBuffer pixelsOut;
    EXPECT_NE(preparer.Poll(*job, &pixelsOut), FramePreparer::Outcome::Ready);
    EXPECT_EQ(pixelsOut.data(), nullptr);
    job.reset();
    EXPECT_EQ(platform::sdl::PreparedBytes(), before) << "nothing is left prepared after the last wait";
}

}  // namespace
