/*
 * Constructs immutable pairs of a function prototype and its documentation, held through shared
 * pointers.
 */
#include "zlm/model/Zorun_ZLMFunction.h"

#include <utility>

namespace Zorun {

ZLMFunction::ZLMFunction(std::shared_ptr<ZLMFunctionPrototype> prototype, std::string documentation)
    : prototype(std::move(prototype)), documentation(std::move(documentation)) {}

// Both arguments are taken by value and moved on, so a caller that moves them in avoids copying
// the text.
std::shared_ptr<ZLMFunction> ZLMFunction::make(std::shared_ptr<ZLMFunctionPrototype> prototype,
                                               std::string documentation) {
    return std::make_shared<ZLMFunction>(std::move(prototype), std::move(documentation));
}

}  // namespace Zorun
