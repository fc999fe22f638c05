/*
 * Gives tests files and shared-memory objects that clean up after themselves. Both classes tie a
 * name containing the process id to the lifetime of a C++ object, and the two free functions move
 * whole files in and out of a Blob.
 */
#pragma once

#include "core/foundation/Zorun_Blob.h"
#include "core/foundation/Zorun_SharedMemory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <unistd.h>

namespace Zorun::StreamTest {

// A folder of its own per test, removed afterwards.
class TempFolder {
public:
    TempFolder() {
        // The name comes from the running test, so the object must be built inside one. Use a
        // single folder per test: a second one would get the same path and clear the first.
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        path_ = std::filesystem::temp_directory_path() /
                ("zorun-streams-" + std::to_string(::getpid()) + "-" + test->test_suite_name() + "-" + test->name());
        // Clears what an earlier run with the same process id may have left behind.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        // The overload with an error code keeps a failed removal from throwing out of the
        // destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

inline Blob fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened yields an empty Blob, not an error.
    return Blob(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeFileBytes(const std::string& path, const Blob& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace Zorun::StreamTest

namespace Zorun::StreamTest {

// A shared-memory object of its own per use, whose name is removed afterwards.
class TempSegment {
public:
    explicit TempSegment(std::uint64_t size) : name_(uniqueName()), memory_(SharedMemory::create(name_, size)) {}
    ~TempSegment() { SharedMemory::unlink(name_); }
    TempSegment(const TempSegment&) = delete;
    TempSegment& operator=(const TempSegment&) = delete;

    const std::shared_ptr<SharedMemory>& memory() const { return memory_; }
    // A second mapping of the same object.
    std::shared_ptr<SharedMemory> reopen() const { return SharedMemory::open(name_, memory_->size()); }
    // Copies the whole segment, including bytes no sink has written.
    Blob bytes() const {
        const auto* begin = static_cast<const std::uint8_t*>(memory_->address());
        return Blob(begin, begin + memory_->size());
    }

private:
    static std::string uniqueName() {
        // Tells apart several segments within one process, where the process id is the same.
        static int counter = 0;
        return "/zorun-streams-" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
    }

    // Must stay declared before memory_, because members are initialised in this order and create
    // needs the finished name.
    std::string name_;
    std::shared_ptr<SharedMemory> memory_;
};

}  // namespace Zorun::StreamTest
