/*
 * Builds the errors about registering, finding and naming pools, and about callbacks that would
 * change documents. The functions return the Error and leave throwing or sending it to the caller,
 * who also supplies the component; the domain is fixed here.
 */
#include "core/rpc/Zorun_ServiceErrors.h"

namespace Zorun::ServiceErrors {

namespace {
const std::string ServiceErrorsDomain = "ServiceErrors";
}  // namespace

// Name comes before uuid here, while nameAlreadyRegistered takes them the other way round.
Error uuidAlreadyRegistered(const std::string& component, const std::string& name, const UUId& uuid) {
    return Error(component, ServiceErrorsDomain, 0,
                 "the uuid " + uuid.representation() + " has already registered the name " + name + ".");
}

Error nameAlreadyRegistered(const std::string& component, const UUId& uuid, const std::string& name) {
    return Error(component, ServiceErrorsDomain, 1,
                 "a pool named " + name + " has already registered with the uuid " + uuid.representation() + ".");
}

Error poolNameNotRegistered(const std::string& component, const std::string& name) {
    return Error(component, ServiceErrorsDomain, 2, "the pool named " + name + " is not registered.");
}

Error poolUUIdNotRegistered(const std::string& component, const UUId& uuid) {
    return Error(component, ServiceErrorsDomain, 3,
                 "the pool with uuid " + uuid.representation() + " is not registered.");
}

// Both names are strings, so swapping them still compiles: "f" and "c" give "the attachment
// getting function f may not change documents (c)."
Error mutationRefused(const std::string& component, const std::string& functionName, const std::string& callbackName) {
    return Error(component, ServiceErrorsDomain, 4,
                 "the attachment getting function " + functionName + " may not change documents (" + callbackName +
                     ").");
}

// Domain and code are those of poolNameNotRegistered, so only the message tells the two apart.
Error invalidPoolName(const std::string& component, const std::string& name) {
    return Error(component, ServiceErrorsDomain, 2,
                 "invalid pool name " + name + " use letter, number and underscore.");
}

}  // namespace Zorun::ServiceErrors
