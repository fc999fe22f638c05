#pragma once

#include <atomic>
#include <memory>

namespace Zorun {

// A flag that one thread raises and others poll, without a lock; once raised it
// stays raised.
class Cancelation {
public:
    // A new flag, not requested.
    static std::shared_ptr<Cancelation> make();

    // Raises the flag; seen by every thread that asks afterwards.
    void cancel() noexcept { requested_.store(true); }
    // Whether cancel was called.
    bool requested() const noexcept { return requested_.load(); }

private:
    std::atomic<bool> requested_{false};
};

}  // namespace Zorun
