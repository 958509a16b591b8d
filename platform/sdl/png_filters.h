// The five PNG row filters, undone. Each byte is predicted from the bytes to
// its left and above, so a row can be undone as far right as a caller needs
// and no further.
#pragma once

#include <cstddef>

namespace platform::sdl {

// Undoes one row's filter over its first `bytes` bytes: `above` is the
// unfiltered row above (zeros for the first), `bpp` the bytes a pixel.
// False for a filter type that does not exist.
bool Unfilter(int type, const unsigned char* raw, const unsigned char* above, unsigned char* out, size_t bytes,
              int bpp);

}  // namespace platform::sdl
