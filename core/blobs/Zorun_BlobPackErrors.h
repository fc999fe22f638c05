#pragma once

#include "core/foundation/Zorun_Error.h"

#include <string>

// Failures of blob packs ("BlobPackErrors"); the messages carry no context.
namespace Zorun::BlobPackErrors {

// Code 0: "no such region <name>."
Error noSuchRegion(const std::string& component, const std::string& name);

// Code 1: "the blob content is not a BlobPack: <reason>."
Error notABlobPack(const std::string& component, const std::string& reason);

// Code 2: "the size of the pack exceeds 64 bits at region <name>."
Error packExceeds64Bits(const std::string& component, const std::string& name);

}  // namespace Zorun::BlobPackErrors
