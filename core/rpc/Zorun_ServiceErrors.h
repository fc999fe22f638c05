#pragma once

#include "core/foundation/Zorun_Error.h"
#include "core/foundation/Zorun_UUId.h"

#include <string>

// The errors of remote-service pools (domain "ServiceErrors"). Messages end with a
// point and carry no bracketed context; uuids are shown in braces.
namespace Zorun::ServiceErrors {

// Code 0: "the uuid <uuid> has already registered the name <name>."
Error uuidAlreadyRegistered(const std::string& component, const std::string& name, const UUId& uuid);
// Code 1: "a pool named <name> has already registered with the uuid <uuid>."
Error nameAlreadyRegistered(const std::string& component, const UUId& uuid, const std::string& name);
// Code 2: "the pool named <name> is not registered."
Error poolNameNotRegistered(const std::string& component, const std::string& name);
// Code 3: "the pool with uuid <uuid> is not registered."
Error poolUUIdNotRegistered(const std::string& component, const UUId& uuid);
// Code 4: "the attachment getting function <function> may not change documents
// (<callback>)."
Error mutationRefused(const std::string& component, const std::string& functionName, const std::string& callbackName);
// Code 2 as well: "invalid pool name <name> use letter, number and underscore."
Error invalidPoolName(const std::string& component, const std::string& name);

}  // namespace Zorun::ServiceErrors
