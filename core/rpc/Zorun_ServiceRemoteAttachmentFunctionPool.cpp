/*
 * Creates attachment function pools and looks their functions up by name, leaving the search to
 * the shared base class.
 */
#include "core/rpc/Zorun_ServiceRemoteAttachmentFunctionPool.h"

namespace Zorun {

namespace {
const std::string ServiceRemoteAttachmentFunctionPoolComponent = "Zorun.ServiceRemoteAttachmentFunctionPool";
}  // namespace

std::shared_ptr<ServiceRemoteAttachmentFunctionPool> ServiceRemoteAttachmentFunctionPool::make(
    const UUId& uuid, const std::string& name,
    const Functions& functions, const std::string& documentation) {
    return std::make_shared<ServiceRemoteAttachmentFunctionPool>(Token{}, uuid, name, functions, documentation);
}

std::shared_ptr<ServiceRemoteAttachmentFunctionPoolFunction> ServiceRemoteAttachmentFunctionPool::check(
    const std::string& functionName) const {
    // The base is common to several kinds of pool, so the component is passed in to make the error
    // name this one.
    return checkIn(ServiceRemoteAttachmentFunctionPoolComponent, functionName);
}

}  // namespace Zorun
