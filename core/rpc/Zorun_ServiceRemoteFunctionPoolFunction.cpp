/*
 * Builds the shared object for one plain remote function, moving the prototype and documentation
 * in rather than copying them.
 */
#include "core/rpc/Zorun_ServiceRemoteFunctionPoolFunction.h"

namespace Zorun {

std::shared_ptr<ServiceRemoteFunctionPoolFunction> ServiceRemoteFunctionPoolFunction::make(
    std::shared_ptr<FunctionPrototype> prototype, std::string documentation) {
    return std::make_shared<ServiceRemoteFunctionPoolFunction>(Token{}, std::move(prototype), std::move(documentation));
}

}  // namespace Zorun
