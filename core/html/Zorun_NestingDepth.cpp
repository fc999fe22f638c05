/*
 * Gives the recursive renderers one shared limit check, which ends too deep a descent with an
 * exception.
 */
#include "core/html/Zorun_NestingDepth.h"

#include "core/foundation/Zorun_GeneralErrors.h"

namespace Zorun {

void checkNestingDepth(const std::string& component, const std::string& context, const std::string& what,
                       std::size_t depth) {
    // Level 1024 still passes; 1025 is the first to throw.
    if (depth > MaximumNestingDepth) {
        throw GeneralErrors::error(component, "the " + what + " is nested deeper than " +
                                                  std::to_string(MaximumNestingDepth) + " levels [" + context + "].");
    }
}

}  // namespace Zorun
