#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace Zorun {

// Owns one named POSIX shared-memory object, created with the mode 0600 and mapped
// for reading and writing. Failures throw GeneralErrors code 1 of the component
// "Zorun.SharedMemory" with the operation's name as context.
class SharedMemory {
public:
    // A new object of size bytes, all zero, mapped whole. Throws when the name exists
    // (shm_open), or when the size cannot be set (ftruncate) or mapped (mmap, so also
    // for a size of 0); a failure after shm_open removes the new name again.
    static std::shared_ptr<SharedMemory> create(std::string name, std::uint64_t size);
    // The first size bytes of an existing object, mapped. Throws when there is none
    // (shm_open), when the object is shorter than size (fstat) or when the mapping
    // fails (mmap).
    static std::shared_ptr<SharedMemory> open(std::string name, std::uint64_t size);
    // Whether an object of the name can be opened. Never throws.
    static bool exists(const std::string& name) noexcept;
    // Removes the name; true when it was removed. Existing mappings stay valid.
    static bool unlink(const std::string& name) noexcept;

    // Takes over the mapping of size bytes at address and the descriptor.
    SharedMemory(std::string name, std::uint64_t size, void* address, int fd) noexcept;
    // Unmaps and closes; the name stays.
    ~SharedMemory();

    SharedMemory(const SharedMemory&) = delete;
    SharedMemory& operator=(const SharedMemory&) = delete;

    const std::string& name() const noexcept { return name_; }
    // The length of the mapping in bytes, the bound of every access.
    std::uint64_t size() const noexcept { return size_; }
    // Where the object is mapped.
    void* address() const noexcept { return address_; }
    int fd() const noexcept { return fd_; }

private:
    std::string name_;
    std::uint64_t size_;
    void* address_;
    int fd_;
};

}  // namespace Zorun
