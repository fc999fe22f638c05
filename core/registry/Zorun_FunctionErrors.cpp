/*
 * Builds the errors of function pools and checked calls, returning them so that the caller does
 * the throwing.
 */
#include "core/registry/Zorun_FunctionErrors.h"

namespace Zorun::FunctionErrors {

namespace {
const std::string Domain = "FunctionErrors";
}

Error alreadyRegistered(const std::string& component, const std::string& name) {
    return Error(component, Domain, 0, "function " + name + " is already registered.");
}

Error unregisteredFunction(const std::string& component, const std::string& name) {
    return Error(component, Domain, 1, "unregistered function " + name + ".");
}

// The parameter count is the last argument but comes first in the text: for f with counts 1 and 2
// the message reads "call of f, expects 2 argument(s), got 1."
Error argumentCountMismatch(const std::string& component, const std::string& name, std::uint64_t argumentCount,
                            std::uint64_t parameterCount) {
    return Error(component, Domain, 10,
                 "call of " + name + ", expects " + std::to_string(parameterCount) + " argument(s), got " +
                     std::to_string(argumentCount) + ".");
}

Error unexpectedCallToPanicFunction(const std::string& component) {
    return Error(component, Domain, 11, "unexpectedCallToPanicFunction");
}

}  // namespace Zorun::FunctionErrors
