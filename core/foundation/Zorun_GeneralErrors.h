#pragma once

#include "core/foundation/Zorun_Error.h"

#include <cstdint>
#include <string>

// Free-form errors, failed system calls and failed invariants ("GeneralErrors").
namespace Zorun::GeneralErrors {

// Code 0: the message as given.
Error error(const std::string& component, const std::string& message);

// Code 1: "the function <function> failed with error <errorText> [<context>]."
Error functionFailed(const std::string& component, const std::string& context, const std::string& function,
                     const std::string& errorText);

// Code 2: "<file>:<line>: failed assertion <expression>".
Error failedAssertion(const std::string& component, const std::string& expression, const std::string& file,
                      std::uint64_t line);

}  // namespace Zorun::GeneralErrors

namespace Zorun {

// The system's description of an error number, or "no error message".
std::string errnoText(int errorNumber);

}  // namespace Zorun

// Throws the failed-assertion error of the component when the condition is false.
#define ZORUN_ASSERT(component, condition)                                                              \
    do {                                                                                                \
        if (!(condition)) {                                                                             \
            throw ::Zorun::GeneralErrors::failedAssertion((component), #condition, __FILE__, __LINE__); \
        }                                                                                               \
    } while (false)
