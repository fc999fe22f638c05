#pragma once

#include "core/foundation/Zorun_Error.h"

#include <cstdint>
#include <string>

// Failures of blob layouts and of the blobs read through them ("BlobLayoutErrors");
// the messages carry no context.
namespace Zorun::BlobLayoutErrors {

// Code 0: "the size of the blob <blob size> is not a multiple of the size of an
// element <element byte count>."
Error sizeNotMultipleOfElement(const std::string& component, std::uint64_t blobSize, std::uint64_t elementByteCount);

// Code 1: "the component specifier is missing in <text>."
Error componentSpecifierMissing(const std::string& component, const std::string& text);

// Code 2: "the data type <name> is unknown."
Error unknownDataType(const std::string& component, const std::string& name);

// Code 3: "the layout component must be in range [1, 255]."
Error componentOutOfRange(const std::string& component);

// Code 4: "the size of <count> elements of <element byte count> bytes exceeds 64 bits."
Error sizeExceeds64Bits(const std::string& component, std::uint64_t count, std::uint64_t elementByteCount);

}  // namespace Zorun::BlobLayoutErrors
