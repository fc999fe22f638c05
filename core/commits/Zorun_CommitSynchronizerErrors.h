#pragma once

#include "core/foundation/Zorun_Error.h"

#include <string>

// The refusals of the commit synchroniser (domain "CommitSynchronizerErrors").
namespace Zorun::CommitSynchronizerErrors {

// Code 0: "The size of packed blobs must be at least 1 [<context>].".
Error invalidPackSize(const std::string& component, const std::string& context);
// Code 1: "The databases use different codecs, <source> and <target> [<context>].".
Error codecMismatch(const std::string& component, const std::string& context, const std::string& sourceCodec,
                    const std::string& targetCodec);

}  // namespace Zorun::CommitSynchronizerErrors
