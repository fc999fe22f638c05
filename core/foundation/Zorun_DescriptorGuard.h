#pragma once

#include <unistd.h>

namespace Zorun {

// Closes a file descriptor at the end of its scope unless it was released, so that a
// factory that fails half way leaves no descriptor open.
class DescriptorGuard {
public:
    explicit DescriptorGuard(int fd) noexcept : fd_(fd) {}
    ~DescriptorGuard() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }

    DescriptorGuard(const DescriptorGuard&) = delete;
    DescriptorGuard& operator=(const DescriptorGuard&) = delete;

    int get() const noexcept { return fd_; }
    // Gives up the descriptor: the caller owns it from now on.
    int release() noexcept {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }

private:
    int fd_;
};

}  // namespace Zorun
