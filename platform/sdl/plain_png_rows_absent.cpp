// Where ISA-L is not built (Windows, the browser), this reader declines
// every PNG and libpng reads them all, as it always reads the forms this
// reader leaves to it: the same pixels, at libpng's pace.
#include <zlib.h>

#include "platform/sdl/plain_png_rows.h"

// Only the reader's own members name ISA-L's state; with no ISA-L it is empty.
struct inflate_state {};

namespace platform::sdl {

PlainPngRows::PlainPngRows() = default;
PlainPngRows::~PlainPngRows() = default;
bool PlainPngRows::Begin(const unsigned char*, size_t) { return false; }
bool PlainPngRows::NextRow(unsigned char*, int, int) { return false; }

}  // namespace platform::sdl
