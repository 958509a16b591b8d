// `expect`: a script says what the game must show by now, so that a
// walkthrough that goes astray fails instead of playing on to somewhere else.
#pragma once

#include <string>

#include "tools/play/script.h"

class SceneMgr;

// "" when the game after the last frame run is as `c` expects; else what it
// is instead, in one line.
std::string ExpectMismatch(const Command& c, const SceneMgr& scenes);
