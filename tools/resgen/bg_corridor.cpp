// Background 1: the inn's long corridor in the late afternoon. Every pixel
// casts a ray into a box-shaped hall (floor, ceiling, two walls, an end
// wall) and shades what it hits: paper sliding doors along the left, glazed
// lattice windows along the right, paper lamps down the ceiling, polished
// boards underfoot and the evening sea through the window at the end.
#include <algorithm>
#include <cmath>

#include "tools/resgen/backgrounds.h"
#include "tools/resgen/random.h"
#include "tools/resgen/scenery.h"

namespace resgen {

namespace {

constexpr float kVx = 320, kVy = 196;  // vanishing point
constexpr float kFocal = 400;
constexpr float kHalfWidth = 1.6f, kFloor = 1.0f, kCeiling = -1.5f, kEnd = 16.0f;

struct Span {
    float z0, z1;
};
constexpr Span kDoors[] = {{2.6f, 3.7f}, {6.2f, 7.1f}, {10.0f, 10.7f}, {13.0f, 13.5f}};
constexpr Span kWindows[] = {{2.4f, 4.0f}, {5.4f, 7.0f}, {8.4f, 10.0f}, {11.4f, 13.0f}, {14.0f, 15.4f}};
constexpr float kLamps[] = {3.0f, 6.0f, 9.0f, 12.0f, 15.0f};

bool In(const Span& s, float z) { return z >= s.z0 && z < s.z1; }

const Rgba kSunset = Hex(0xFFC98A);

// How much window light lands on the floor at (x, z): the sun comes in from
// the right, low, so each window throws a slanted patch across the boards.
float WindowLight(float x, float z) {
    const float shift = (kHalfWidth - x) * 0.55f;
    float light = 0;
    for (const Span& w : kWindows) {
        const float a = w.z0 + shift, b = w.z1 + shift;
        const float edge = std::min(z - a, b - z);
        light = std::max(light, std::clamp(edge * 6.0f, 0.0f, 1.0f));
    }
    return light * std::clamp((x + 1.2f) * 0.8f, 0.0f, 1.0f);
}

float LampLight(float x, float z) {
    float light = 0;
    for (float lz : kLamps) light += std::exp(-((z - lz) * (z - lz) * 0.8f + x * x * 0.6f));
    return light;
}

Rgba FloorAt(float x, float z) {
    // Polished boards running down the hall; the window light lies on them
    // as a sheen.
    const float plank = std::floor(x * 4);
    const float seam = z * 0.5f + HashUnit(static_cast<int>(plank), 1, 3) * 2;
    Rgba col = Shade(Hex(0x8A5A34), 0.85f + 0.2f * HashUnit(static_cast<int>(plank), static_cast<int>(seam), 4));
    col = Shade(col, 0.92f + 0.12f * Fbm(x * 30, z * 2, 8, 2));
    if (x * 4 - plank < 0.04f || seam - std::floor(seam) < 0.015f) col = Shade(col, 0.6f);
    const float sheen = WindowLight(x, z);
    const float lit = 0.55f + 0.35f * sheen + 0.25f * LampLight(x, z);
    return Mix(Shade(col, lit), kSunset, 0.3f * sheen);
}

// Posts every 1.6 along the wall; between them sliding doors of paper on a
// wooden lattice over a plain kick board.
Rgba LeftWallAt(float y, float z) {
    const float bay = std::fmod(z, 1.6f);
    Rgba col;
    if (bay < 0.08f) {
        col = Hex(0x4A2C1A);
    } else if (y > 0.62f) {
        col = Hex(0x6A4228);
    } else if (y < -0.9f) {
        col = Hex(0xE6DCC6);  // the plaster above the lintel
    } else {
        const float u = std::fmod(bay - 0.08f, 0.38f), v = std::fmod(y + 0.9f, 0.3f);
        col = (u < 0.025f || v < 0.025f) ? Hex(0x7A5234) : Hex(0xF2EAD6);
    }
    if (std::abs(y + 0.9f) < 0.03f || std::abs(y - 0.62f) < 0.02f) col = Hex(0x4A2C1A);
    return Shade(col, 0.7f + 0.3f * LampLight(-kHalfWidth, z));
}

Rgba RightWallAt(float y, float z) {
    for (const Span& w : kWindows) {
        if (!In(w, z) || y < -0.9f || y > 0.15f) continue;
        const float u = (z - w.z0) / (w.z1 - w.z0);
        if (u < 0.05f || u > 0.95f || std::fmod(u, 0.25f) < 0.02f || std::abs(y + 0.38f) < 0.02f)
            return Hex(0x5A3A24);
        // Evening sky seen through the glass.
        const float t = std::clamp((y + 0.9f) / 1.05f, 0.0f, 1.0f);
        return Mix(Hex(0xF6B88A), Hex(0xFFE6B0), t);
    }
    Rgba col = y > 0.15f ? Hex(0x6A4228) : Hex(0xE6DCC6);
    if (std::abs(y - 0.15f) < 0.025f || std::fmod(z, 1.6f) < 0.08f) col = Hex(0x4A2C1A);
    return Shade(col, 0.55f + 0.2f * LampLight(kHalfWidth, z));
}

Rgba CeilingAt(float x, float z) {
    for (float lz : kLamps)
        if (std::abs(z - lz) < 0.3f && std::abs(x) < 0.3f) {
            // A paper lamp: bright, with the shadow lines of its frame.
            const bool rib = std::fmod(z - lz + 0.3f, 0.15f) < 0.02f;
            return rib ? Hex(0xE8C890) : Hex(0xFFF4DC);
        }
    Rgba col = Shade(Hex(0xB89068), 0.9f + 0.15f * HashUnit(static_cast<int>(std::floor(x * 3)), 2, 9));
    if (x * 3 - std::floor(x * 3) < 0.05f) col = Shade(col, 0.7f);
    if (std::fmod(z, 1.6f) < 0.08f) col = Hex(0x4A2C1A);  // beams over the posts
    return Shade(col, 0.6f + 0.35f * LampLight(x, z));
}

Rgba EndWallAt(float x, float y) {
    if (std::abs(x) < 0.8f && y > -0.9f && y < 0.3f) {
        if (std::abs(x) < 0.02f || std::abs(x) > 0.76f || y < -0.86f || y > 0.26f) return Hex(0x5A3A24);
        // The sea at sunset, below a glowing sky.
        if (y > -0.15f) return Mix(Hex(0xE88A5A), Hex(0x6A4A7A), (y + 0.15f) / 0.45f);
        return Mix(Hex(0xFFB070), Hex(0xFFE2A8), (y + 0.9f) / 0.75f);
    }
    return Shade(y > 0.62f ? Hex(0x6A4228) : Hex(0xE6DCC6), 0.6f);
}

Rgba Trace(float sx, float sy) {
    const float dx = (sx - kVx) / kFocal, dy = (sy - kVy) / kFocal;
    float z = kEnd;
    int surface = 4;
    const float candidates[4] = {dy > 0 ? kFloor / dy : 1e9f, dy < 0 ? kCeiling / dy : 1e9f,
                                 dx < 0 ? -kHalfWidth / dx : 1e9f, dx > 0 ? kHalfWidth / dx : 1e9f};
    for (int i = 0; i < 4; ++i)
        if (candidates[i] < z) {
            z = candidates[i];
            surface = i;
        }
    const float x = dx * z, y = dy * z;
    Rgba col;
    switch (surface) {
        case 0: col = FloorAt(x, z); break;
        case 1: col = CeilingAt(x, z); break;
        case 2: col = LeftWallAt(y, z); break;
        case 3: col = RightWallAt(y, z); break;
        default: col = EndWallAt(x, y); break;
    }
    // Far things fade into the warm haze of the hall.
    return Mix(col, Hex(0xE8B888), std::clamp((z - 4) / 22.0f, 0.0f, 0.45f));
}

}  // namespace

Canvas DrawCorridor(const Fonts&, bool*) {
    Canvas c(640, 480);
    FillArea(c, 0, 0, 640, 480, [](float x, float y) {
        float r = 0, g = 0, b = 0;
        for (int s = 0; s < 9; ++s) {
            const Rgba k = Trace(x + (s % 3 - 1) / 3.0f, y + (s / 3 - 1) / 3.0f);
            r += k.r;
            g += k.g;
            b += k.b;
        }
        return Rgba{r / 9, g / 9, b / 9, 1};
    });
    // The light from the far window and the lamps, and sun through the
    // windows on the right.
    Glow(c, kVx, kVy - 6, 140, kSunset, 0.5f);
    for (float lz : kLamps) Glow(c, kVx, kVy + kFocal * kCeiling / lz, 90.0f / lz * 3, Hex(0xFFF4D8), 0.4f);
    Vignette(c, 0.5f);
    return c;
}

}  // namespace resgen
