// Where the game's large blocks of memory come from.
#pragma once

#include <cstddef>

namespace platform {

// Makes the C heap hand out large blocks (pictures, decoded rows, sound) from
// a region the system backs with 2 MiB pages where it can, grown once to
// `bytes`, and keeps freed blocks for reuse rather than giving them back.
// The first touch of every 4 KiB page costs a fault; on a virtual machine it
// costs a trip through the hypervisor too (about 12 us here, against 0.3 us
// a page for a 2 MiB page), so at start-up, where every picture is new
// memory, faults were a third of the CPU to the first scene frame. Only the
// first call does anything; it does nothing when the heap is not glibc's
// (a sanitizer's, say). True when the region was made.
bool UseLargePagesForHeap(size_t bytes);

// Faults in the first `bytes` of that region on a thread of its own, while
// the title is up, so that the pages the game scene's first frame takes
// (its catalogue, sounds, textures and the frames decoded ahead) are ready
// rather than faulted in by that frame. A first touch of a 2 MiB page costs
// its clearing, and on a virtual machine whose memory the host has not yet
// backed, milliseconds more. Only the first call acts, and only when the
// region was made.
void WarmLargePagesInBackground(size_t bytes);
// After a large block is taken: when the top of the heap has come within
// `bytes` of the pages faulted in ahead, the next ones are faulted in the
// same way, so that a line whose frames are decoded ahead does not stop to
// fault in their memory. What is faulted in and not yet used stays under
// `bytes`. Costs a walk of the heap's free lists (tens of microseconds), so
// it is not for every frame.
void KeepLargePagesWarmAhead(size_t bytes);
// Returns once the warm-up, if any, is over. The game does not wait for it.
void WaitForWarmLargePages();

}  // namespace platform
