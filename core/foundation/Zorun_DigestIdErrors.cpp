/*
 * Builds the errors for identifier texts of the wrong length or with a character that is no
 * hexadecimal digit. The wording and the codes 0 and 1 exist once, in the functions that take a
 * domain; the blob and commit variants add only their domain name, so a change of wording reaches
 * both. The error is returned, and throwing it is left to the caller.
 */
#include "core/foundation/Zorun_DigestIdErrors.h"

namespace Zorun {

Error DigestIdErrors::unexpectedSize(const std::string& component, const std::string& domain, const std::string& text,
                                     std::size_t expected) {
    // The text abc against 40 gives "expected size 40, got 3 for abc."
    return Error(component, domain, 0,
                 "expected size " + std::to_string(expected) + ", got " + std::to_string(text.size()) + " for " +
                     text + ".");
}

Error DigestIdErrors::notHexDigit(const std::string& component, const std::string& domain, const std::string& text,
                                  std::size_t index) {
    // The index must lie inside the text, or at throws std::out_of_range in place of this error.
    return Error(component, domain, 1,
                 "the character " + std::string(1, text.at(index)) + " at index " + std::to_string(index) +
                     " is not an hexa digit.");
}

namespace {
const std::string BlobIdDomain = "BlobIdErrors";
const std::string CommitIdDomain = "CommitIdErrors";
}  // namespace

Error BlobIdErrors::unexpectedSize(const std::string& component, const std::string& text, std::size_t expected) {
    return DigestIdErrors::unexpectedSize(component, BlobIdDomain, text, expected);
}

Error BlobIdErrors::notHexDigit(const std::string& component, const std::string& text, std::size_t index) {
    return DigestIdErrors::notHexDigit(component, BlobIdDomain, text, index);
}

Error CommitIdErrors::unexpectedSize(const std::string& component, const std::string& text, std::size_t expected) {
    return DigestIdErrors::unexpectedSize(component, CommitIdDomain, text, expected);
}

Error CommitIdErrors::notHexDigit(const std::string& component, const std::string& text, std::size_t index) {
    return DigestIdErrors::notHexDigit(component, CommitIdDomain, text, index);
}

}  // namespace Zorun
