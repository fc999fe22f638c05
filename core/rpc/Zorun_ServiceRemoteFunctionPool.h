#pragma once

#include "core/rpc/Zorun_ServiceRemoteFunctionPoolFunction.h"
#include "core/rpc/Zorun_ServiceRemotePool.h"

#include <memory>
#include <string>

namespace Zorun {

// A pool of plain functions of a remote service, as the service described it.
class ServiceRemoteFunctionPool final
    : public ServiceRemotePool<ServiceRemoteFunctionPoolFunction> {
    struct Token {};

public:
    ServiceRemoteFunctionPool(Token, const UUId& uuid, const std::string& name, const Functions& functions,
        const std::string& documentation)
        : ServiceRemotePool(uuid, name, functions, documentation) {}

    static std::shared_ptr<ServiceRemoteFunctionPool> make(const UUId& uuid, const std::string& name,
        const Functions& functions, const std::string& documentation);

    // The first function of that name; FunctionErrors code 1 "unregistered function
    // <name>." (component "Zorun.ServiceRemoteFunctionPool") when there is none.
    std::shared_ptr<ServiceRemoteFunctionPoolFunction> check(const std::string& functionName) const;
};

}  // namespace Zorun
