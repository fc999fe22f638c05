#pragma once

#include "core/rpc/Zorun_ServiceRemoteFunction.h"

#include <memory>
#include <string>

namespace Zorun {

// A function of a remote function pool, as the service described it.
class ServiceRemoteFunctionPoolFunction final : public ServiceRemoteFunction {
    struct Token {};

public:
    ServiceRemoteFunctionPoolFunction(Token, std::shared_ptr<FunctionPrototype> prototype, std::string documentation)
        : ServiceRemoteFunction(std::move(prototype), std::move(documentation)) {}

    static std::shared_ptr<ServiceRemoteFunctionPoolFunction> make(std::shared_ptr<FunctionPrototype> prototype,
                                                                   std::string documentation);

    // The prototype's text: "<name>(<parameter>: <type>, ...) -> <return type>".
    std::string representation() const { return prototype()->representation(); }
};

}  // namespace Zorun
