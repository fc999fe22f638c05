/*
 * Builds the Error values for failing blob packs, told apart by their code within one domain;
 * throwing them is left to the caller.
 */
#include "core/blobs/Zorun_BlobPackErrors.h"

namespace Zorun::BlobPackErrors {

namespace {
const std::string Domain = "BlobPackErrors";
}

Error noSuchRegion(const std::string& component, const std::string& name) {
    return Error(component, Domain, 0, "no such region " + name + ".");
}

// The reason lands before the closing period, so it should come without one: "bad size" ends the
// message as ": bad size."
Error notABlobPack(const std::string& component, const std::string& reason) {
    return Error(component, Domain, 1, "the blob content is not a BlobPack: " + reason + ".");
}

Error packExceeds64Bits(const std::string& component, const std::string& name) {
    return Error(component, Domain, 2, "the size of the pack exceeds 64 bits at region " + name + ".");
}

}  // namespace Zorun::BlobPackErrors
