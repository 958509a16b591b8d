// Every file a game has is there from its start.
#include "platform/os.h"

namespace platform::os {

bool AwaitedMissingFile(const std::string&) { return false; }

}  // namespace platform::os
