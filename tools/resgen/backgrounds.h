// The four 640x480 places of the story. Some carry lettering (the inn's name
// board), drawn with the story font; *ok turns false if it cannot be drawn.
#pragma once

#include "tools/resgen/canvas.h"
#include "tools/resgen/output.h"

namespace resgen {

Canvas DrawRoom(const Fonts& fonts, bool* ok);      // bg0: the room with the display cabinet
Canvas DrawCorridor(const Fonts& fonts, bool* ok);  // bg1: the inn's corridor
Canvas DrawOutdoors(const Fonts& fonts, bool* ok);  // bg2: the inn from its garden, by the sea
Canvas DrawNight(const Fonts& fonts, bool* ok);     // bg3: the beach at night, festival stalls

}  // namespace resgen
