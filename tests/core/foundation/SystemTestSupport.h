#pragma once

// Helpers of the tests of the operating-system wrappers: counting open descriptors and
// interrupting a thread that is blocked in a system call.

#include <dirent.h>
#include <pthread.h>
#include <signal.h>

#include "core/foundation/Zorun_Error.h"

#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <thread>

namespace Zorun::SystemTestSupport {

// The number of descriptors the process has open.
inline int openDescriptorCount() {
    DIR* folder = ::opendir("/proc/self/fd");
    if (folder == nullptr) {
        return -1;
    }
    int count = 0;
    while (::readdir(folder) != nullptr) {
        ++count;
    }
    ::closedir(folder);
    return count;
}

// While it lives, SIGUSR1 runs a handler installed without SA_RESTART, so a system
// call of a thread it interrupts fails with EINTR instead of going on by itself.
class InterruptingSignal {
public:
    InterruptingSignal() {
        handled().store(0);
        struct sigaction action {};
        action.sa_handler = [](int) { handled().fetch_add(1); };
        sigemptyset(&action.sa_mask);
        action.sa_flags = 0;
        ::sigaction(SIGUSR1, &action, &previous_);
    }
    ~InterruptingSignal() { ::sigaction(SIGUSR1, &previous_, nullptr); }

    InterruptingSignal(const InterruptingSignal&) = delete;
    InterruptingSignal& operator=(const InterruptingSignal&) = delete;

    // Gives the thread time to block, then signals it a few times, 5 ms apart.
    void interrupt(std::thread& thread, int times = 6) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        for (int i = 0; i < times; ++i) {
            ::pthread_kill(thread.native_handle(), SIGUSR1);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    // How many signals the handler has run for.
    static int count() { return handled().load(); }

private:
    static std::atomic<int>& handled() {
        static std::atomic<int> value{0};
        return value;
    }

    struct sigaction previous_ {};
};

// Runs a blocking call on a thread of its own, with SIGUSR1 interrupting it.
class SignaledCall {
public:
    template <typename Call>
    explicit SignaledCall(Call call)
        : thread_([this, call] {
              try {
                  call();
              } catch (const Error& error) {
                  failure_ = error.message();
              }
              done_ = true;
          }) {}
    ~SignaledCall() {
        if (thread_.joinable()) {
            thread_.join();
        }
    }

    SignaledCall(const SignaledCall&) = delete;
    SignaledCall& operator=(const SignaledCall&) = delete;

    // Signals the blocked call; whether signals arrived and the call still blocks.
    bool blocksThroughSignals() {
        signal_.interrupt(thread_);
        return InterruptingSignal::count() > 0 && !done_.load();
    }
    // Waits for the call, which the caller has let go on; the message of the error it
    // threw, if any.
    std::optional<std::string> finish() {
        thread_.join();
        return failure_;
    }

private:
    InterruptingSignal signal_;
    std::atomic<bool> done_{false};
    std::optional<std::string> failure_;
    std::thread thread_;
};

}  // namespace Zorun::SystemTestSupport
