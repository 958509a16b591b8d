/*
 * Paces frames by sleeping the calling thread until the due time.
 */
#include <thread>

#include "platform/os.h"

namespace platform::os {

void WaitForFrame(std::chrono::steady_clock::time_point due, bool) { std::this_thread::sleep_until(due); }

}  // namespace platform::os
