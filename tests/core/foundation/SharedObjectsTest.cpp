/*
 * Checks named POSIX semaphores and shared memory segments: a name can be taken once, a second
 * handle or a second process reaches the same object, and an unlinked object keeps working for its
 * holders. The tests build on the one name their fixture hands out, which a semaphore and a
 * segment can carry at the same time, as the fork test does. systemFailure catches the error of a
 * call that must fail and returns it, so that the test can compare the exact text. Leaks are found
 * by counting open descriptors before a failing call and again after it.
 */
#include "SystemTestSupport.h"
#include "core/foundation/Zorun_Error.h"
#include "core/foundation/Zorun_GeneralErrors.h"
#include "core/foundation/Zorun_Semaphore.h"
#include "core/foundation/Zorun_SharedMemory.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>

namespace Zorun {
namespace {

using SystemTestSupport::SignaledCall;
using SystemTestSupport::openDescriptorCount;

// Names of this process and test, removed at the end whatever the test did.
class SharedObjectsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side apart, and the counter keeps
        // the tests within one process apart: process 4242 calls its second name
        // /zorun-test-4242-2. POSIX asks for the leading slash in portable names.
        static int serial = 0;
        name_ = "/zorun-test-" + std::to_string(::getpid()) + "-" + std::to_string(++serial);
    }
    void TearDown() override {
        // A test may have made either object, both or none. Unlinking a missing name answers false
        // instead of throwing, so the results can be ignored here.
        Semaphore::unlink(name_);
        SharedMemory::unlink(name_);
    }

    std::string name_;
};

// The error the call throws, after checking its domain and code.
template <typename Call>
Error systemFailure(Call&& call) {
    try {
        call();
    } catch (const Error& error) {
        EXPECT_EQ(error.domain(), "GeneralErrors");
        EXPECT_EQ(error.code(), 1);
        return error;
    }
    // A call that returns normally is recorded as a failure without stopping the test. The empty
    // Error merely satisfies the return type.
    ADD_FAILURE() << "no error";
    return Error("", "", 0, "");
}

TEST_F(SharedObjectsTest, SemaphoreNameIsTakenOnceAndOpenedAfterwards) {
    EXPECT_FALSE(Semaphore::exists(name_));
    const Error missing = systemFailure([&] { Semaphore::open(name_); });
    EXPECT_EQ(missing.component(), "Zorun.Semaphore");
    EXPECT_EQ(missing.message(), "the function sem_open failed with error " + errnoText(ENOENT) + " [open].");

    const auto semaphore = Semaphore::create(name_);
    EXPECT_EQ(semaphore->name(), name_);
    EXPECT_TRUE(Semaphore::exists(name_));
    EXPECT_EQ(systemFailure([&] { Semaphore::create(name_); }).message(),
              "the function sem_open failed with error " + errnoText(EEXIST) + " [create].");
    const auto opened = Semaphore::open(name_);
    // The count goes from 0 to 1 through one handle and back to 0 through the other. Were these
    // two separate semaphores, tryWait would find 0 and throw.
    EXPECT_TRUE(semaphore->post());
    EXPECT_TRUE(opened->tryWait());
}

TEST_F(SharedObjectsTest, TryWaitOnZeroThrows) {
    const auto semaphore = Semaphore::create(name_);
    const std::string busy =
        "the function sem_trywait failed with error " + errnoText(EAGAIN) + " [Zorun.Semaphore].";
    // A new semaphore starts at 0, and tryWait reports that by throwing EAGAIN, not by returning
    // false. One post allows exactly one tryWait, so the last call fails like the first.
    EXPECT_EQ(systemFailure([&] { semaphore->tryWait(); }).message(), busy);
    EXPECT_TRUE(semaphore->post());
    EXPECT_TRUE(semaphore->tryWait());
    EXPECT_EQ(systemFailure([&] { semaphore->tryWait(); }).message(), busy);
}

TEST_F(SharedObjectsTest, WaitLastsThroughSignalsUntilPosted) {
    const auto semaphore = Semaphore::create(name_);
    SignaledCall waiting([&] { EXPECT_TRUE(semaphore->wait()); });
    // Blocking has to be confirmed before the post. A post made earlier would let wait return at
    // once, and the signals would have tested nothing.
    EXPECT_TRUE(waiting.blocksThroughSignals());
    semaphore->post();
    EXPECT_EQ(waiting.finish(), std::nullopt);
}

TEST_F(SharedObjectsTest, UnlinkedSemaphoreKeepsWorkingForItsHolders) {
    const auto semaphore = Semaphore::create(name_);
    EXPECT_TRUE(Semaphore::unlink(name_));
    // The name went with the first call, so the second has nothing to remove and answers false.
    // The handle does not need the name: POSIX keeps the semaphore until its holders have closed
    // it.
    EXPECT_FALSE(Semaphore::unlink(name_));
    EXPECT_FALSE(Semaphore::exists(name_));
    EXPECT_TRUE(semaphore->post());
    EXPECT_TRUE(semaphore->tryWait());
    // A zero byte would name another semaphore.
    EXPECT_EQ(systemFailure([&] { Semaphore::create(name_ + std::string(1, '\0') + "x"); }).message(),
              "the function sem_open failed with error " + errnoText(EINVAL) + " [create].");
    // Read as a C string, the refused name ends at its zero byte and equals name_, so exists would
    // answer true here if create had let it through.
    EXPECT_FALSE(Semaphore::exists(name_));
}

