#pragma once

#include "core/foundation/Zorun_SystemCallRetry.h"

#include <semaphore.h>

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

namespace Zorun {

// Owns an open handle of one named POSIX semaphore, created with the mode 0600.
// Failures throw GeneralErrors code 1 of the component "Zorun.Semaphore".
class Semaphore {
public:
    // A new semaphore of value 0. Throws "the function sem_open failed with error
    // <text> [create]." when the name exists or is not valid.
    static std::shared_ptr<Semaphore> create(std::string name);
    // The existing semaphore of the name; throws as create with the context "open".
    static std::shared_ptr<Semaphore> open(std::string name);
    // Whether a semaphore of the name can be opened. Never throws.
    static bool exists(const std::string& name) noexcept;
    // Removes the name; true when it was removed. Handles already open keep working.
    static bool unlink(const std::string& name) noexcept;

    // Takes over the handle from sem_open.
    Semaphore(std::string name, sem_t* handle) noexcept : name_(std::move(name)), handle_(handle) {}
    // Closes the handle.
    ~Semaphore();

    Semaphore(const Semaphore&) = delete;
    Semaphore& operator=(const Semaphore&) = delete;

    const std::string& name() const noexcept { return name_; }

    // Blocks until the value is above 0, through any signal, then decrements it;
    // returns true. Inside an interruptible blocking wait (Zorun::BlockingWait) it asks
    // the embedding at least every BlockingWait::InterruptionIntervalMilliseconds
    // whether to end, and throws WaitInterrupted when it says so (the value untouched).
    bool wait();
    // Decrements without blocking and returns true; a value of 0 throws the sem_trywait
    // error with the system's text for EAGAIN and the context "Zorun.Semaphore".
    bool tryWait();
    // Increments the value; false when the system call failed. Never throws.
    bool post() noexcept;

    // Makes the call until it is not interrupted by a signal; returns its result, or
    // throws the error naming the function with the context "Zorun.Semaphore".
    template <typename Call>
    static std::int32_t retryOnEINTR(const std::string& function, Call&& call) {
        static_assert(std::is_same_v<decltype(call()), std::int32_t>);
        return Zorun::retryOnEINTR<std::int32_t>(component(), component(), function, std::forward<Call>(call));
    }

    // "Zorun.Semaphore".
    static const std::string& component() noexcept;

private:
    std::string name_;
    sem_t* handle_;
};

}  // namespace Zorun
