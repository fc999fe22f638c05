/*
 * Builds the errors of blob layouts, each with the caller's component, the shared domain and a
 * fixed code from 0 to 4. The functions return the error and throw nothing themselves, so a caller
 * writes the throw. Codes tell the failures apart, so a new one needs an unused number.
 */
#include "core/blobs/Zorun_BlobLayoutErrors.h"

namespace Zorun::BlobLayoutErrors {

namespace {
const std::string Domain = "BlobLayoutErrors";
}

Error sizeNotMultipleOfElement(const std::string& component, std::uint64_t blobSize, std::uint64_t elementByteCount) {
    return Error(component, Domain, 0,
                 "the size of the blob " + std::to_string(blobSize) + " is not a multiple of the size of an element " +
                     std::to_string(elementByteCount) + ".");
}

Error componentSpecifierMissing(const std::string& component, const std::string& text) {
    return Error(component, Domain, 1, "the component specifier is missing in " + text + ".");
}

Error unknownDataType(const std::string& component, const std::string& name) {
    return Error(component, Domain, 2, "the data type " + name + " is unknown.");
}

Error componentOutOfRange(const std::string& component) {
    return Error(component, Domain, 3, "the layout component must be in range [1, 255].");
}

// Takes the two factors rather than their product, because the product is what does not fit in 64
// bits.
Error sizeExceeds64Bits(const std::string& component, std::uint64_t count, std::uint64_t elementByteCount) {
    return Error(component, Domain, 4,
                 "the size of " + std::to_string(count) + " elements of " + std::to_string(elementByteCount) +
                     " bytes exceeds 64 bits.");
}

}  // namespace Zorun::BlobLayoutErrors
