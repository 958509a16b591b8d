#include "tests/support/xvfb_display.h"

#include <X11/Xlib.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

namespace kelm_test {

XvfbDisplay::XvfbDisplay() {
    const char* xvfb = "/usr/bin/Xvfb";
    if (access(xvfb, X_OK) != 0) return;
    int ready[2];
    if (pipe(ready) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
        // Xvfb picks a free display and writes its number when it accepts
        // clients. Without -noreset it resets whenever its last client goes,
        // and a test that opens the display again at that moment fails.
        dup2(ready[1], 3);
        int null = open("/dev/null", O_WRONLY);
        dup2(null, 2);
        execl(xvfb, xvfb, "-displayfd", "3", "-screen", "0", "1024x768x24", "-nolisten", "tcp", "-noreset",
              static_cast<char*>(nullptr));
        _exit(127);
    }
    close(ready[1]);
    std::string number;
    char c;
    while (pid_ > 0 && read(ready[0], &c, 1) == 1 && c != '\n') number += c;
    close(ready[0]);
    if (number.empty()) return;
    name_ = ":" + number;
    setenv("DISPLAY", name_.c_str(), 1);
}

XvfbDisplay::~XvfbDisplay() { Stop(); }

void XvfbDisplay::Stop() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
}

WindowCount CountTopLevelWindows(const std::function<void()>& body) {
    WindowCount count;
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return count;
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);
    body();
    XSync(display, False);
    count = {0, 0};
    while (XPending(display) > 0) {
        XEvent event;
        XNextEvent(display, &event);
        // SDL's OpenGL start-up makes a 32x32 window, never mapped, to ask
        // the driver what it offers; only windows big enough to play in
        // are counted.
        const XCreateWindowEvent& made = event.xcreatewindow;
        if (event.type == CreateNotify && made.parent == root && made.width >= 320 && made.height >= 240)
            ++count.created;
        if (event.type == MapNotify && event.xmap.event == root) ++count.mapped;
    }
    XCloseDisplay(display);
    return count;
}

}  // namespace kelm_test
