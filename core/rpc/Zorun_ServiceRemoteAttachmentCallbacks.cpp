/*
 * Carries out a service's callback requests on the caller's documents. The packet's id selects an
 * entry of a static table, whose handler casts the packet to its own class, turns its ids and
 * blobs into attachment, key, path and value, and calls the matching operation of
 * AttachmentMutating. Getting handlers build their answer themselves, while mutating ones return
 * nothing and are answered through RPCSideServerCall. The refusal of mutating callbacks is decided
 * in one place, before a handler runs.
 */
#include "core/rpc/Zorun_ServiceRemoteAttachmentCallbacks.h"

#include "core/foundation/Zorun_GeneralErrors.h"
#include "core/packets/Zorun_RPCPackets.h"
#include "core/paths/Zorun_Path.h"
#include "core/registry/Zorun_Attachment.h"
#include "core/rpc/Zorun_RPCSideServerCall.h"
#include "core/rpc/Zorun_ServiceErrors.h"
#include "core/types/Zorun_TypeCodec.h"
#include "core/values/Zorun_ValueDecoder.h"
#include "core/values/Zorun_ValueEncoder.h"
#include "core/values/Zorun_ValueKey.h"
#include "core/values/Zorun_ValueMap.h"
#include "core/values/Zorun_ValueOptional.h"
#include "core/values/Zorun_ValueSet.h"

#include <unordered_map>

namespace Zorun {

namespace {
// This component goes out in the refusals and in the errors made from standard exceptions, so
// changing it changes what the service receives.
const std::string AttachmentCallbacksComponent = "Zorun.ServiceRemoteRPCSideClient";

// The caller's documents and the readers of a callback's fields, in the service's
// definitions with the codec.
struct CallbackServing {
    // These are references to what the callbacks object holds, so a CallbackServing must not
    // outlive the call to answer that creates it.
    AttachmentMutating& documentStore;
    const DefinitionsConst& definitions;
    const std::shared_ptr<StreamCodecInstancing>& codec;

