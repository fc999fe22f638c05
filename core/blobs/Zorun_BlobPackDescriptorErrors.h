#pragma once

#include "core/foundation/Zorun_Error.h"

#include <string>

// Refused regions of a blob pack descriptor ("BlobPackDescriptorErrors"); the messages
// carry no context.
namespace Zorun::BlobPackDescriptorErrors {

// Code 0: "the name <name> is already registered for an item."
Error nameAlreadyRegistered(const std::string& component, const std::string& name);

// Code 1: "item's name is limited to 31 chars, got <name>."
Error nameTooLong(const std::string& component, const std::string& name);

// Code 2: "region name must not be empty."
Error emptyName(const std::string& component);

// Code 3: "region <name> requires count >= 1."
Error countBelowOne(const std::string& component, const std::string& name);

}  // namespace Zorun::BlobPackDescriptorErrors
