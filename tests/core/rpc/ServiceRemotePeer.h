#pragma once

// A small service provider for the remote service's tests: it speaks "RemoteService"
// on 127.0.0.1 or a local socket (or one connected socket) inside the test process,
// describes three pools of its own and runs their functions; its attachment functions
// read and change the caller's documents through callbacks. A test may replace what a
// function does, or the reply to the description request. Needs no test framework.
//
// The service (name space "Stock"): a concept Item, the attachments counts
// (Item -> map<string, int64>), tags (Item -> set<string>) and notes (Item -> string).
//   pool "arith" (ArithPool):
//     add(a: int64, b: int64) -> int64          a + b
//     greet(name: string) -> string             "hello, <name>"
//     answer() -> int64                         42
//     fail(message: string) -> int64            throws PeerErrors code 7 with the message
//     instance(item: key<Item>) -> uuid         the key's instance id
//   pool "faults" (FaultsPool):
//     wrongReply() -> int64                     answered with "ReturnBool"
//     hangUp() -> int64                         the connection closed, unanswered
//     garbage() -> int64                        a "ReturnValue" that is no int64
//   attachment pool "stock" (StockPool):
//     getting count(item: key<Item>, name: string) -> int64    counts[item][name], else 0
//     getting items() -> uint64                                 the number of keys of counts
//     getting sneak(item: key<Item>) -> string                  tries to set notes; the refusal's text
//     mutating restock(item: key<Item>, name: string, count: int64) -> int64
//                                                     adds count to counts[item][name]; the new count
//     mutating tag(item: key<Item>, tag: string) -> bool        adds the tag; whether it was new
//     mutating vanish(item: key<Item>) -> int64                 asks has(notes, item), then hangs up

#include "RPCTestPeerConnections.h"

