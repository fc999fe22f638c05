#include "core/foundation/Zorun_Semaphore.h"

#include "core/foundation/Zorun_BlockingWait.h"
#include "core/foundation/Zorun_GeneralErrors.h"

#include <fcntl.h>

#include <cerrno>
#include <ctime>

namespace Zorun {

namespace {

const std::string SemaphoreComponent = "Zorun.Semaphore";

// sem_open(name, flags[, 0600, 0]). A name holding a zero byte would name another
// semaphore, so it is refused as the system refuses an invalid name.
sem_t* semaphoreOpen(const std::string& name, int flags) {
    if (name.find('\0') != std::string::npos) {
        errno = EINVAL;
        return SEM_FAILED;
    }
    if ((flags & O_CREAT) != 0) {
        return ::sem_open(name.c_str(), flags, 0600, 0U);
    }
    return ::sem_open(name.c_str(), flags);
}

std::shared_ptr<Semaphore> semaphoreMake(std::string name, int flags, const std::string& context) {
    sem_t* handle = semaphoreOpen(name, flags);
    if (handle == SEM_FAILED) {
        const int errorNumber = errno;
        throw GeneralErrors::functionFailed(SemaphoreComponent, context, "sem_open", errnoText(errorNumber));
    }
    try {
        return std::make_shared<Semaphore>(std::move(name), handle);
    } catch (...) {
        ::sem_close(handle);
        throw;
    }
}

// Waits for the semaphore at most the interruption interval (on the monotonic clock, so
// that a change of the system's time does not stretch it): true when it was taken,
// false when the time ran out or a signal came.
bool semaphoreWaitSlice(sem_t* handle) {
    timespec deadline{};
    ::clock_gettime(CLOCK_MONOTONIC, &deadline);
    deadline.tv_nsec += static_cast<long>(BlockingWait::InterruptionIntervalMilliseconds) * 1000000L;
    deadline.tv_sec += deadline.tv_nsec / 1000000000L;
    deadline.tv_nsec %= 1000000000L;
    if (::sem_clockwait(handle, CLOCK_MONOTONIC, &deadline) == 0) {
        return true;
    }
    const int errorNumber = errno;
    if (errorNumber != ETIMEDOUT && errorNumber != EINTR) {
        throw GeneralErrors::functionFailed(SemaphoreComponent, SemaphoreComponent, "sem_wait", errnoText(errorNumber));
    }
    return false;
}

}  // namespace

const std::string& Semaphore::component() noexcept { return SemaphoreComponent; }

std::shared_ptr<Semaphore> Semaphore::create(std::string name) {
    return semaphoreMake(std::move(name), O_CREAT | O_EXCL, "create");
}

std::shared_ptr<Semaphore> Semaphore::open(std::string name) { return semaphoreMake(std::move(name), 0, "open"); }

bool Semaphore::exists(const std::string& name) noexcept {
    sem_t* handle = semaphoreOpen(name, 0);
    if (handle == SEM_FAILED) {
        return false;
    }
    ::sem_close(handle);
    return true;
}

bool Semaphore::unlink(const std::string& name) noexcept {
    return name.find('\0') == std::string::npos && ::sem_unlink(name.c_str()) != -1;
}

Semaphore::~Semaphore() {
    if (handle_ != nullptr && handle_ != SEM_FAILED) {
        ::sem_close(handle_);
    }
}

bool Semaphore::wait() {
    if (!BlockingWait::interruptible()) {
        retryOnEINTR("sem_wait", [this] { return ::sem_wait(handle_); });
        return true;
    }
    while (!semaphoreWaitSlice(handle_)) {
        BlockingWait::checkInterruption();
    }
    return true;
}

bool Semaphore::tryWait() {
    retryOnEINTR("sem_trywait", [this] { return ::sem_trywait(handle_); });
    return true;
}

bool Semaphore::post() noexcept { return ::sem_post(handle_) != -1; }

}  // namespace Zorun