    AttachmentMutating& documents() const { return documentStore; }
    std::shared_ptr<Attachment> attachment(const UUId& runtimeId) const {
        return definitions->checkAttachment(runtimeId);
    }
    // The key type comes from the attachment, but the concept and the instance id come from the
    // packet, so the attachment has to be looked up first.
    std::shared_ptr<ValueKey> key(const std::shared_ptr<Attachment>& attachment, const RPCPacketKey& key) const {
        return ValueKey::make(attachment->typeKey(), definitions->checkConcept(key.conceptRuntimeId), key.instanceId);
    }
    std::shared_ptr<Path> path(const Blob& pathBlob) const { return Path::decode(pathBlob, codec, definitions); }
    // The value blob is decoded against a type, so the type blob has to be read first, with the
    // same codec and definitions.
    std::shared_ptr<Value> value(const Blob& typeBlob, const Blob& valueBlob) const {
        const auto type = decodeType(typeBlob, codec, definitions);
        return ValueDecoder::decode(valueBlob, codec, type, definitions, false);
    }
    std::shared_ptr<RPCPacket> returnValue(const std::shared_ptr<Value>& value) const {
        return RPCPacketReturnValue::make(ValueEncoder::encode(value, codec));
    }
};

// The cast is unchecked and rests on the table: an entry's key and its handler must name the same
// packet class. The entry under RPCPacketCallAttachmentMutatingSet::ID, for example, casts to
// RPCPacketCallAttachmentMutatingSet; any other class there would be undefined behaviour.
template <typename Callback>
const Callback& callbackPacketAs(const RPCPacket& packet) {
    return static_cast<const Callback&>(packet);
}

// A mutation at a path of the document of the callback's key, with a value read from
// its type and value blobs and passed through the cast.
template <typename Callback, auto Operation, auto Cast>
void callbackMutateAtPath(const CallbackServing& serving, const RPCPacket& packet) {
    // Operation and Cast are template arguments rather than captured values, so each instantiation
    // is a plain function that fits ServeMutatingCallback.
    const auto& callback = callbackPacketAs<Callback>(packet);
    const auto attachment = serving.attachment(callback.attachmentRuntimeId);
    const auto key = serving.key(attachment, callback.key);
    const auto path = serving.path(callback.pathBlob);
    // Everything is decoded and cast before the operation is called, so an error in any field
    // leaves the documents as they were.
    const auto value = Cast(serving.value(callback.typeBlob, callback.valueBlob));
    (serving.documents().*Operation)(attachment, key, path, value);
}

std::shared_ptr<Value> callbackValueAsItIs(std::shared_ptr<Value> value) { return value; }
// The set goes back as a pointer to Value, which gives the three cast functions one signature.
std::shared_ptr<Value> callbackValueAsSet(std::shared_ptr<Value> value) { return ValueSet::cast(value); }
std::shared_ptr<Value> callbackValueAsMap(std::shared_ptr<Value> value) { return ValueMap::cast(value); }

using ServeGettingCallback = std::shared_ptr<RPCPacket> (*)(const CallbackServing&, const RPCPacket&);
using ServeMutatingCallback = void (*)(const CallbackServing&, const RPCPacket&);

// One entry per callback request: a getting one answers with its result, a mutating
// one answers "ReturnVoid".
struct AttachmentCallbackEntry {
    // Exactly one of the two must be set: answer tests mutating first and otherwise calls getting
    // without testing it. Being plain function pointers, they accept only lambdas without
    // captures.
    ServeGettingCallback getting = nullptr;
    ServeMutatingCallback mutating = nullptr;
};

// Maps packet ids to handlers. To add a callback, give its packet class as key and fill the slot
// that fits: a handler that changes documents but sits in the getting slot would escape the
// isMutable check in answer.
const std::unordered_map<UUId, AttachmentCallbackEntry>& attachmentCallbackTable() {
    using M = AttachmentMutating;
    // Built on the first call, which C++ makes safe between threads, and only read afterwards. Ids
    // must differ, as the map keeps a single entry for equal ones.
    static const std::unordered_map<UUId, AttachmentCallbackEntry> table = {
        {RPCPacketCallAttachmentGettingKeys::ID,
         {[](const CallbackServing& s, const RPCPacket& p) {
              const auto& callback = callbackPacketAs<RPCPacketCallAttachmentGettingKeys>(p);
              // The request names an attachment but no document key, so this handler is the one
              // that builds none.
              return s.returnValue(s.documents().keys(s.attachment(callback.attachmentRuntimeId)));
          },
          nullptr}},
        {RPCPacketCallAttachmentGettingHas::ID,
         {[](const CallbackServing& s, const RPCPacket& p) -> std::shared_ptr<RPCPacket> {
              // A lambda converts to the function pointer only if its return type matches exactly,
              // hence the return type spelled out above, whatever pointer type make gives.
              const auto& callback = callbackPacketAs<RPCPacketCallAttachmentGettingHas>(p);
              const auto attachment = s.attachment(callback.attachmentRuntimeId);
              return RPCPacketReturnBool::make(s.documents().has(attachment, s.key(attachment, callback.key)));
          },
          nullptr}},
        {RPCPacketCallAttachmentGettingGet::ID,
         {[](const CallbackServing& s, const RPCPacket& p) {
              const auto& callback = callbackPacketAs<RPCPacketCallAttachmentGettingGet>(p);
              const auto attachment = s.attachment(callback.attachmentRuntimeId);
              // The result travels as an encoded value, unlike that of Has, which has a boolean
              // reply of its own.
              return s.returnValue(s.documents().get(attachment, s.key(attachment, callback.key)));
          },
          nullptr}},
        {RPCPacketCallAttachmentMutatingSet::ID,
         {nullptr,
          [](const CallbackServing& s, const RPCPacket& p) {
              const auto& callback = callbackPacketAs<RPCPacketCallAttachmentMutatingSet>(p);
              const auto attachment = s.attachment(callback.attachmentRuntimeId);
              const auto key = s.key(attachment, callback.key);
              // There is no path, as the value is for the document as a whole. It is decoded as an
              // argument, hence before set runs, and a bad blob changes nothing.
              s.documents().set(attachment, key, s.value(callback.typeBlob, callback.valueBlob));
          }}},
        {RPCPacketCallAttachmentMutatingDiff::ID,
         {nullptr,
          [](const CallbackServing& s, const RPCPacket& p) {
              const auto& callback = callbackPacketAs<RPCPacketCallAttachmentMutatingDiff>(p);
              const auto attachment = s.attachment(callback.attachmentRuntimeId);
              const auto key = s.key(attachment, callback.key);
              // Like set, but with the packet's recursive flag handed on to the operation.
              s.documents().diff(attachment, key, s.value(callback.typeBlob, callback.valueBlob), callback.recursive);
          }}},
        {RPCPacketAttachmentMutatingUpdate::ID,
         {nullptr,
          callbackMutateAtPath<RPCPacketAttachmentMutatingUpdate, &M::update, callbackValueAsItIs>}},
        {RPCPacketCallAttachmentMutatingUnionInSet::ID,
         {nullptr,
          callbackMutateAtPath<RPCPacketCallAttachmentMutatingUnionInSet, &M::unionInSet, callbackValueAsSet>}},
        {RPCPacketCallAttachmentMutatingSubtractInSet::ID,
         {nullptr,
          callbackMutateAtPath<RPCPacketCallAttachmentMutatingSubtractInSet, &M::subtractInSet, callbackValueAsSet>}},
        {RPCPacketCallAttachmentMutatingUnionInMap::ID,
         {nullptr,
          callbackMutateAtPath<RPCPacketCallAttachmentMutatingUnionInMap, &M::unionInMap, callbackValueAsMap>}},
        // The value is the set of the map keys to remove.
        {RPCPacketCallAttachmentMutatingSubtractInMap::ID,
         {nullptr,
          callbackMutateAtPath<RPCPacketCallAttachmentMutatingSubtractInMap, &M::subtractInMap, callbackValueAsSet>}},
        {RPCPacketCallAttachmentMutatingUpdateInMap::ID,
         {nullptr,
          callbackMutateAtPath<RPCPacketCallAttachmentMutatingUpdateInMap, &M::updateInMap, callbackValueAsMap>}},
        {RPCPacketCallAttachmentMutatingInsertInXArray::ID,
         {nullptr,
          [](const CallbackServing& s, const RPCPacket& p) {
              // Written out rather than made from callbackMutateAtPath, because the operation
              // takes two positions between path and value, and that template passes none.
              const auto& callback = callbackPacketAs<RPCPacketCallAttachmentMutatingInsertInXArray>(p);
              const auto attachment = s.attachment(callback.attachmentRuntimeId);
              const auto key = s.key(attachment, callback.key);
              const auto path = s.path(callback.pathBlob);
              s.documents().insertInXArray(attachment, key, path, callback.beforePosition, callback.newPosition,
                                           s.value(callback.typeBlob, callback.valueBlob));
          }}},
        {RPCPacketCallAttachmentMutatingUpdateInXArray::ID,
         {nullptr,
          [](const CallbackServing& s, const RPCPacket& p) {
              const auto& callback = callbackPacketAs<RPCPacketCallAttachmentMutatingUpdateInXArray>(p);
              const auto attachment = s.attachment(callback.attachmentRuntimeId);
              const auto key = s.key(attachment, callback.key);
              const auto path = s.path(callback.pathBlob);
              // One position here, against two for an insertion; the value is passed as decoded,
              // with no cast to a set or map.
              s.documents().updateInXArray(attachment, key, path, callback.position,
                                           s.value(callback.typeBlob, callback.valueBlob));
          }}},
        {RPCPacketCallAttachmentMutatingRemoveInXArray::ID,
         {nullptr,
          [](const CallbackServing& s, const RPCPacket& p) {
              const auto& callback = callbackPacketAs<RPCPacketCallAttachmentMutatingRemoveInXArray>(p);
              const auto attachment = s.attachment(callback.attachmentRuntimeId);
              const auto key = s.key(attachment, callback.key);
              // A removal carries no value, so no type or value blob is read.
              s.documents().removeInXArray(attachment, key, s.path(callback.pathBlob), callback.position);
          }}},
    };
    return table;
}

}  // namespace

// One object serves one running function, since the name and the mutability given here apply to
// all its answers. The documents must not be null, because answer dereferences them for every
// callback it recognises.
ServiceRemoteAttachmentCallbacks::ServiceRemoteAttachmentCallbacks(std::shared_ptr<AttachmentMutating> documents,
                                                                   DefinitionsConst definitions,
                                                                   std::shared_ptr<StreamCodecInstancing> codec,
                                                                   std::string functionName, bool isMutable)
    : documents_(std::move(documents)),
      definitions_(std::move(definitions)),
      codec_(std::move(codec)),
      functionName_(std::move(functionName)),
      isMutable_(isMutable) {}

std::shared_ptr<RPCPacket> ServiceRemoteAttachmentCallbacks::answer(const RPCPacket& callback) const {
    const auto found = attachmentCallbackTable().find(callback.packetId);
    // Null is not an answer to send: it tells the caller that the packet is of another kind and
    // still has to be dealt with.
    if (found == attachmentCallbackTable().end()) return nullptr;
    const CallbackServing serving{*documents_, definitions_, codec_};
    const AttachmentCallbackEntry& entry = found->second;
    // Refusing comes before any field is decoded. When a getting function receives a UnionInSet
    // callback, the entry has mutating set and isMutable_ is false, so the reply is the code 4
    // error with the packet's name, even if its blobs could not be read.
    if (entry.mutating) {
        if (!isMutable_) {
            return RPCPacketThrowError::make(
                ServiceErrors::mutationRefused(AttachmentCallbacksComponent, functionName_, callback.packetName));
        }
        // ReturnVoid is sent only after the handler has returned. A standard exception that is not
        // an Error is reported here under the component of RPCSideServerCall, not under the one
        // used below.
        return RPCSideServerCall::callVoid([&] { entry.mutating(serving, callback); });
    }
    // Getting handlers return a finished packet, while the public calls of RPCSideServerCall build
    // the reply from a plain value, so the same two handlers are repeated here.
    try {
        return entry.getting(serving, callback);
    } catch (const Error& error) {
        return RPCPacketThrowError::make(error);
    } catch (const std::exception& exception) {
        return RPCPacketThrowError::make(GeneralErrors::error(AttachmentCallbacksComponent, exception.what()));
    }
}

}  // namespace Zorun
