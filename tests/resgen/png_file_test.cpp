// The PNG writer: straight alpha from the premultiplied canvas, RGB for
// opaque pictures, and the same bytes for the same canvas.
#include <gtest/gtest.h>

#include "tests/resgen/media_reader.h"
#include "tests/support/temp_folder.h"
#include "tools/resgen/png_file.h"

namespace {

using resgen::Canvas;
using resgen::Rgba;

TEST(WritePng, StoresStraightAlphaAndClearsFullyTransparentPixels) {
    TempFolder dir;
    Canvas c(3, 2);
    c.Set(0, 0, {1, 0, 0, 1});
    // The canvas now holds premultiplied green 0.5 with alpha 0.5. Dividing by alpha on writing
    // must bring green back to 255 beside an alpha of 128.
    c.Blend(1, 0, {0, 1, 0, 1}, 0.5f);        // half-covered green
    c.Blend(2, 0, {0.2f, 0.4f, 0.6f, 1}, 0);  // nothing laid down
    c.Set(0, 1, {0, 0, 1, 1});
    // Red and green become 0.25 * 1 + 0.75 * 0 = 0.25, stored as 64; blue stays 1 and the pixel
    // stays opaque.
    c.Blend(0, 1, {1, 1, 1, 1}, 0.25f);       // white over blue, a quarter
    const std::string path = dir / "a.png";
    ASSERT_TRUE(resgen::WritePng(path, c));

    resgen_test::Picture p;
    ASSERT_TRUE(resgen_test::ReadPng(path, &p));
    ASSERT_EQ(3, p.width);
    ASSERT_EQ(2, p.height);
    EXPECT_TRUE(p.hasAlpha);
    struct Expect {
        int x, y;
        uint8_t r, g, b, a;
    };
    // Pixel (1, 1) is not drawn at all, so it covers the canvas's initial state, while (2, 0)
    // shows that a colour laid with zero coverage leaves no trace.
    const Expect cases[] = {
        {0, 0, 255, 0, 0, 255}, {1, 0, 0, 255, 0, 128}, {2, 0, 0, 0, 0, 0},
        {0, 1, 64, 64, 255, 255}, {1, 1, 0, 0, 0, 0},
    };
    for (const Expect& e : cases) {
        const uint8_t* px = p.At(e.x, e.y);
        EXPECT_NEAR(e.r, px[0], 1) << "red at " << e.x << "," << e.y;
        EXPECT_NEAR(e.g, px[1], 1) << "green at " << e.x << "," << e.y;
        EXPECT_NEAR(e.b, px[2], 1) << "blue at " << e.x << "," << e.y;
        EXPECT_NEAR(e.a, px[3], 1) << "alpha at " << e.x << "," << e.y;
    }
}

TEST(WritePng, OpaqueCanvasIsWrittenWithoutAlphaAndTheSameBytesTwice) {
    TempFolder dir;
    Canvas c(16, 8);
    // Dividing by 15 and 7 makes the last column's red and the last row's green exactly 1, so they
    // must read 255. The constant 0.5 is 127.5 of 255 and must round up to 128.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x) c.Set(x, y, {x / 15.0f, y / 7.0f, 0.5f, 1});
    ASSERT_TRUE(resgen::WritePng(dir / "1.png", c));
    ASSERT_TRUE(resgen::WritePng(dir / "2.png", c));
    EXPECT_EQ(dir.Read("1.png"), dir.Read("2.png"));

    resgen_test::Picture p;
    ASSERT_TRUE(resgen_test::ReadPng(dir / "1.png", &p));
    EXPECT_FALSE(p.hasAlpha);
    EXPECT_EQ(255, p.At(15, 0)[0]);
    EXPECT_EQ(255, p.At(0, 7)[1]);
    EXPECT_EQ(128, p.At(3, 3)[2]);
}

// The failure comes from a missing parent folder rather than from permissions, so it does not
// depend on which user runs the test.
TEST(WritePng, UnwritablePathFails) {
    Canvas c(1, 1);
    EXPECT_FALSE(resgen::WritePng("/nonexistent-folder/x.png", c));
}

}  // namespace
