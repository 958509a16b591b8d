// Shared by the drawing, input and file tests: a headless screen started for
// each test, a temporary folder, and small PNGs written pixel by pixel.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kelm_test {

// 0xAARRGGBB per pixel, row by row.
using Argb = uint32_t;
bool WritePng(const std::string& path, int w, int h, const std::vector<Argb>& pixels);
// A PNG whose header is sound and whose picture data is cut short.
bool WriteTruncatedPng(const std::string& path, int w, int h);

// Each channel of actual within `tolerance` of expected (both 0xRRGGBB).
::testing::AssertionResult ColourNear(long expected, long actual, int tolerance);

// A fresh headless start per test, shut down after it, and a temporary
// folder removed afterwards.
class HeadlessScreen : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    std::string Path(const std::string& name) const { return dir_ + "/" + name; }

private:
    std::string dir_;
};

}  // namespace kelm_test
