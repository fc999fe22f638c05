/*
 * Builds the synchroniser's two refusals as Error values in one domain, told apart by code;
 * nothing is thrown here, that is left to the caller.
 */
#include "core/commits/Zorun_CommitSynchronizerErrors.h"

namespace Zorun::CommitSynchronizerErrors {

namespace {
const std::string Domain = "CommitSynchronizerErrors";
}

Error invalidPackSize(const std::string& component, const std::string& context) {
    return Error(component, Domain, 0, "The size of packed blobs must be at least 1 [" + context + "].");
}

// All four arguments are strings, so swapping the codecs compiles and merely names them in the
// wrong order.
Error codecMismatch(const std::string& component, const std::string& context, const std::string& sourceCodec,
                    const std::string& targetCodec) {
    return Error(component, Domain, 1,
                 "The databases use different codecs, " + sourceCodec + " and " + targetCodec + " [" + context +
                     "].");
}

}  // namespace Zorun::CommitSynchronizerErrors
