// The four 640x480 places of the story.
#pragma once

#include "tools/resgen/canvas.h"

namespace resgen {

Canvas DrawRoom();      // bg0
Canvas DrawCorridor();  // bg1
Canvas DrawOutdoors();  // bg2
Canvas DrawNight();     // bg3

}  // namespace resgen
