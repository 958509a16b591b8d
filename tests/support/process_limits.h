// The ways a write fails even for root, made by lowering this process's own
// limits: no descriptor left to open a file with, and a file-size limit that
// stands for a full disk. Whatever was lowered is put back by Restore() and
// at the end of the scope.
#pragma once

#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstddef>

class ProcessLimits {
public:
    ProcessLimits() {
        getrlimit(RLIMIT_NOFILE, &files_);
        getrlimit(RLIMIT_FSIZE, &size_);
    }
    ~ProcessLimits() { Restore(); }
    ProcessLimits(const ProcessLimits&) = delete;
    ProcessLimits& operator=(const ProcessLimits&) = delete;

    // Every descriptor the process may have is open: the next open fails.
    bool NoMoreFiles() {
        // The lowest free descriptor is the one the next open would get.
        const int lowest = dup(0);
        if (lowest < 0) return false;
        close(lowest);
        rlimit none = files_;
        none.rlim_cur = static_cast<rlim_t>(lowest);
        filesLowered_ = setrlimit(RLIMIT_NOFILE, &none) == 0;
        return filesLowered_;
    }

    // Past `bytes`, write() fails with EFBIG as on a full disk, instead of
    // the signal ending the process.
    bool FilesNoLargerThan(size_t bytes) {
        handler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = size_;
        small.rlim_cur = static_cast<rlim_t>(bytes);
        sizeLowered_ = true;
        return setrlimit(RLIMIT_FSIZE, &small) == 0;
    }

    void Restore() {
        if (filesLowered_) setrlimit(RLIMIT_NOFILE, &files_);
        if (sizeLowered_) {
            setrlimit(RLIMIT_FSIZE, &size_);
            std::signal(SIGXFSZ, handler_);
        }
        filesLowered_ = sizeLowered_ = false;
    }

private:
    rlimit files_{};
    rlimit size_{};
    void (*handler_)(int) = SIG_DFL;
    bool filesLowered_ = false;
    bool sizeLowered_ = false;
};
