/*
 * Creates or opens a named shared-memory object, maps it and hands mapping and descriptor to one
 * SharedMemory, whose destructor gives both back. On the way each resource has a temporary owner:
 * a guard holds the descriptor, and a catch block unmaps the memory if the object cannot be built.
 * Names pass a zero-byte check before they reach the system.
 */
#include "core/foundation/Zorun_SharedMemory.h"

#include "core/foundation/Zorun_DescriptorGuard.h"
#include "core/foundation/Zorun_GeneralErrors.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <limits>

namespace Zorun {

namespace {

const std::string SharedMemoryComponent = "Zorun.SharedMemory";

Error sharedMemoryError(const std::string& context, const std::string& function, int errorNumber) {
    return GeneralErrors::functionFailed(SharedMemoryComponent, context, function, errnoText(errorNumber));
}

// shm_open(name, flags, 0600). A name holding a zero byte would name another object,
// so it is refused as the system refuses an invalid name.
int sharedMemoryOpen(const std::string& name, int flags) {
    if (name.find('\0') != std::string::npos) {
        errno = EINVAL;
        return -1;
    }
    return ::shm_open(name.c_str(), flags, 0600);
}

// Maps size bytes of the descriptor for reading and writing.
void* sharedMemoryMap(int fd, std::uint64_t size, const std::string& context) {
    // Lets the 64-bit size go to mmap and munmap without being cut short.
    static_assert(sizeof(std::size_t) == sizeof(std::uint64_t));
    void* address = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (address == MAP_FAILED) {
        // Saved at once, since building the error's strings may change errno.
        const int errorNumber = errno;
        throw sharedMemoryError(context, "mmap", errorNumber);
    }
    return address;
}

// Takes over the mapping but not the descriptor: on failure it unmaps the memory and leaves
// closing fd to the caller's guard.
std::shared_ptr<SharedMemory> sharedMemoryMake(std::string name, std::uint64_t size, void* address, int fd) {
    try {
        return std::make_shared<SharedMemory>(std::move(name), size, address, fd);
    } catch (...) {
        ::munmap(address, size);
        throw;
    }
}

}  // namespace

std::shared_ptr<SharedMemory> SharedMemory::create(std::string name, std::uint64_t size) {
    const int created = sharedMemoryOpen(name, O_RDWR | O_CREAT | O_EXCL | O_TRUNC);
    // Thrown before the try block below, so when O_EXCL refuses a name already in use, that
    // existing object is not unlinked.
    if (created < 0) {
        const int errorNumber = errno;
        throw sharedMemoryError("create", "shm_open", errorNumber);
    }
    DescriptorGuard fd(created);
    try {
        // A size above the largest off_t, such as 2^63 where off_t has 64 bits, would turn
        // negative in the cast below.
        if (size > static_cast<std::uint64_t>(std::numeric_limits<off_t>::max())) {
            throw sharedMemoryError("create", "ftruncate", EFBIG);
        }
        if (::ftruncate(fd.get(), static_cast<off_t>(size)) < 0) {
            const int errorNumber = errno;
            throw sharedMemoryError("create", "ftruncate", errorNumber);
        }
        void* address = sharedMemoryMap(fd.get(), size, "create");
        // The name is copied, not moved, because the catch block still needs it for shm_unlink.
        auto memory = sharedMemoryMake(name, size, address, fd.get());
        // Only now does the SharedMemory own the descriptor; released earlier, it would leak if
        // the construction threw.
        fd.release();
        return memory;
    } catch (...) {
        // The name is new and ours: remove it so that a retry can succeed.
        ::shm_unlink(name.c_str());
        throw;
    }
}

std::shared_ptr<SharedMemory> SharedMemory::open(std::string name, std::uint64_t size) {
    const int opened = sharedMemoryOpen(name, O_RDWR);
    if (opened < 0) {
        const int errorNumber = errno;
        throw sharedMemoryError("open", "shm_open", errorNumber);
    }
    DescriptorGuard fd(opened);
    // Touching a mapping beyond the object's end raises SIGBUS, so a size the object
    // does not hold is refused.
    struct stat status {};
    if (::fstat(fd.get(), &status) < 0) {
        const int errorNumber = errno;
        throw sharedMemoryError("open", "fstat", errorNumber);
    }
    const auto available = static_cast<std::uint64_t>(status.st_size);
    // With an object of 4096 bytes, a size of 100 passes and 5000 is refused. A size of 0 passes
    // here too, but mmap then rejects it.
    if (size > available) {
        throw GeneralErrors::functionFailed(SharedMemoryComponent, "open", "fstat",
                                            "the object holds " + std::to_string(available) +
                                                " bytes, fewer than " + std::to_string(size));
    }
    void* address = sharedMemoryMap(fd.get(), size, "open");
    auto memory = sharedMemoryMake(std::move(name), size, address, fd.get());
    fd.release();
    return memory;
}

// Opens for reading and writing, so an object this process may only read counts as absent.
bool SharedMemory::exists(const std::string& name) noexcept {
    const int fd = sharedMemoryOpen(name, O_RDWR);
    if (fd < 0) {
        return false;
    }
    ::close(fd);
    return true;
}

bool SharedMemory::unlink(const std::string& name) noexcept {
    // The zero-byte test comes first, since c_str() would otherwise name the object whose name
    // ends at that byte.
    return name.find('\0') == std::string::npos && ::shm_unlink(name.c_str()) != -1;
}

SharedMemory::SharedMemory(std::string name, std::uint64_t size, void* address, int fd) noexcept
    : name_(std::move(name)), size_(size), address_(address), fd_(fd) {}

SharedMemory::~SharedMemory() {
    // A null address or a negative descriptor means there is nothing to give back.
    if (address_ != nullptr) {
        ::munmap(address_, size_);
    }
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

}  // namespace Zorun
