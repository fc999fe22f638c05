#pragma once

#include "core/foundation/Zorun_Error.h"

#include <cstdint>
#include <string>

// Misuse of a blob stream ("BlobStreamErrors"); the messages carry no context.
namespace Zorun::BlobStreamErrors {

// Code 0: "the blob stream is closed."
Error streamClosed(const std::string& component);

// Code 1: "the blob stream is not closed."
Error streamNotClosed(const std::string& component);

// Code 2: "missing <remaining> bytes to close the stream for the expected size of
// <size> bytes."
Error missingBytes(const std::string& component, std::uint64_t remaining, std::uint64_t size);

// Code 3: "cannot write <count> bytes to the stream, only <remaining> bytes remain."
Error tooManyBytes(const std::string& component, std::uint64_t count, std::uint64_t remaining);

}  // namespace Zorun::BlobStreamErrors
