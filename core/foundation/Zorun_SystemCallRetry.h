#pragma once

#include "core/foundation/Zorun_GeneralErrors.h"

#include <cerrno>
#include <string>

namespace Zorun {

// Makes a system call until it is not interrupted by a signal. A result of 0 or more
// is returned; a negative result with an errno other than EINTR throws the
// GeneralErrors code 1 "the function <function> failed with error <errno text>
// [<context>]." of the component.
template <typename Result, typename Call>
Result retryOnEINTR(const std::string& component, const std::string& context, const std::string& function,
                    Call&& call) {
    for (;;) {
        const Result result = call();
        if (result >= 0) {
            return result;
        }
        const int errorNumber = errno;
        if (errorNumber != EINTR) {
            throw GeneralErrors::functionFailed(component, context, function, errnoText(errorNumber));
        }
    }
}

}  // namespace Zorun
