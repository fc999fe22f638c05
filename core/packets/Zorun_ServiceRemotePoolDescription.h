#pragma once

#include "core/foundation/Zorun_UUId.h"
#include "core/registry/Zorun_FunctionPrototype.h"

#include <memory>
#include <string>
#include <vector>

namespace Zorun {

// A pool as a remote service describes it: its uuid, name and documentation and its
// functions in the order the service sent them. A plain record, from which the
// remote-service client builds its pool of callable proxies.
template <typename Function>
struct ServiceRemotePoolDescription {
    UUId uuid;
    std::string name;
    std::string documentation;
    std::vector<Function> functions;
};

// A function of a function pool: its prototype, whose types belong to the service's
// definitions, and its documentation.
struct ServiceRemoteFunctionDescription {
    std::shared_ptr<FunctionPrototype> prototype;
    std::string documentation;
};

// A function of an attachment function pool: whether it mutates documents (true) or
// only reads them (false), its prototype (the explicit parameters only, without the
// attachment) and its documentation.
struct ServiceRemoteAttachmentFunctionDescription {
    bool isMutating = false;
    std::shared_ptr<FunctionPrototype> prototype;
    std::string documentation;
};

using ServiceRemoteFunctionPoolDescription = ServiceRemotePoolDescription<ServiceRemoteFunctionDescription>;
using ServiceRemoteAttachmentFunctionPoolDescription =
    ServiceRemotePoolDescription<ServiceRemoteAttachmentFunctionDescription>;

}  // namespace Zorun
