#pragma once

#include "core/foundation/Zorun_Error.h"

#include <cstddef>
#include <string>

// The two errors of 40-digit identifier texts, shared by the blob-id and commit-id
// domains, which differ only in their domain name.
namespace Zorun::DigestIdErrors {

// Code 0: "expected size <expected>, got <size> for <text>."
Error unexpectedSize(const std::string& component, const std::string& domain, const std::string& text,
                     std::size_t expected);

// Code 1: "the character <c> at index <index> is not an hexa digit."
Error notHexDigit(const std::string& component, const std::string& domain, const std::string& text,
                  std::size_t index);

}  // namespace Zorun::DigestIdErrors

namespace Zorun::BlobIdErrors {
Error unexpectedSize(const std::string& component, const std::string& text, std::size_t expected);
Error notHexDigit(const std::string& component, const std::string& text, std::size_t index);
}  // namespace Zorun::BlobIdErrors

namespace Zorun::CommitIdErrors {
Error unexpectedSize(const std::string& component, const std::string& text, std::size_t expected);
Error notHexDigit(const std::string& component, const std::string& text, std::size_t index);
}  // namespace Zorun::CommitIdErrors
