/*
 * Builds the Error values for misuse of a blob stream: calls in the wrong state, or byte counts
 * that do not fit the expected size. The caller makes the check and throws.
 */
#include "core/blobs/Zorun_BlobStreamErrors.h"

namespace Zorun::BlobStreamErrors {

namespace {
const std::string Domain = "BlobStreamErrors";
}

Error streamClosed(const std::string& component) { return Error(component, Domain, 0, "the blob stream is closed."); }

Error streamNotClosed(const std::string& component) {
    return Error(component, Domain, 1, "the blob stream is not closed.");
}

// Both numbers have the same type, so a swap would compile: remaining 4 and size 10 read "missing
// 4 bytes" for a "size of 10 bytes".
Error missingBytes(const std::string& component, std::uint64_t remaining, std::uint64_t size) {
    return Error(component, Domain, 2,
                 "missing " + std::to_string(remaining) + " bytes to close the stream for the expected size of " +
                     std::to_string(size) + " bytes.");
}

Error tooManyBytes(const std::string& component, std::uint64_t count, std::uint64_t remaining) {
    return Error(component, Domain, 3,
                 "cannot write " + std::to_string(count) + " bytes to the stream, only " + std::to_string(remaining) +
                     " bytes remain.");
}

}  // namespace Zorun::BlobStreamErrors
