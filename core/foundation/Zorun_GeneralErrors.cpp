#include "core/foundation/Zorun_GeneralErrors.h"

#include <cstring>
#include <string.h>

namespace Zorun::GeneralErrors {

namespace {
const std::string Domain = "GeneralErrors";
}

Error error(const std::string& component, const std::string& message) { return Error(component, Domain, 0, message); }

Error functionFailed(const std::string& component, const std::string& context, const std::string& function,
                     const std::string& errorText) {
    return Error(component, Domain, 1,
                 "the function " + function + " failed with error " + errorText + " [" + context + "].");
}

Error failedAssertion(const std::string& component, const std::string& expression, const std::string& file,
                      std::uint64_t line) {
    return Error(component, Domain, 2, file + ":" + std::to_string(line) + ": failed assertion " + expression);
}

}  // namespace Zorun::GeneralErrors

namespace Zorun {

namespace {

// strerror_r comes in two shapes: the XSI one returns a status and fills the buffer,
// the GNU one returns a pointer that may not point into the buffer at all. Only one of
// the two is called.
[[maybe_unused]] const char* errnoDescription(int status, const char* buffer) {
    return status == 0 ? buffer : nullptr;
}
[[maybe_unused]] const char* errnoDescription(const char* description, const char*) { return description; }

}  // namespace

std::string errnoText(int errorNumber) {
    char buffer[4096];
    buffer[0] = '\0';
    const char* description = errnoDescription(::strerror_r(errorNumber, buffer, sizeof buffer), buffer);
    if (description == nullptr) {
        return "no error message";
    }
    return std::string(description, ::strnlen(description, sizeof buffer));
}

}  // namespace Zorun
