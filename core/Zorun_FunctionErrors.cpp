/*
 * Builds the single error of its domain, with the function's own name as the message.
 */
#include "Zorun_FunctionErrors.h"

namespace Zorun::FunctionErrors {

namespace {
const std::string Domain = "FunctionErrors";
}

Error unexpectedCallToPanicFunction(const std::string& component) {
    return Error(component, Domain, 11, "unexpectedCallToPanicFunction");
}

}  // namespace Zorun::FunctionErrors
