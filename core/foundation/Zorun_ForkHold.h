#pragma once

#include <mutex>

namespace Zorun {

// Holds a mutex across every fork of the process for its own lifetime: the fork waits
// until no other thread holds the mutex, and the parent and the child both go on with
// it free, the child finding what it guards whole. For the library's short-held
// mutexes, held by threads that run no Python meanwhile and take no other mutex so held
// (the fork takes them one after another, in no particular order). Make and destroy it
// holding none of them.
class ForkHold {
public:
    explicit ForkHold(std::mutex& mutex) noexcept;
    ~ForkHold();
    ForkHold(const ForkHold&) = delete;
    ForkHold& operator=(const ForkHold&) = delete;

private:
    friend struct ForkHolds;
    std::mutex& mutex_;
    ForkHold* previous_ = nullptr;
    ForkHold* next_ = nullptr;
};

}  // namespace Zorun
