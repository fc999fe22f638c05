/*
 * Wraps local operations so that their outcome, good or bad, comes back as a packet to send. The
 * public calls differ only in the reply class they name: each hands guarded a lambda that runs the
 * operation and builds the reply, and guarded alone holds the exception handlers. There is no
 * state, so calls share nothing with one another.
 */
#pragma once

#include "core/foundation/Zorun_Error.h"
#include "core/packets/Zorun_RPCPacket.h"
#include "core/packets/Zorun_RPCPacketThrowError.h"
#include "core/packets/Zorun_RPCPackets.h"

#include <exception>
#include <functional>
#include <memory>

namespace Zorun {

// Turns one local operation into exactly one reply: the reply of the result's kind, or
// an error reply with a copy of the Zorun::Error the operation raised, or, for another
// standard exception, a GeneralErrors code-0 error of component "Zorun.RPCSideServerCall"
// with the exception's text. Anything else passes through.
class RPCSideServerCall {
public:
    RPCSideServerCall() = delete;

    static std::shared_ptr<RPCPacket> callVoid(const std::function<void()>& operation);

// Defines one typed call from a reply class. The operation's return type is taken from the reply's
// own value member, so the two cannot drift apart: callBool with ReturnBool takes a function
// returning decltype(RPCPacketReturnBool::value) and answers RPCPacketReturnBool::make of its
// result. A new reply kind needs a packet class with both value and make.
#define ZORUN_RPC_SERVER_CALL(member, Reply)                                                                 \
    static std::shared_ptr<RPCPacket> member(const std::function<decltype(RPCPacket##Reply::value)()>& operation) { \
        return guarded([&] { return RPCPacket##Reply::make(operation()); });                                   \
    }
    ZORUN_RPC_SERVER_CALL(callBool, ReturnBool)
    ZORUN_RPC_SERVER_CALL(callInt64, ReturnInt64)
    ZORUN_RPC_SERVER_CALL(callOptionalInt64, ReturnOptionalInt64)
    ZORUN_RPC_SERVER_CALL(callString, ReturnString)
    ZORUN_RPC_SERVER_CALL(callOptionalString, ReturnOptionalString)
    ZORUN_RPC_SERVER_CALL(callVectorOfString, ReturnVectorOfString)
    ZORUN_RPC_SERVER_CALL(callBlobId, ReturnBlobId)
    ZORUN_RPC_SERVER_CALL(callSetOfBlobId, ReturnSetOfBlobId)
    ZORUN_RPC_SERVER_CALL(callOptionalCommitId, ReturnOptionalCommitId)
    ZORUN_RPC_SERVER_CALL(callSetOfCommitId, ReturnSetOfCommitId)
    ZORUN_RPC_SERVER_CALL(callUUId, ReturnUUId)
    ZORUN_RPC_SERVER_CALL(callSetOfUUId, ReturnSetOfUUId)
    ZORUN_RPC_SERVER_CALL(callBlob, ReturnBlob)
    ZORUN_RPC_SERVER_CALL(callOptionalBlob, ReturnOptionalBlob)
    ZORUN_RPC_SERVER_CALL(callDefinitionsExtendInfo, ReturnDefinitionsExtendInfo)
    ZORUN_RPC_SERVER_CALL(callVectorOfKey, ReturnVectorOfKey)
    ZORUN_RPC_SERVER_CALL(callBlobStatistics, ReturnBlobStatistics)
    ZORUN_RPC_SERVER_CALL(callBlobInfo, ReturnBlobInfo)
    ZORUN_RPC_SERVER_CALL(callDefinitions, ReturnDefinitions)
    ZORUN_RPC_SERVER_CALL(callCommitHeader, ReturnCommitHeader)
    ZORUN_RPC_SERVER_CALL(callCommitData, ReturnCommitData)
    ZORUN_RPC_SERVER_CALL(callCommitSyncData, ReturnCommitSyncData)
    ZORUN_RPC_SERVER_CALL(callVectorOfBlobInfo, ReturnVectorOfBlobInfo)
    ZORUN_RPC_SERVER_CALL(callVectorOfBlobData, ReturnVectorOfBlobData)
    ZORUN_RPC_SERVER_CALL(callVectorOfCommitData, ReturnVectorOfCommitData)
#undef ZORUN_RPC_SERVER_CALL

    // GeneralErrors code 0, component "Zorun.RPCSideServerCall", the exception's text.
    static Error errorFromException(const std::exception& exception);

private:
    // Running the operation and making its reply both happen inside makeReply, so a failure while
    // building the reply is answered as an error too.
    template <typename MakeReply>
    static std::shared_ptr<RPCPacket> guarded(const MakeReply& makeReply) {
        try {
            return makeReply();
        } catch (const Error& error) {
            // Handlers are tried in order, so an Error is taken here and travels as it is, without
            // passing through errorFromException.
            return RPCPacketThrowError::make(error);
        } catch (const std::exception& exception) {
            // Only the text of what() survives here; the exception's type is not passed on.
            return RPCPacketThrowError::make(errorFromException(exception));
        }
    }
};

}  // namespace Zorun
