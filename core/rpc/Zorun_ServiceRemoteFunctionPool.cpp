/*
 * Builds pools of plain remote functions and resolves a name within one, leaving the search to the
 * base class and adding the component name that the error for an unknown function carries.
 */
#include "core/rpc/Zorun_ServiceRemoteFunctionPool.h"

namespace Zorun {

namespace {
const std::string ServiceRemoteFunctionPoolComponent = "Zorun.ServiceRemoteFunctionPool";
}  // namespace

std::shared_ptr<ServiceRemoteFunctionPool> ServiceRemoteFunctionPool::make(
    const UUId& uuid, const std::string& name,
    const Functions& functions, const std::string& documentation) {
    return std::make_shared<ServiceRemoteFunctionPool>(Token{}, uuid, name, functions, documentation);
}

std::shared_ptr<ServiceRemoteFunctionPoolFunction> ServiceRemoteFunctionPool::check(
    const std::string& functionName) const {
    return checkIn(ServiceRemoteFunctionPoolComponent, functionName);
}

}  // namespace Zorun
