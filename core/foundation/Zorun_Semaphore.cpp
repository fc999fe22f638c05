#include "core/foundation/Zorun_Semaphore.h"

#include "core/foundation/Zorun_GeneralErrors.h"

#include <fcntl.h>

#include <cerrno>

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
    retryOnEINTR("sem_wait", [this] { return ::sem_wait(handle_); });
    return true;
}

bool Semaphore::tryWait() {
    retryOnEINTR("sem_trywait", [this] { return ::sem_trywait(handle_); });
    return true;
}

bool Semaphore::post() noexcept { return ::sem_post(handle_) != -1; }

}  // namespace Zorun
