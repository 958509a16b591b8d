// A virtual X server of the test's own, for the few tests that need a real
// window: started on a free display number, DISPLAY pointed at it, stopped
// when the object goes.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>

namespace kelm_test {

class XvfbDisplay {
public:
    XvfbDisplay();
    ~XvfbDisplay();
    XvfbDisplay(const XvfbDisplay&) = delete;
    XvfbDisplay& operator=(const XvfbDisplay&) = delete;
    // False when Xvfb is not installed or did not start.
    bool ok() const { return !name_.empty(); }
    const std::string& name() const { return name_; }
    // Stops the server now, as a machine losing its display would.
    void Stop();

private:
    pid_t pid_ = -1;
    std::string name_;
};

// Top-level windows of at least 320x240 created, and top-level windows mapped,
// on the display while `body` runs;
// -1 each when the display cannot be opened.
struct WindowCount {
    int created = -1, mapped = -1;
};
WindowCount CountTopLevelWindows(const std::function<void()>& body);

}  // namespace kelm_test
