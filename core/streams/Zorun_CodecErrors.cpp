/*
 * Builds the error for an unregistered codec name; Codec::check is what throws it.
 */
#include "core/streams/Zorun_CodecErrors.h"

namespace Zorun::CodecErrors {

namespace {
const std::string Domain = "CodecErrors";
}

Error unknownCodec(const std::string& component, const std::string& name) {
    return Error(component, Domain, 0, "unknown codec named " + name + ".");
}

}  // namespace Zorun::CodecErrors
