/*
 * Builds the errors of blob storage: the caller's component, one shared domain, a fixed code, and
 * a message with the offending values written into it. The builders return the error and leave the
 * throwing to their caller. The two checks at the end throw by themselves, using those builders,
 * and return silently when the value is acceptable.
 */
#include "core/storage/Zorun_SQLiteBlobErrors.h"

#include <limits>

namespace Zorun::SQLiteBlobErrors {

namespace {
const std::string Domain = "SQLiteBlobErrors";
// Ends inside an open bracket: both users append the operation and the closing "]." so that the
// two messages share one wording.
const std::string TooLargeTail = " exceeded 2GB and require the BlobStream|BlobIO API [";
}

Error invalidBlobId(const std::string& component, const std::string& operation) {
    return Error(component, Domain, 2, operation + " attempt to use a invalid blod_id.");
}

Error sizeMismatch(const std::string& component, const std::string& operation, const BlobId& blobId,
                   std::uint64_t required, std::uint64_t got) {
    // Both sizes have the same type, so a caller that swaps them still compiles; the one expected
    // goes first, the one found second.
    return Error(component, Domain, 10,
                 "Blob size mismatch for " + blobId.representation() + " required " + std::to_string(required) +
                     ", got " + std::to_string(got) + " [" + operation + "].");
}

Error maxLengthTooSmall(const std::string& component, const std::string& operation, std::uint64_t maxLength,
                        std::uint64_t required) {
    return Error(component, Domain, 11,
                 "sqlite MAX_LENGTH=" + std::to_string(maxLength) + " is to small, a MAX_LENGTH >= " +
                     std::to_string(required) + " is required [" + operation + "]");
}

Error blobTooLarge(const std::string& component, const std::string& operation, const BlobId& blobId) {
    // Code 20 also stands for the frozen and not-frozen errors, so a handler that looks at the
    // code alone cannot tell a size limit from a wrong state.
    return Error(component, Domain, 20, "the blob " + blobId.representation() + TooLargeTail + operation + "].");
}

Error blobAtRowIdTooLarge(const std::string& component, const std::string& operation, std::int64_t rowId) {
    return Error(component, Domain, 20, "the blob at rowid " + std::to_string(rowId) + TooLargeTail + operation + "].");
}

Error blobNotFrozen(const std::string& component, const std::string& operation, const BlobId& blobId) {
    return Error(component, Domain, 20, "the blob " + blobId.representation() + " is not frozen [" + operation + "].");
}

Error blobFrozen(const std::string& component, const std::string& operation, const std::string& name) {
    return Error(component, Domain, 20, "the blob " + name + " is frozen [" + operation + "].");
}

Error invalidOffset(const std::string& component, const std::string& operation, const std::string& name,
                    std::uint64_t offset) {
    return Error(component, Domain, 31,
                 "invalid offset " + std::to_string(offset) + " for blob " + name + " [" + operation + "].");
}

Error invalidSize(const std::string& component, const std::string& operation, const std::string& name,
                  std::uint64_t size, std::uint64_t offset, std::uint64_t total) {
    // Nothing is added or compared here: the caller has already found that the range runs past
    // total, for example size 10 at offset 95 in a blob of 100. The code is the same as for an
    // invalid offset.
    return Error(component, Domain, 31,
                 "invalid size " + std::to_string(size) + " at offset " + std::to_string(offset) +
                     " (offset + size) > " + std::to_string(total) + ")for blob " + name + " [" + operation + "].");
}

Error valueTooLarge(const std::string& component, const std::string& operation, const std::string& what,
                    const std::string& name, std::uint64_t value, std::uint64_t maximum) {
    return Error(component, Domain, 40,
                 std::to_string(value) + " is greater than " + std::to_string(maximum) + " for " + what + " for " +
                     name + " [" + operation + "].");
}

void checkFitsInt64(const std::string& component, const std::string& operation, const std::string& name,
                    std::uint64_t value) {
    // The signed maximum is converted to unsigned so that the comparison has one type on both
    // sides: 9223372036854775807 still passes, 9223372036854775808 throws.
    constexpr auto maximum = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    if (value > maximum) {
        throw valueTooLarge(component, operation, "int64", name, value, maximum);
    }
}

void checkBlobId(const std::string& component, const std::string& operation, const BlobId& blobId) {
    if (!blobId.isValid()) {
        throw invalidBlobId(component, operation);
    }
}

}  // namespace Zorun::SQLiteBlobErrors
