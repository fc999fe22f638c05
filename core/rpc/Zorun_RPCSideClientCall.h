#pragma once

#include "core/foundation/Zorun_Error.h"
#include "core/packets/Zorun_RPCPacket.h"
#include "core/packets/Zorun_RPCPacketThrowError.h"
#include "core/packets/Zorun_RPCPackets.h"

#include <memory>
#include <string>
#include <utility>

namespace Zorun {

// The typed reply handling of the database clients: one function per reply kind, which
// returns the reply's value when the reply has the accepted class, throws the error an
// error reply carries unchanged, and throws RPCErrors code 10 (component
// "Zorun.RPCSideClientCall") "Expected return packet <kind>, got packet <name>." for any
// other packet. Values are moved out of the reply, which the caller drops right after.
class RPCSideClientCall {
public:
    RPCSideClientCall() = delete;

    static void returnPong(const std::shared_ptr<RPCPacket>& reply) { accepted<RPCPacketReturnPong>(reply, "ReturnPong"); }
    static void returnVoid(const std::shared_ptr<RPCPacket>& reply) { accepted<RPCPacketReturnVoid>(reply, "ReturnVoid"); }

#define ZORUN_RPC_REPLY_FUNCTION(function, Reply)                                              \
    static decltype(RPCPacket##Reply::value) function(const std::shared_ptr<RPCPacket>& reply) { \
        return std::move(accepted<RPCPacket##Reply>(reply, #Reply).value);                     \
    }
    ZORUN_RPC_REPLY_FUNCTION(returnBool, ReturnBool)
    ZORUN_RPC_REPLY_FUNCTION(returnInt64, ReturnInt64)
    ZORUN_RPC_REPLY_FUNCTION(returnOptionalInt64, ReturnOptionalInt64)
    ZORUN_RPC_REPLY_FUNCTION(returnString, ReturnString)
    ZORUN_RPC_REPLY_FUNCTION(returnOptionalString, ReturnOptionalString)
    ZORUN_RPC_REPLY_FUNCTION(returnVectorOfString, ReturnVectorOfString)
    ZORUN_RPC_REPLY_FUNCTION(returnBlobId, ReturnBlobId)
    ZORUN_RPC_REPLY_FUNCTION(returnSetOfBlobId, ReturnSetOfBlobId)
    ZORUN_RPC_REPLY_FUNCTION(returnSetOfCommitId, ReturnSetOfCommitId)
    ZORUN_RPC_REPLY_FUNCTION(returnOptionalCommitId, ReturnOptionalCommitId)
    ZORUN_RPC_REPLY_FUNCTION(returnUUId, ReturnUUId)
    ZORUN_RPC_REPLY_FUNCTION(returnOptionalUUId, ReturnOptionalUUId)
    ZORUN_RPC_REPLY_FUNCTION(returnSetOfUUId, ReturnSetOfUUId)
    ZORUN_RPC_REPLY_FUNCTION(returnDefinitions, ReturnDefinitions)
    ZORUN_RPC_REPLY_FUNCTION(returnBlobStatistics, ReturnBlobStatistics)
    ZORUN_RPC_REPLY_FUNCTION(returnBlob, ReturnBlob)
    ZORUN_RPC_REPLY_FUNCTION(returnOptionalBlob, ReturnOptionalBlob)
    ZORUN_RPC_REPLY_FUNCTION(returnBlobInfo, ReturnBlobInfo)
    ZORUN_RPC_REPLY_FUNCTION(returnVectorOfBlobInfo, ReturnVectorOfBlobInfo)
    ZORUN_RPC_REPLY_FUNCTION(returnVectorOfBlobData, ReturnVectorOfBlobData)
    ZORUN_RPC_REPLY_FUNCTION(returnCommitHeader, ReturnCommitHeader)
    ZORUN_RPC_REPLY_FUNCTION(returnCommitData, ReturnCommitData)
    ZORUN_RPC_REPLY_FUNCTION(returnVectorOfCommitData, ReturnVectorOfCommitData)
    ZORUN_RPC_REPLY_FUNCTION(returnCommitSyncData, ReturnCommitSyncData)
    ZORUN_RPC_REPLY_FUNCTION(returnVectorOfKey, ReturnVectorOfKey)
    ZORUN_RPC_REPLY_FUNCTION(returnValue, ReturnValue)
    ZORUN_RPC_REPLY_FUNCTION(returnDefinitionsExtendInfo, ReturnDefinitionsExtendInfo)
#undef ZORUN_RPC_REPLY_FUNCTION

private:
    template <typename Accepted>
    static Accepted& accepted(const std::shared_ptr<RPCPacket>& reply, const char* expected) {
        if (auto* packet = dynamic_cast<Accepted*>(reply.get())) return *packet;
        if (const auto* failure = dynamic_cast<const RPCPacketThrowError*>(reply.get())) throw failure->error;
        throw unexpected(*reply, expected);
    }
    static Error unexpected(const RPCPacket& reply, const char* expected);
};

}  // namespace Zorun
