// Where a play of the story stands, as the compiler's searches see it: the
// line on screen, the flags and the items held. Two plays that stand alike
// go on alike, so each search visits a state once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "tools/storyc/story_names.h"

namespace storyc {

struct PlayState {
    int32_t line;
    int32_t flags[kFlagCount];
    uint16_t owned;  // bit k: item k held

    bool operator==(const PlayState& o) const {
        return line == o.line && owned == o.owned && std::memcmp(flags, o.flags, sizeof flags) == 0;
    }
};

struct PlayStateHash {
    size_t operator()(const PlayState& s) const {
        uint64_t h = 1469598103934665603ull;  // FNV-1a over the fields
        auto mix = [&](uint32_t v) { h = (h ^ v) * 1099511628211ull; };
        mix(static_cast<uint32_t>(s.line));
        mix(s.owned);
        for (int32_t f : s.flags) mix(static_cast<uint32_t>(f));
        return static_cast<size_t>(h);
    }
};

}  // namespace storyc
