#pragma once

#include "core/foundation/Zorun_BlobId.h"
#include "core/foundation/Zorun_Error.h"

#include <cstdint>
#include <string>

// Failures of blob storage in SQLite ("SQLiteBlobErrors"). Names are texts the caller
// has formatted already (a blob id's 40 digits, a stream id with or without braces).
namespace Zorun::SQLiteBlobErrors {

// Code 2: "<operation> attempt to use a invalid blod_id."
Error invalidBlobId(const std::string& component, const std::string& operation);
// Code 10: "Blob size mismatch for <blobId> required <required>, got <got> [<operation>]."
Error sizeMismatch(const std::string& component, const std::string& operation, const BlobId& blobId,
                   std::uint64_t required, std::uint64_t got);
// Code 11: "sqlite MAX_LENGTH=<maxLength> is to small, a MAX_LENGTH >= <required> is
// required [<operation>]" (no final period).
Error maxLengthTooSmall(const std::string& component, const std::string& operation, std::uint64_t maxLength,
                        std::uint64_t required);
// Code 20: "the blob <blobId> exceeded 2GB and require the BlobStream|BlobIO API [<operation>]."
Error blobTooLarge(const std::string& component, const std::string& operation, const BlobId& blobId);
// Code 20: "the blob at rowid <rowId> exceeded 2GB and require the BlobStream|BlobIO API [<operation>]."
Error blobAtRowIdTooLarge(const std::string& component, const std::string& operation, std::int64_t rowId);
// Code 20: "the blob <blobId> is not frozen [<operation>]."
Error blobNotFrozen(const std::string& component, const std::string& operation, const BlobId& blobId);
// Code 20: "the blob <name> is frozen [<operation>]."
Error blobFrozen(const std::string& component, const std::string& operation, const std::string& name);
// Code 31: "invalid offset <offset> for blob <name> [<operation>]."
Error invalidOffset(const std::string& component, const std::string& operation, const std::string& name,
                    std::uint64_t offset);
// Code 31: "invalid size <size> at offset <offset> (offset + size) > <total>)for blob <name> [<operation>]."
Error invalidSize(const std::string& component, const std::string& operation, const std::string& name,
                  std::uint64_t size, std::uint64_t offset, std::uint64_t total);
// Code 40: "<value> is greater than <maximum> for <what> for <name> [<operation>]."
Error valueTooLarge(const std::string& component, const std::string& operation, const std::string& what,
                    const std::string& name, std::uint64_t value, std::uint64_t maximum);

// Returns when value fits the signed 64-bit range; otherwise throws valueTooLarge with
// what "int64" and the maximum 9223372036854775807.
void checkFitsInt64(const std::string& component, const std::string& operation, const std::string& name,
                    std::uint64_t value);
// Returns when the blob id is valid (not all zero); otherwise throws invalidBlobId.
void checkBlobId(const std::string& component, const std::string& operation, const BlobId& blobId);

}  // namespace Zorun::SQLiteBlobErrors
