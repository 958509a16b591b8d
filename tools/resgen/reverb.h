// A small room reverb (parallel damped combs into series all-passes), mono.
#pragma once

#include <vector>

namespace resgen {

// Returns the reverberated signal only (no dry part). `room` 0..1 sets the
// decay (0.8 is about 1.3 s); `damp` 0..1 how fast the highs die.
std::vector<float> Reverberate(const std::vector<float>& in, float room, float damp);

}  // namespace resgen
