/*
 * Builds the Error values for refused regions of a blob pack descriptor. The functions share one
 * domain and differ by code, and they return the error, leaving the check and the throw to the
 * caller.
 */
#include "core/blobs/Zorun_BlobPackDescriptorErrors.h"

namespace Zorun::BlobPackDescriptorErrors {

namespace {
const std::string Domain = "BlobPackDescriptorErrors";
}

Error nameAlreadyRegistered(const std::string& component, const std::string& name) {
    return Error(component, Domain, 0, "the name " + name + " is already registered for an item.");
}

// The limit of 31 stands here only as text; the name goes into the message whole, however long.
Error nameTooLong(const std::string& component, const std::string& name) {
    return Error(component, Domain, 1, "item's name is limited to 31 chars, got " + name + ".");
}

Error emptyName(const std::string& component) { return Error(component, Domain, 2, "region name must not be empty."); }

Error countBelowOne(const std::string& component, const std::string& name) {
    return Error(component, Domain, 3, "region " + name + " requires count >= 1.");
}

}  // namespace Zorun::BlobPackDescriptorErrors
