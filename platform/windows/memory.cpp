/*
 * Windows runs without large pages here: the heap request is refused, the rest are no-ops.
 */
#include "platform/os.h"

namespace platform::os {

bool UseLargePagesForHeap(size_t) { return false; }
void WarmLargePagesInBackground(size_t) {}
void KeepLargePagesWarmAhead(size_t) {}
void WaitForWarmLargePages() {}

}  // namespace platform::os