TEST_F(SharedObjectsTest, SegmentIsZeroFilledAndSharedBetweenMappings) {
    const auto created = SharedMemory::create(name_, 64);
    EXPECT_EQ(created->name(), name_);
    EXPECT_EQ(created->size(), 64U);
    EXPECT_GE(created->fd(), 0);
    const auto* bytes = static_cast<const unsigned char*>(created->address());
    for (std::size_t i = 0; i < 64; ++i) {
        // ASSERT ends the test at the first byte that is not zero, instead of reporting up to 64
        // failures.
        ASSERT_EQ(bytes[i], 0) << i;
    }
    EXPECT_TRUE(SharedMemory::exists(name_));
    const auto opened = SharedMemory::open(name_, 64);
    // The write goes through the second mapping and is read through the first, which works only if
    // both show the same memory.
    std::memcpy(opened->address(), "shared", 6);
    EXPECT_EQ(std::memcmp(created->address(), "shared", 6), 0);
    // A shorter view of the same object is allowed.
    EXPECT_EQ(std::memcmp(SharedMemory::open(name_, 6)->address(), "shared", 6), 0);
}

TEST_F(SharedObjectsTest, SecondProcessSeesWritesAndPosts) {
    const auto memory = SharedMemory::create(name_, 64);
    const auto semaphore = Semaphore::create(name_);
    // Both objects exist before the fork, so the child can open them by name without waiting. It
    // opens its own handles to test the way an unrelated process would take.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The status becomes 0 only after open, copy and post have succeeded. Exceptions stop at
        // the catch and _exit skips normal cleanup, so the child neither returns into the test
        // runner nor runs TearDown, which would unlink names the parent still uses.
        int status = 1;
        try {
            const auto theirs = SharedMemory::open(name_, 64);
            std::memcpy(theirs->address(), "from the child", 14);
            status = Semaphore::open(name_)->post() ? 0 : 1;
        } catch (...) {
        }
        ::_exit(status);
    }
    // This wait orders the two processes: the child posts after copying its 14 bytes, so the
    // comparison cannot run ahead of the write.
    EXPECT_TRUE(semaphore->wait());
    EXPECT_EQ(std::memcmp(memory->address(), "from the child", 14), 0);
    int status = -1;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // An exit status has meaning only for a child that exited normally, hence the check of
    // WIFEXITED first.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST_F(SharedObjectsTest, SegmentNameIsTakenOnce) {
    const Error missing = systemFailure([&] { SharedMemory::open(name_, 8); });
    EXPECT_EQ(missing.component(), "Zorun.SharedMemory");
    EXPECT_EQ(missing.message(), "the function shm_open failed with error " + errnoText(ENOENT) + " [open].");
    const auto memory = SharedMemory::create(name_, 8);
    EXPECT_EQ(systemFailure([&] { SharedMemory::create(name_, 8); }).message(),
              "the function shm_open failed with error " + errnoText(EEXIST) + " [create].");
}

TEST_F(SharedObjectsTest, FailedCreateLeavesNeitherNameNorDescriptor) {
    const int before = openDescriptorCount();
    // The error names mmap, which comes after shm_open has made the name and a descriptor. A
    // failed create therefore has to take both back.
    const Error empty = systemFailure([&] { SharedMemory::create(name_, 0); });
    EXPECT_EQ(empty.component(), "Zorun.SharedMemory");
    EXPECT_EQ(empty.message(), "the function mmap failed with error " + errnoText(EINVAL) + " [create].");
    EXPECT_EQ(openDescriptorCount(), before);
    EXPECT_FALSE(SharedMemory::exists(name_));
    // A name left over from the failed call would make this create fail with EEXIST.
    EXPECT_EQ(SharedMemory::create(name_, 16)->size(), 16U);
}

TEST_F(SharedObjectsTest, OpenRefusesMoreThanTheObjectHolds) {
    const auto memory = SharedMemory::create(name_, 64);
    const int before = openDescriptorCount();
    // Bytes mapped past the object's end would end the process with SIGBUS when touched.
    EXPECT_EQ(systemFailure([&] { SharedMemory::open(name_, 4096); }).message(),
              "the function fstat failed with error the object holds 64 bytes, fewer than 4096 [open].");
    // Size 0 passes the comparison with the object's 64 bytes, so here it is mmap that refuses,
    // with EINVAL.
    EXPECT_EQ(systemFailure([&] { SharedMemory::open(name_, 0); }).message(),
              "the function mmap failed with error " + errnoText(EINVAL) + " [open].");
    EXPECT_EQ(openDescriptorCount(), before);
}

TEST_F(SharedObjectsTest, UnlinkedSegmentStaysMapped) {
    const auto memory = SharedMemory::create(name_, 16);
    EXPECT_TRUE(SharedMemory::unlink(name_));
    EXPECT_FALSE(SharedMemory::unlink(name_));
    EXPECT_FALSE(SharedMemory::exists(name_));
    std::memcpy(memory->address(), "still", 5);
    EXPECT_EQ(std::memcmp(memory->address(), "still", 5), 0);
    // The name in front of the zero byte is free again after the unlink, so a create that cut the
    // string there would succeed instead of throwing.
    EXPECT_EQ(systemFailure([&] { SharedMemory::create(name_ + std::string(1, '\0'), 16); }).message(),
              "the function shm_open failed with error " + errnoText(EINVAL) + " [create].");
}

}  // namespace
}  // namespace Zorun
