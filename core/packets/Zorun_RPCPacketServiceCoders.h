#pragma once

#include "core/packets/Zorun_ServiceRemotePoolDescription.h"
#include "core/registry/Zorun_Definitions.h"
#include "core/registry/Zorun_FunctionPrototype.h"
#include "core/streams/Zorun_StreamReading.h"
#include "core/streams/Zorun_StreamWriting.h"

#include <memory>
#include <vector>

// The records of a service description: pools with their functions and prototypes.
// Writers raise what the stream and the type writer raise. Readers resolve the named
// types of the prototypes in the given definitions (the registry's unregistered-type
// error for a type it lacks), raise what the stream and the type reader raise, and,
// reading from a decoder, StreamErrors code 2 (component "Zorun.RPCPacketCoders") for
// a count of pools, functions or parameters that the bytes left cannot hold.
namespace Zorun {

// Name, parameter count, per parameter its name and type, then the return type. A
// null prototype (here or in a pool's function) throws PanicErrors code 10 (component
// "Zorun.RPCPacketCoders", context "writeFunctionPrototype").
void writeFunctionPrototype(const std::shared_ptr<FunctionPrototype>& prototype,
                            const std::shared_ptr<StreamWriting>& stream);
std::shared_ptr<FunctionPrototype> readFunctionPrototype(const std::shared_ptr<StreamReading>& stream,
                                                         const DefinitionsConst& definitions);

// Uuid, name, documentation, function count, per function its documentation and
// prototype.
void writeServiceRemoteFunctionPool(const ServiceRemoteFunctionPoolDescription& pool,
                                    const std::shared_ptr<StreamWriting>& stream);
ServiceRemoteFunctionPoolDescription readServiceRemoteFunctionPool(const std::shared_ptr<StreamReading>& stream,
                                                                   const DefinitionsConst& definitions);

// As a function pool, each function record starting with its mutating flag.
void writeServiceRemoteAttachmentFunctionPool(const ServiceRemoteAttachmentFunctionPoolDescription& pool,
                                              const std::shared_ptr<StreamWriting>& stream);
ServiceRemoteAttachmentFunctionPoolDescription readServiceRemoteAttachmentFunctionPool(
    const std::shared_ptr<StreamReading>& stream, const DefinitionsConst& definitions);

// A count, then the pools in order.
void writeVectorOfServiceRemoteFunctionPool(const std::vector<ServiceRemoteFunctionPoolDescription>& pools,
                                            const std::shared_ptr<StreamWriting>& stream);
std::vector<ServiceRemoteFunctionPoolDescription> readVectorOfServiceRemoteFunctionPool(
    const std::shared_ptr<StreamReading>& stream, const DefinitionsConst& definitions);
void writeVectorOfServiceRemoteAttachmentFunctionPool(
    const std::vector<ServiceRemoteAttachmentFunctionPoolDescription>& pools,
    const std::shared_ptr<StreamWriting>& stream);
std::vector<ServiceRemoteAttachmentFunctionPoolDescription> readVectorOfServiceRemoteAttachmentFunctionPool(
    const std::shared_ptr<StreamReading>& stream, const DefinitionsConst& definitions);

}  // namespace Zorun
