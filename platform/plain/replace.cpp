// A save put in place by the standard library's rename, which replaces the
// old file in one step where the system can.
#include <cerrno>
#include <filesystem>

#include "platform/os.h"

namespace platform::os {

bool Replace(const std::string& from, const std::string& to) {
    std::error_code error;
    std::filesystem::rename(from, to, error);
    if (error) errno = error.value();
    return !error;
}

}  // namespace platform::os
