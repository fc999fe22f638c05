/*
 * Writes and reads pool descriptions as nested records: a counted list of pools, each with a
 * counted list of functions, each ending in a prototype with a counted list of parameters. The
 * templates hold the layout common to both kinds of pool, and the lambdas passed to them add the
 * part that differs per function. No field names or tags are written here, so a reader must make
 * its calls in exactly the order of the matching writer. Before a loop, readers check the count
 * against the smallest possible record size.
 */
#include "core/packets/Zorun_RPCPacketServiceCoders.h"

#include "core/foundation/Zorun_PanicErrors.h"
#include "core/packets/Zorun_RPCPacketCoders.h"
#include "core/types/Zorun_TypeReader.h"
#include "core/types/Zorun_TypeWriter.h"

#include <utility>

namespace Zorun {

namespace {

// The fewest bytes of each record in any stream format.
constexpr std::uint64_t ParameterBytes = RPCPacketCoderSizes::String + 1;
// The terms cover a name, a parameter count and a return type; the parameters add nothing, since
// the list may be empty. These sizes are lower bounds: one set too high would make a reader refuse
// valid short records.
constexpr std::uint64_t PrototypeBytes = 2 * RPCPacketCoderSizes::String + 1;
// Adds the documentation string in front of the prototype. The mutating flag of attachment
// functions is not in here; their reader adds it.
constexpr std::uint64_t FunctionBytes = RPCPacketCoderSizes::String + PrototypeBytes;
// The three string sizes stand for the name, the documentation and the function count of a pool
// without functions.
constexpr std::uint64_t PoolBytes = RPCPacketCoderSizes::UUId + 3 * RPCPacketCoderSizes::String;

// Uuid, name, documentation and the function records of either kind of pool.
template <typename Pool, typename WriteFunction>
void writePool(const Pool& pool, const std::shared_ptr<StreamWriting>& stream, WriteFunction writeFunction) {
    stream->writeUUId(pool.uuid);
    stream->writeString(pool.name);
    stream->writeString(pool.documentation);
    // The count precedes the records because nothing marks their end; an empty pool writes 0 and
    // stops there.
    stream->writeUInt64(pool.functions.size());
    for (const auto& function : pool.functions) {
        writeFunction(function);
    }
}

// Reads the fields common to both kinds of pool, then calls readFunction once per record. The
// callback gets no argument, so it must capture this same stream and consume exactly one record
// per call. The context names the public reader for a count error.
template <typename Pool, typename ReadFunction>
Pool readPool(const std::shared_ptr<StreamReading>& stream, std::uint64_t functionBytes, const char* context,
              ReadFunction readFunction) {
    Pool pool;
    pool.uuid = stream->readUUId();
    pool.name = stream->readString();
    pool.documentation = stream->readString();
    const std::uint64_t count = readPacketCount(stream, functionBytes, context);
    // The count comes from the stream, so the reservation goes through packetReservation instead
    // of using it directly; push_back still grows the vector if less was reserved.
    pool.functions.reserve(packetReservation(stream, count));
    for (std::uint64_t i = 0; i < count; ++i) {
        pool.functions.push_back(readFunction());
    }
    return pool;
}

template <typename Pool, typename WritePool>
void writePools(const std::vector<Pool>& pools, const std::shared_ptr<StreamWriting>& stream, WritePool writeOne) {
    stream->writeUInt64(pools.size());
    for (const Pool& pool : pools) {
        writeOne(pool, stream);
    }
}

// Each readOne call must consume its whole pool, since the next pool starts where it stopped.
template <typename Pool, typename ReadPool>
std::vector<Pool> readPools(const std::shared_ptr<StreamReading>& stream, const DefinitionsConst& definitions,
                            const char* context, ReadPool readOne) {
    // One minimum serves both kinds of pool: they differ only in their function records, and a
    // pool may have none.
    const std::uint64_t count = readPacketCount(stream, PoolBytes, context);
    std::vector<Pool> pools;
    pools.reserve(packetReservation(stream, count));
    for (std::uint64_t i = 0; i < count; ++i) {
        pools.push_back(readOne(stream, definitions));
    }
    return pools;
}

}  // namespace

void writeFunctionPrototype(const std::shared_ptr<FunctionPrototype>& prototype,
                            const std::shared_ptr<StreamWriting>& stream) {
    // When a pool writer gets here, the pool's header and this function's documentation are
    // already in the stream, so after this error the stream holds a partial record.
    if (!prototype) {
        throw PanicErrors::panic("Zorun.RPCPacketCoders", "writeFunctionPrototype", "no prototype to write");
    }
    stream->writeString(prototype->name());
    stream->writeUInt64(prototype->parameters().size());
    for (const auto& [name, type] : prototype->parameters()) {
        stream->writeString(name);
        TypeWriter::write(type, stream);
    }
    TypeWriter::write(prototype->returnType(), stream);
}

std::shared_ptr<FunctionPrototype> readFunctionPrototype(const std::shared_ptr<StreamReading>& stream,
                                                         const DefinitionsConst& definitions) {
    // Converted once to the interface the type reader takes, then used for the parameters and the
    // return type alike.
    const std::shared_ptr<const DefinitionsChecking> checking = definitions;
    std::string name = stream->readString();
    const std::uint64_t count = readPacketCount(stream, ParameterBytes, "readFunctionPrototype");
    FunctionPrototype::Parameters parameters;
    parameters.reserve(packetReservation(stream, count));
    for (std::uint64_t i = 0; i < count; ++i) {
        // The name is read in a statement of its own because C++ does not fix the order in which
        // call arguments are evaluated. With both reads inside emplace_back, the type could be
        // read before the name.
        std::string parameterName = stream->readString();
        parameters.emplace_back(std::move(parameterName), TypeReader::read(stream, checking));
    }
    std::shared_ptr<Type> returnType = TypeReader::read(stream, checking);
    return FunctionPrototype::make(std::move(name), std::move(parameters), std::move(returnType));
}

void writeServiceRemoteFunctionPool(const ServiceRemoteFunctionPoolDescription& pool,
                                    const std::shared_ptr<StreamWriting>& stream) {
    // The stream order is documentation, then prototype, the reverse of the member order in the
    // struct; the reader follows the stream.
    writePool(pool, stream, [&](const ServiceRemoteFunctionDescription& function) {
        stream->writeString(function.documentation);
        writeFunctionPrototype(function.prototype, stream);
    });
}

ServiceRemoteFunctionPoolDescription readServiceRemoteFunctionPool(const std::shared_ptr<StreamReading>& stream,
                                                                   const DefinitionsConst& definitions) {
    // The pool type is spelled out because it appears only in the return type of readPool and
    // cannot be deduced from the arguments.
    return readPool<ServiceRemoteFunctionPoolDescription>(stream, FunctionBytes, "readServiceRemoteFunctionPool", [&] {
        ServiceRemoteFunctionDescription function;
        function.documentation = stream->readString();
        function.prototype = readFunctionPrototype(stream, definitions);
        return function;
    });
}

void writeServiceRemoteAttachmentFunctionPool(const ServiceRemoteAttachmentFunctionPoolDescription& pool,
                                              const std::shared_ptr<StreamWriting>& stream) {
    writePool(pool, stream, [&](const ServiceRemoteAttachmentFunctionDescription& function) {
        // The flag leads the record, so the reader must take it before the documentation.
        stream->writeBool(function.isMutating);
        stream->writeString(function.documentation);
        writeFunctionPrototype(function.prototype, stream);
    });
}

ServiceRemoteAttachmentFunctionPoolDescription readServiceRemoteAttachmentFunctionPool(
    const std::shared_ptr<StreamReading>& stream, const DefinitionsConst& definitions) {
    // The extra byte is the mutating flag: a count of 10 functions must be backed by at least 10
    // bytes more than in a plain function pool.
    return readPool<ServiceRemoteAttachmentFunctionPoolDescription>(
        stream, FunctionBytes + 1, "readServiceRemoteAttachmentFunctionPool", [&] {
            ServiceRemoteAttachmentFunctionDescription function;
            function.isMutating = stream->readBool();
            function.documentation = stream->readString();
            function.prototype = readFunctionPrototype(stream, definitions);
            return function;
        });
}

void writeVectorOfServiceRemoteFunctionPool(const std::vector<ServiceRemoteFunctionPoolDescription>& pools,
                                            const std::shared_ptr<StreamWriting>& stream) {
    writePools(pools, stream, writeServiceRemoteFunctionPool);
}

std::vector<ServiceRemoteFunctionPoolDescription> readVectorOfServiceRemoteFunctionPool(
    const std::shared_ptr<StreamReading>& stream, const DefinitionsConst& definitions) {
    return readPools<ServiceRemoteFunctionPoolDescription>(stream, definitions,
                                                           "readVectorOfServiceRemoteFunctionPool",
                                                           readServiceRemoteFunctionPool);
}

void writeVectorOfServiceRemoteAttachmentFunctionPool(
    const std::vector<ServiceRemoteAttachmentFunctionPoolDescription>& pools,
    const std::shared_ptr<StreamWriting>& stream) {
    writePools(pools, stream, writeServiceRemoteAttachmentFunctionPool);
}

std::vector<ServiceRemoteAttachmentFunctionPoolDescription> readVectorOfServiceRemoteAttachmentFunctionPool(
    const std::shared_ptr<StreamReading>& stream, const DefinitionsConst& definitions) {
    return readPools<ServiceRemoteAttachmentFunctionPoolDescription>(
        stream, definitions, "readVectorOfServiceRemoteAttachmentFunctionPool",
        readServiceRemoteAttachmentFunctionPool);
}

}  // namespace Zorun
