#pragma once

#include "core/foundation/Zorun_Error.h"

#include <string>

// Failures of the codec registry ("CodecErrors").
namespace Zorun::CodecErrors {

// Code 0: "unknown codec named <name>."
Error unknownCodec(const std::string& component, const std::string& name);

}  // namespace Zorun::CodecErrors
