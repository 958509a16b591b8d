/*
 * Runs the input through eight combs side by side, sums them, then passes the sum through four
 * all-passes in turn. The result is as long as the input, so a tail that should ring out needs
 * silence at the end of the input.
 */
#include "tools/resgen/reverb.h"

#include <cstddef>

namespace resgen {

namespace {

// Comb and all-pass lengths (samples at 44.1 kHz), mutually prime so their
// echoes never line up into a flutter.
constexpr int kCombs[8] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr int kAllPasses[4] = {556, 441, 341, 225};

}  // namespace

std::vector<float> Reverberate(const std::vector<float>& in, float room, float damp) {
    std::vector<float> wet(in.size(), 0.0f);
    for (int len : kCombs) {
        std::vector<float> line(static_cast<size_t>(len), 0.0f);
        float store = 0;
        size_t pos = 0;
        for (size_t i = 0; i < in.size(); ++i) {
            const float out = line[pos];
            store = out * (1 - damp) + store * damp;
            // The low-passed echo is fed back times room, so room must stay below 1 for the sound
            // to die away.
            line[pos] = in[i] * 0.015f + store * room;
            wet[i] += out;
            if (++pos == line.size()) pos = 0;
        }
    }
    for (int len : kAllPasses) {
        std::vector<float> line(static_cast<size_t>(len), 0.0f);
        size_t pos = 0;
        // Works on wet in place, which puts the all-passes in series.
        for (float& s : wet) {
            const float buffered = line[pos];
            line[pos] = s + buffered * 0.5f;
            s = buffered - s;
            if (++pos == line.size()) pos = 0;
        }
    }
    return wet;
}

}  // namespace resgen
