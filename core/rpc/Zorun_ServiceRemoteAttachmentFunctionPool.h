#pragma once

#include "core/rpc/Zorun_ServiceRemoteAttachmentFunctionPoolFunction.h"
#include "core/rpc/Zorun_ServiceRemotePool.h"

#include <memory>
#include <string>

namespace Zorun {

// A pool of attachment functions of a remote service, as the service described it.
class ServiceRemoteAttachmentFunctionPool final
    : public ServiceRemotePool<ServiceRemoteAttachmentFunctionPoolFunction> {
    struct Token {};

public:
    ServiceRemoteAttachmentFunctionPool(Token, const UUId& uuid, const std::string& name, const Functions& functions,
        const std::string& documentation)
        : ServiceRemotePool(uuid, name, functions, documentation) {}

    static std::shared_ptr<ServiceRemoteAttachmentFunctionPool> make(const UUId& uuid, const std::string& name,
        const Functions& functions, const std::string& documentation);

    // The first function of that name; FunctionErrors code 1 "unregistered function
    // <name>." (component "Zorun.ServiceRemoteAttachmentFunctionPool") when there is none.
    std::shared_ptr<ServiceRemoteAttachmentFunctionPoolFunction> check(
        const std::string& functionName) const;
};

}  // namespace Zorun
