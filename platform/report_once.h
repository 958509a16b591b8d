// Problems the game meets again and again are said once: a damaged picture
// is drawn every frame, a typo sits on a line that is read every frame, a
// missing sound is asked for on every line that plays it. The first time a
// key is met under its topic one line goes to stderr; after that, nothing,
// until the topic is forgotten.
#pragma once

#include <string_view>

namespace platform {

// Prints the printf-style text (its own line feed included) on stderr the
// first time `key` is met under `topic` (each topic keeps keys of its own, so a path refused as a file can
// still be named as a sound). true when it was printed. Safe from any thread.
[[gnu::format(printf, 3, 4)]] bool SayOnce(std::string_view topic, std::string_view key,
                                           const char* format, ...);

// Everything said under `topic` may be said again: a new game reads its
// story afresh, and its warnings with it.
void ForgetSaid(std::string_view topic);
// Every topic forgotten, so each test starts from a quiet reporter.
void ForgetAllSaid();

}  // namespace platform
