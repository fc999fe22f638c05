/*
 * Builds the two errors that a pool of attachment functions throws, told apart by codes 0 and 1
 * within one domain; the caller supplies the component and does the throwing.
 */
#include "core/attachments/Zorun_AttachmentFunctionErrors.h"

namespace Zorun::AttachmentFunctionErrors {

namespace {
const std::string Domain = "AttachmentFunctionErrors";
}

Error alreadyRegistered(const std::string& component, const std::string& name) {
    return Error(component, Domain, 0, "function " + name + " is already registered.");
}

Error unregisteredFunction(const std::string& component, const std::string& name) {
    return Error(component, Domain, 1, "unregistered function " + name + ".");
}

}  // namespace Zorun::AttachmentFunctionErrors