#include "core/foundation/Zorun_Error.h"
#include "core/foundation/Zorun_Socket.h"
#include "core/packets/Zorun_RPCPackets.h"
#include "core/paths/Zorun_Path.h"
#include "core/registry/Zorun_Attachment.h"
#include "core/registry/Zorun_Definitions.h"
#include "core/rpc/Zorun_RPCConnection.h"
#include "core/rpc/Zorun_RPCMessageWriter.h"
#include "core/rpc/Zorun_RPCProtocol.h"
#include "core/streams/Zorun_StreamTokenBinaryCodec.h"
#include "core/types/Zorun_TypeCodec.h"
#include "core/types/Zorun_TypeConcept.h"
#include "core/types/Zorun_TypeContainer.h"
#include "core/types/Zorun_TypeMap.h"
#include "core/types/Zorun_TypePrimitives.h"
#include "core/values/Zorun_ValueAny.h"
#include "core/values/Zorun_ValueBool.h"
#include "core/values/Zorun_ValueDecoder.h"
#include "core/values/Zorun_ValueEncoder.h"
#include "core/values/Zorun_ValueKey.h"
#include "core/values/Zorun_ValueMap.h"
#include "core/values/Zorun_ValueNumbers.h"
#include "core/values/Zorun_ValueOptional.h"
#include "core/values/Zorun_ValueSet.h"
#include "core/values/Zorun_ValueString.h"
#include "core/values/Zorun_ValueUUId.h"
#include "core/values/Zorun_ValueVector.h"

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace Zorun::RPCTesting {

// The provider's end of one running function: sends callback requests to the client
// and returns its answers.
class ServiceRemotePeerCallbacks {
public:
    ServiceRemotePeerCallbacks(RPCConnection& connection, DefinitionsConst definitions)
        : connection_(connection), definitions_(std::move(definitions)) {}

    // The client's answer to the callback, whatever its kind.
    std::shared_ptr<RPCPacket> send(const RPCPacket& callback) {
        return connection_.call("Zorun.ServiceRemotePeer", callback);
    }
    // The answer; the error of a "ThrowError" answer thrown.
    static std::shared_ptr<RPCPacket> checked(std::shared_ptr<RPCPacket> answer) {
        if (answer->packetId == RPCPacketThrowError::ID) throw static_cast<const RPCPacketThrowError&>(*answer).error;
        return answer;
    }
    std::shared_ptr<RPCPacket> sendChecked(const RPCPacket& callback) { return checked(send(callback)); }

    std::shared_ptr<ValueSet> keys(const std::shared_ptr<Attachment>& attachment) {
        return ValueSet::cast(valueOf(sendChecked(*RPCPacketCallAttachmentGettingKeys::make(attachment->runtimeId())),
                                      attachment->keysType()));
    }
    bool has(const std::shared_ptr<Attachment>& attachment, const std::shared_ptr<ValueKey>& key) {
        const auto answer = sendChecked(*RPCPacketCallAttachmentGettingHas::make(attachment->runtimeId(), record(key)));
        return static_cast<const RPCPacketReturnBool&>(*answer).value;
    }
    std::shared_ptr<ValueOptional> get(const std::shared_ptr<Attachment>& attachment,
                                       const std::shared_ptr<ValueKey>& key) {
        const auto answer = sendChecked(*RPCPacketCallAttachmentGettingGet::make(attachment->runtimeId(), record(key)));
        return std::static_pointer_cast<ValueOptional>(valueOf(answer, attachment->optionalDocumentType()));
    }
    // The answer to a "CallAttachmentMutatingSet" of the value.
    std::shared_ptr<RPCPacket> set(const std::shared_ptr<Attachment>& attachment, const std::shared_ptr<ValueKey>& key,
                                   const std::shared_ptr<Value>& value) {
        return send(*RPCPacketCallAttachmentMutatingSet::make(attachment->runtimeId(), record(key),
                                                              typeBlob(value), valueBlob(value)));
    }
    // The answer to an edit of the kind at the root of the document.
    template <typename Callback>
    std::shared_ptr<RPCPacket> atRoot(const std::shared_ptr<Attachment>& attachment,
                                      const std::shared_ptr<ValueKey>& key, const std::shared_ptr<Value>& value) {
        return send(*Callback::make(attachment->runtimeId(), record(key), Path::make()->encode(codec()),
                                    typeBlob(value), valueBlob(value)));
    }

    // Sends a frame of the body as it is, the client's reply to the call.
    void sendFrame(const Blob& body) { RPCMessageWriter::make(connection_.socket())->send(body); }
    // The message body of the packet, as a connection sends it.
    static Blob envelope(const RPCPacket& packet) { return encodePacket(codec()->createEncoder(), *codec(), packet); }

    static RPCPacketKey record(const std::shared_ptr<ValueKey>& key) {
        return RPCPacketKey{key->instanceId(), key->typeConcept()->runtimeId()};
    }
    static Blob typeBlob(const std::shared_ptr<Value>& value) { return encodeType(value->type(), codec()); }
    static Blob valueBlob(const std::shared_ptr<Value>& value) { return ValueEncoder::encode(value, codec()); }
    static std::shared_ptr<StreamCodecInstancing> codec() { return StreamTokenBinaryCodec::instance(); }

private:
    std::shared_ptr<Value> valueOf(const std::shared_ptr<RPCPacket>& answer, const std::shared_ptr<Type>& type) const {
        if (answer->packetId != RPCPacketReturnValue::ID)
            throw Error("Zorun.ServiceRemotePeer", "PeerErrors", 8, "unexpected answer " + answer->packetName + ".");
        return ValueDecoder::decode(static_cast<const RPCPacketReturnValue&>(*answer).value, codec(), type,
                                    definitions_, false);
    }

    RPCConnection& connection_;
    DefinitionsConst definitions_;
};

class ServiceRemotePeer {
public:
    using Arguments = std::vector<std::shared_ptr<Value>>;
    // What a function does: the reply that ends its call ("ReturnValue", "ThrowError" or
    // any other packet), or null to close the connection unanswered.
    using Implementation = std::function<std::shared_ptr<RPCPacket>(ServiceRemotePeerCallbacks&, const Arguments&)>;
    using ServiceReply = std::function<std::shared_ptr<RPCPacket>()>;

    // Requests served per connection at most, so that no test can loop for ever.
    static constexpr int MaximumRequests = 1000;

    inline static const NameSpace Stock{UUId("5a0c7e52-6a43-4c1e-9f0e-2b7d9c3e1a01"), "Stock"};
    inline static const UUId ArithPool{"5a0c7e52-6a43-4c1e-9f0e-2b7d9c3e1a02"};
    inline static const UUId FaultsPool{"5a0c7e52-6a43-4c1e-9f0e-2b7d9c3e1a03"};
    inline static const UUId StockPool{"5a0c7e52-6a43-4c1e-9f0e-2b7d9c3e1a04"};

    // The peer's own error, which "fail" throws with the message.
    static Error failure(const std::string& message) {
        return Error("Zorun.ServiceRemotePeer", "PeerErrors", 7, message);
    }

    ServiceRemotePeer() {
        describePools();
        implementDefaults();
    }
    ~ServiceRemotePeer() { stop(); }

    ServiceRemotePeer(const ServiceRemotePeer&) = delete;
    ServiceRemotePeer& operator=(const ServiceRemotePeer&) = delete;

    // The service's definitions and types, which the peer never changes.
    const std::shared_ptr<Definitions>& definitions() const noexcept { return definitions_; }
    const std::shared_ptr<TypeConcept>& item() const noexcept { return item_; }
    const std::shared_ptr<Attachment>& counts() const noexcept { return counts_; }
    const std::shared_ptr<Attachment>& tags() const noexcept { return tags_; }
    const std::shared_ptr<Attachment>& notes() const noexcept { return notes_; }
    // A key of the attachment naming an item.
    std::shared_ptr<ValueKey> itemKey(const std::shared_ptr<Attachment>& attachment, const UUId& instance) const {
        return ValueKey::make(attachment->typeKey(), item_, instance);
    }

    // Listens on host at a port of the system's choice and serves each client on a
    // thread of its own; returns the port.
    std::string startInet(const std::string& host = "127.0.0.1") {
        auto passive = Socket::createPassiveInet(host, "0");
        const std::string name = passive->localName();
        connections_.listen(std::move(passive));
        return name.substr(name.rfind(':') + 1);
    }
    // The same on a new local socket at the path (mode 0600); returns the path.
    std::string startLocal(const std::string& path) {
        connections_.listen(Socket::createPassiveLocal(path));
        return path;
    }
    // Serves one connected socket on a thread of its own until the client closes.
    void serve(std::shared_ptr<Socket> socket) { connections_.serve(std::move(socket)); }
    // Ends the connections still open and the listening, and waits for the threads.
    // Final: a stopped peer serves nothing more.
    void stop() { connections_.stop(); }

    // The function of that name does this from now on.
    void implement(const std::string& functionName, Implementation implementation) {
        const std::lock_guard lock(mutex_);
        implementations_[functionName] = std::move(implementation);
    }
    // The description request is answered with this packet from now on (null: the
    // connection closed unanswered).
    void replyToService(ServiceReply reply) {
        const std::lock_guard lock(mutex_);
        serviceReply_ = std::move(reply);
    }

    // The names of the requests received so far, in order.
    std::vector<std::string> received() {
        const std::lock_guard lock(mutex_);
        return received_;
    }
    // The arguments of the last function call, each unwrapped from its any.
    Arguments lastArguments() {
        const std::lock_guard lock(mutex_);
        return lastArguments_;
    }
    // The connections being served.
    std::size_t openConnections() { return connections_.open(); }
    // The caller's definitions of the last description request.
    DefinitionsConst callerDefinitions() {
        const std::lock_guard lock(mutex_);
        return callerDefinitions_;
    }

    // The description the peer sends: its definitions and pools.
    std::shared_ptr<RPCPacketReturnService> description() const {
        return RPCPacketReturnService::make(definitions_, std::vector(functionPools_),
                                            std::vector(attachmentFunctionPools_));
    }

private:
    static std::shared_ptr<Value> int64(std::int64_t number) { return ValueInt64::make(number); }
    static std::shared_ptr<RPCPacket> returnValue(const std::shared_ptr<Value>& value) {
        return RPCPacketReturnValue::make(ServiceRemotePeerCallbacks::valueBlob(value));
    }
    static std::int64_t int64Of(const std::shared_ptr<Value>& value) {
        return std::static_pointer_cast<ValueInt64>(value)->value();
    }
    static const std::string& textOf(const std::shared_ptr<Value>& value) {
        return std::static_pointer_cast<ValueString>(value)->text();
    }
    // The item key of an argument as a key of the attachment.
    std::shared_ptr<ValueKey> keyOf(const std::shared_ptr<Value>& value,
                                    const std::shared_ptr<Attachment>& attachment) const {
        return itemKey(attachment, ValueKey::cast(value)->instanceId());
    }

    void describePools() {
        const auto key = counts_->typeKey();
        const auto int64Type = TypeInt64::instance();
        const auto stringType = TypeString::instance();
        const auto prototype = [](std::string name, FunctionPrototype::Parameters parameters,
                                  std::shared_ptr<Type> returnType) {
            return FunctionPrototype::make(std::move(name), std::move(parameters), std::move(returnType));
        };
        functionPools_.push_back(
            {ArithPool,
             "arith",
             "Arithmetic and greetings.",
             {{prototype("add", {{"a", int64Type}, {"b", int64Type}}, int64Type), "The sum."},
              {prototype("greet", {{"name", stringType}}, stringType), "A greeting."},
              {prototype("answer", {}, int64Type), "42."},
              {prototype("fail", {{"message", stringType}}, int64Type), "Fails with the message."},
              {prototype("instance", {{"item", key}}, TypeUUId::instance()), "The key's instance."}}});
        functionPools_.push_back({FaultsPool,
                                  "faults",
                                  "Replies no client can use.",
                                  {{prototype("wrongReply", {}, int64Type), ""},
                                   {prototype("hangUp", {}, int64Type), ""},
                                   {prototype("garbage", {}, int64Type), ""}}});
        attachmentFunctionPools_.push_back(
            {StockPool,
             "stock",
             "Counts and tags of items.",
             {{false, prototype("count", {{"item", key}, {"name", stringType}}, int64Type), "A count."},
              {false, prototype("items", {}, TypeUInt64::instance()), "The number of counted items."},
              {false, prototype("sneak", {{"item", key}}, stringType), "Tries to change a note."},
              {true, prototype("restock", {{"item", key}, {"name", stringType}, {"count", int64Type}}, int64Type),
               "Adds to a count."},
              {true, prototype("tag", {{"item", key}, {"tag", stringType}}, TypeBool::instance()), "Adds a tag."},
              {true, prototype("vanish", {{"item", key}}, int64Type), "Hangs up during the call."}}});
    }

    void implementDefaults() {
        implementations_["add"] = [](ServiceRemotePeerCallbacks&, const Arguments& a) {
            return returnValue(int64(int64Of(a.at(0)) + int64Of(a.at(1))));
        };
        implementations_["greet"] = [](ServiceRemotePeerCallbacks&, const Arguments& a) {
            return returnValue(ValueString::make("hello, " + textOf(a.at(0))));
        };
        implementations_["answer"] = [](ServiceRemotePeerCallbacks&, const Arguments&) {
            return returnValue(int64(42));
        };
        implementations_["fail"] = [](ServiceRemotePeerCallbacks&, const Arguments& a) -> std::shared_ptr<RPCPacket> {
            throw failure(textOf(a.at(0)));
        };
        implementations_["instance"] = [](ServiceRemotePeerCallbacks&, const Arguments& a) {
            return returnValue(ValueUUId::make(ValueKey::cast(a.at(0))->instanceId()));
        };
        implementations_["wrongReply"] = [](ServiceRemotePeerCallbacks&, const Arguments&) {
            return std::static_pointer_cast<RPCPacket>(RPCPacketReturnBool::make(true));
        };
        implementations_["hangUp"] = [](ServiceRemotePeerCallbacks&, const Arguments&) {
            return std::shared_ptr<RPCPacket>();
        };
        implementations_["garbage"] = [](ServiceRemotePeerCallbacks&, const Arguments&) {
            return std::static_pointer_cast<RPCPacket>(RPCPacketReturnValue::make(Blob{0xff, 0x01}));
        };
        implementations_["count"] = [this](ServiceRemotePeerCallbacks& c, const Arguments& a) {
            const auto document = c.get(counts_, keyOf(a.at(0), counts_));
            std::int64_t count = 0;
            if (!document->isNil()) {
                if (const auto found = ValueMap::cast(document->unwrap())->get(a.at(1))) count = int64Of(found);
            }
            return returnValue(int64(count));
        };
        implementations_["items"] = [this](ServiceRemotePeerCallbacks& c, const Arguments&) {
            return returnValue(ValueUInt64::make(c.keys(counts_)->size()));
        };
        implementations_["sneak"] = [this](ServiceRemotePeerCallbacks& c, const Arguments& a) {
            const auto answer = c.set(notes_, keyOf(a.at(0), notes_), ValueString::make("sneaked"));
            const std::string text = answer->packetId == RPCPacketThrowError::ID
                                         ? static_cast<const RPCPacketThrowError&>(*answer).error.message()
                                         : answer->packetName;
            return returnValue(ValueString::make(text));
        };
        implementations_["restock"] = [this](ServiceRemotePeerCallbacks& c, const Arguments& a) {
            const auto key = keyOf(a.at(0), counts_);
            const auto document = c.get(counts_, key);
            const auto entry = ValueMap::make(std::static_pointer_cast<TypeMap>(counts_->documentType()));
            std::int64_t count = int64Of(a.at(2));
            if (document->isNil()) {
                entry->set(a.at(1), int64(count));
                c.checked(c.set(counts_, key, entry));  // a ThrowError answer ends the call
            } else {
                const auto found = ValueMap::cast(document->unwrap())->get(a.at(1));
                if (found) count += int64Of(found);
                entry->set(a.at(1), int64(count));
                if (found)
                    c.checked(c.atRoot<RPCPacketCallAttachmentMutatingUpdateInMap>(counts_, key, entry));
                else
                    c.checked(c.atRoot<RPCPacketCallAttachmentMutatingUnionInMap>(counts_, key, entry));
            }
            return returnValue(int64(count));
        };
        implementations_["tag"] = [this](ServiceRemotePeerCallbacks& c, const Arguments& a) {
            const auto key = keyOf(a.at(0), tags_);
            const auto added = ValueSet::make(std::static_pointer_cast<TypeSet>(tags_->documentType()));
            added->add(a.at(1));
            const auto document = c.get(tags_, key);
            bool isNew = true;
            if (document->isNil()) {
                c.checked(c.set(tags_, key, added));
            } else {
                isNew = !ValueSet::cast(document->unwrap())->contains(a.at(1));
                c.checked(c.atRoot<RPCPacketCallAttachmentMutatingUnionInSet>(tags_, key, added));
            }
            return returnValue(ValueBool::make(isNew));
        };
        implementations_["vanish"] = [this](ServiceRemotePeerCallbacks& c, const Arguments& a) {
            c.has(notes_, keyOf(a.at(0), notes_));
            return std::shared_ptr<RPCPacket>();
        };
    }

    void serveConnection(const std::shared_ptr<Socket>& socket) {
        socket->setNoDelay(true);  // callbacks are many small exchanges
        RPCConnection connection(socket, makeRemoteServiceProtocol());
        for (int served = 0; served < MaximumRequests && connection.waitMessage(); ++served) {
            std::uint64_t size = 0;
            const auto request = connection.receive("Zorun.ServiceRemotePeer", size);
            const auto reply = replyTo(*request, connection);
            if (!reply) break;
            connection.sendReturn(*reply);
        }
    }

    std::shared_ptr<RPCPacket> replyTo(const RPCPacket& request, RPCConnection& connection) {
        {
            const std::lock_guard lock(mutex_);
            received_.push_back(request.packetName);
        }
        if (request.packetId == RPCPacketCallService::ID) {
            ServiceReply reply;
            {
                const std::lock_guard lock(mutex_);
                callerDefinitions_ = static_cast<const RPCPacketCallService&>(request).definitions;
                reply = serviceReply_;
            }
            return reply ? reply() : description();
        }
        if (request.packetId == RPCPacketCallFunction::ID) {
            const auto& call = static_cast<const RPCPacketCallFunction&>(request);
            return run(call.functionName, call.arguments, connection);
        }
        if (request.packetId == RPCPacketCallAttachmentFunction::ID) {
            const auto& call = static_cast<const RPCPacketCallAttachmentFunction&>(request);
            return run(call.functionName, call.arguments, connection);
        }
        return RPCPacketThrowError::make(
            Error("Zorun.ServiceRemotePeer", "PeerErrors", 9, "not a request of a client: " + request.packetName + "."));
    }

    // Runs the function on the arguments read as vector<any>; its error becomes the reply.
    std::shared_ptr<RPCPacket> run(const std::string& functionName, const Blob& encoded, RPCConnection& connection) {
        Implementation implementation;
        {
            const std::lock_guard lock(mutex_);
            const auto found = implementations_.find(functionName);
            if (found != implementations_.end()) implementation = found->second;
        }
        try {
            if (!implementation) throw Error("Zorun.ServiceRemotePeer", "PeerErrors", 6, "no function " + functionName + ".");
            const auto vector = ValueVector::cast(ValueDecoder::decode(
                encoded, ServiceRemotePeerCallbacks::codec(), TypeVector::vectorOfAny(), definitions_, false));
            Arguments arguments;
            for (std::uint64_t i = 0; i < vector->size(); ++i)
                arguments.push_back(ValueAny::cast(vector->at(i))->unwrap());
            {
                const std::lock_guard lock(mutex_);
                lastArguments_ = arguments;
            }
            ServiceRemotePeerCallbacks callbacks(connection, definitions_);
            return implementation(callbacks, arguments);
        } catch (const Error& error) {
            return RPCPacketThrowError::make(error);
        }
    }

    std::shared_ptr<Definitions> definitions_ = Definitions::make();
    std::shared_ptr<TypeConcept> item_ = definitions_->createConcept(Stock, "Item", "A counted thing.");
    std::shared_ptr<Attachment> counts_ = definitions_->createAttachment(
        Stock, "counts", item_, TypeMap::make(TypeString::instance(), TypeInt64::instance()), "Counts by name.");
    std::shared_ptr<Attachment> tags_ =
        definitions_->createAttachment(Stock, "tags", item_, TypeSet::make(TypeString::instance()), "Tags.");
    std::shared_ptr<Attachment> notes_ =
        definitions_->createAttachment(Stock, "notes", item_, TypeString::instance(), "A note.");
    std::vector<ServiceRemoteFunctionPoolDescription> functionPools_;
    std::vector<ServiceRemoteAttachmentFunctionPoolDescription> attachmentFunctionPools_;

    std::mutex mutex_;
    std::map<std::string, Implementation> implementations_;
    ServiceReply serviceReply_;
    std::vector<std::string> received_;
    Arguments lastArguments_;
    DefinitionsConst callerDefinitions_;
    // Last, so that its threads end before the members they use.
    PeerConnections connections_{[this](const std::shared_ptr<Socket>& socket) { serveConnection(socket); }};
};

}  // namespace Zorun::RPCTesting
