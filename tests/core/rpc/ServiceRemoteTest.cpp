// The remote service client against a small service provider that runs in the test
// process on 127.0.0.1 or a local socket in a temporary folder.

#include "RPCTestSupport.h"
#include "ServiceRemotePeer.h"
#include "database/DatabaseTestSupport.h"

#include "core/commits/Zorun_CommitMutableState.h"
#include "core/commits/Zorun_CommitState.h"
#include "core/rpc/Zorun_ServiceRemote.h"
#include "core/streams/Zorun_StreamTokenBinaryCodec.h"
#include "core/values/Zorun_ValueXArray.h"
#include "zlm/convert/Zorun_DefinitionsToZLMDefinitionsConverter.h"
#include "zlm/model/Zorun_ZLMAttachmentFunction.h"
#include "zlm/model/Zorun_ZLMAttachmentFunctionPool.h"
#include "zlm/model/Zorun_ZLMConcept.h"
#include "zlm/model/Zorun_ZLMDefinitions.h"
#include "zlm/model/Zorun_ZLMFunction.h"
#include "zlm/model/Zorun_ZLMFunctionPool.h"

#include <gtest/gtest.h>

#include <pthread.h>
#include <signal.h>

#include <chrono>
#include <stdexcept>
#include <thread>

namespace Zorun {
namespace {

using RPCTesting::failureOf;
using RPCTesting::ServiceRemotePeer;
using RPCTesting::ServiceRemotePeerCallbacks;
using Peer = ServiceRemotePeer;

// The component that the connected client puts in its own errors. Errors from pools, prototypes
// and the provider carry other components, so this prefix shows who raised a failure.
const std::string ServiceClient = "Zorun.ServiceRemoteRPCSideClient";
const UUId FirstItem("3e1d0a9b-8c7f-4e6d-9a5b-4c3d2e1f0a01");
const UUId SecondItem("3e1d0a9b-8c7f-4e6d-9a5b-4c3d2e1f0a02");

// Both helpers return the base Value pointer, so numbers, strings and keys can share one argument
// list.
std::shared_ptr<Value> int64(std::int64_t number) { return ValueInt64::make(number); }
std::shared_ptr<Value> text(const std::string& value) { return ValueString::make(value); }

// Waits, bounded, until the condition holds.
bool serviceEventually(const std::function<bool()>& condition) {
    // Up to 500 rounds with a sleep of 2 ms after each, so a condition that never holds gives up
    // after about one second.
    for (int i = 0; i < 500; ++i) {
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // One more look after the last sleep, so a condition that came true during it still counts.
    return condition();
}

// A client connected over 127.0.0.1 to a peer of the test's own.
class ServiceRemoteTest : public ::testing::Test {
protected:
    // The peer has to run before the port is known. Members are initialised in declaration order,
    // so peer must stay declared above port.
    ServiceRemoteTest() : port(peer.startInet()) {}
    ~ServiceRemoteTest() override {
        // Drops the fixture's client before the peer stops. Left to the member destructors, it
        // would be released only after stop() had run.
        remote.reset();
        peer.stop();
    }

    // Connects on first use, so a test can first change the peer's description or fill
    // callerDefinitions. If connect throws, remote stays empty and the error reaches the test.
    const std::shared_ptr<ServiceRemote>& connected() {
        if (!remote) remote = ServiceRemote::connect("127.0.0.1", port, callerDefinitions);
        return remote;
    }
    // Makes a key for the counts attachment. Keys for tags or notes have to be made with itemKey
    // and that attachment.
    std::shared_ptr<ValueKey> item(const UUId& instance) { return peer.itemKey(peer.counts(), instance); }
    // The error of the call, and whether it sent nothing to the peer.
    std::string failureSendingNothing(const std::function<void()>& call) {
        // Compares how many packets the peer has recorded before and after the call. The error
        // text is attached to the expectation, so a failure shows which call sent something.
        const auto before = peer.received().size();
        const auto failure = failureOf(call);
        EXPECT_EQ(peer.received().size(), before) << failure;
        return failure;
    }

    Peer peer;
    const std::string port;
    // The caller's registry starts empty. A successful connect merges the service's types into it,
    // so its contents depend on whether connected() has run.
    const std::shared_ptr<Definitions> callerDefinitions = Definitions::make();
    std::shared_ptr<ServiceRemote> remote;
};

TEST_F(ServiceRemoteTest, ConnectListsThePoolsAndMergesTheServiceDefinitions) {
    const auto& service = connected();
    // Connecting costs a single exchange: the one CallService reply brings the definitions and
    // both kinds of pools.
    EXPECT_EQ(peer.received(), std::vector<std::string>{"CallService"});
    ASSERT_NE(peer.callerDefinitions(), nullptr);
    // The peer was sent the caller's definitions as they stood before the merge, so their digest
    // is that of an empty registry.
    EXPECT_EQ(peer.callerDefinitions()->hexdigest(), Definitions::make()->hexdigest());
    EXPECT_EQ(service->peerName(), "127.0.0.1:" + port);
    // Only the address is compared, because the client's own port is picked by the system.
    // Searching backwards from position 0 makes rfind a starts-with test.
    EXPECT_EQ(service->sockName().rfind("127.0.0.1:", 0), 0u);
    EXPECT_FALSE(service->isClosed());

    ASSERT_EQ(service->functionPools().size(), 2u);
    EXPECT_EQ(service->functionPools()[0]->name(), "arith");
    EXPECT_EQ(service->functionPools()[1]->name(), "faults");
    ASSERT_EQ(service->attachmentFunctionPools().size(), 1u);
    // Pointer comparison: lookups by name or id return the very objects in the lists, not copies.
    EXPECT_EQ(service->functionPoolByName("arith"), service->functionPools()[0]);
    EXPECT_EQ(service->functionPoolById(Peer::FaultsPool), service->functionPools()[1]);
    EXPECT_EQ(service->attachmentFunctionPoolById(Peer::StockPool), service->attachmentFunctionPools()[0]);
    EXPECT_EQ(service->checkAttachmentFunctionPoolByName("stock")->uuid(), Peer::StockPool);
    // Function pools and attachment function pools are looked up apart. "stock" exists, but only
    // among the attachment pools; the next line shows the same the other way round.
    EXPECT_EQ(service->functionPoolByName("stock"), nullptr);
    EXPECT_EQ(service->attachmentFunctionPoolById(Peer::ArithPool), nullptr);
    // Pool names match by exact case, so "Arith" does not find "arith".
    EXPECT_EQ(failureOf([&] { service->checkFunctionPoolByName("Arith"); }),
              ServiceClient + "|ServiceErrors|2|the pool named Arith is not registered.");
    EXPECT_EQ(failureOf([&] { service->checkAttachmentFunctionPoolById(Peer::ArithPool); }),
              ServiceClient + "|ServiceErrors|3|the pool with uuid " + Peer::ArithPool.representation() +
                  " is not registered.");

    const auto& arith = service->functionPools()[0];
    EXPECT_EQ(arith->documentation(), "Arithmetic and greetings.");
    EXPECT_EQ(arith->check("add")->representation(), "add(a: int64, b: int64) -> int64");
    EXPECT_EQ(arith->check("add")->documentation(), "The sum.");
    const auto& stock = service->attachmentFunctionPools()[0];
    std::vector<std::string> texts;
    for (const auto& function : stock->functions()) texts.push_back(function->representation());
    // The key type in this text could only be resolved through the definitions that came with the
    // pools. The leading attachmentGetting parameter follows from the function not being mutable.
    EXPECT_EQ(texts[0], "count(attachmentGetting: attachmentGetting, item: key<Stock::Item>, name: string) -> int64");
    EXPECT_TRUE(stock->check("restock")->isMutable());
    EXPECT_FALSE(stock->check("count")->isMutable());

    // The prototypes name the service's types; the caller's registry holds them now.
    EXPECT_NE(callerDefinitions->queryConcept(peer.item()->runtimeId()), nullptr);
    EXPECT_NE(callerDefinitions->queryAttachment(peer.counts()->runtimeId()), nullptr);
    // Equal digests but different objects: the client holds its own copy of the service's
    // definitions, with the same content as the peer's.
    EXPECT_EQ(service->definitions()->hexdigest(), peer.definitions()->hexdigest());
    EXPECT_NE(service->definitions(), peer.definitions());
}

TEST_F(ServiceRemoteTest, FunctionsReturnTheirResults) {
    const auto& service = connected();
    // Each row names a function, its arguments and the printed result. For example, add with 2 and
    // -5 gives -3, and greet's string comes back in quotes.
    const struct {
        std::string function;
        ServiceRemote::Arguments arguments;
        std::string result;
    } cases[] = {
        {"add", {int64(2), int64(-5)}, "-3"},
        {"greet", {text("ann")}, "'hello, ann'"},
        {"answer", {}, "42"},
        {"instance", {item(FirstItem)}, ValueUUId::make(FirstItem)->representation()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(service->callFunction(Peer::ArithPool, c.function, c.arguments)->representation(), c.result)
            << c.function;
        // Each argument reached the provider inside its own any, in order.
        const auto received = peer.lastArguments();
        // The sizes must match before the loop indexes both lists. For answer both are empty and
        // the loop does nothing.
        ASSERT_EQ(received.size(), c.arguments.size());
        for (std::size_t i = 0; i < received.size(); ++i) EXPECT_TRUE(received[i]->equal(c.arguments[i]));
    }
}

// Every row must fail without a packet leaving the client. A request sent and then abandoned would
// leave its reply in the stream for the next call to read as its own.
TEST_F(ServiceRemoteTest, ChecksBeforeSendingLeaveTheConnectionInStep) {
    const auto& service = connected();
    const auto stranger = UUId("3e1d0a9b-8c7f-4e6d-9a5b-4c3d2e1f0aff");
    // The rows also fix the order of the checks. An unknown pool is reported even with wrong
    // arguments, a wrong argument count even with null documents, and null documents only once
    // pool, function and arguments are right. Arguments must have the declared type themselves: an
    // any holding an int64 is refused, though arguments travel inside an any.
    const struct {
        std::function<void()> call;
        std::string expected;
    } cases[] = {
        {[&] { service->callFunction(stranger, "add", {}); },
         ServiceClient + "|ServiceErrors|3|the pool with uuid " + stranger.representation() + " is not registered."},
        {[&] { service->callFunction(Peer::StockPool, "count", {}); },
         ServiceClient + "|ServiceErrors|3|the pool with uuid " + Peer::StockPool.representation() +
             " is not registered."},
        {[&] { service->callFunction(Peer::ArithPool, "Add", {}); },
         "Zorun.ServiceRemoteFunctionPool|FunctionErrors|1|unregistered function Add."},
        {[&] { service->callFunction(Peer::ArithPool, "add", {int64(1), int64(2), int64(3)}); },
         "Zorun.FunctionPrototype|FunctionErrors|10|call of add, expects 2 argument(s), got 3."},
        {[&] { service->callFunction(Peer::ArithPool, "add", {int64(1), text("2")}); },
         "Zorun.FunctionPrototype|TypeErrors|110|expected int64, got string [checkArguments.add.b]."},
        {[&] { service->callFunction(Peer::ArithPool, "add", {int64(1), ValueAny::make(int64(2))}); },
         "Zorun.FunctionPrototype|TypeErrors|110|expected int64, got any [checkArguments.add.b]."},
        {[&] { service->callAttachmentFunction(nullptr, Peer::ArithPool, "add", {}); },
         ServiceClient + "|ServiceErrors|3|the pool with uuid " + Peer::ArithPool.representation() +
             " is not registered."},
        {[&] { service->callAttachmentFunction(nullptr, Peer::StockPool, "count", {item(FirstItem)}); },
         "Zorun.FunctionPrototype|FunctionErrors|10|call of count, expects 2 argument(s), got 1."},
        {[&] { service->callAttachmentFunction(nullptr, Peer::StockPool, "items", {}); },
         ServiceClient + "|ContainerErrors|0|Unexpected null value [call]."},
        {[&] { ServiceRemote::connect("127.0.0.1", port, nullptr); },
         "Zorun.ServiceRemote|ContainerErrors|0|Unexpected null value [connect]."},
    };
    for (const auto& c : cases) EXPECT_EQ(failureSendingNothing(c.call), c.expected);
    // Proof that the connection is still in step: after all the refused calls, the next valid call
    // gets its own reply.
    EXPECT_EQ(service->callFunction(Peer::ArithPool, "answer", {})->representation(), "42");
}

TEST_F(ServiceRemoteTest, ProviderErrorsComeBackWithTheirText) {
    const auto& service = connected();
    // Caught by hand because failureOf's text leaves out the host and process names, which must
    // also survive the trip.
    try {
        service->callFunction(Peer::ArithPool, "fail", {text("out of stock")});
        // Without this line, a call that returned normally would skip the catch block and the test
        // would pass.
        ADD_FAILURE() << "no error";
    } catch (const Error& error) {
        // The peer runs in this process, so the same failure built here has the host and process
        // names the received error should carry.
        const Error sent = Peer::failure("out of stock");
        EXPECT_EQ(error.component(), "Zorun.ServiceRemotePeer");
        EXPECT_EQ(error.domain(), "PeerErrors");
        EXPECT_EQ(error.code(), 7);
        EXPECT_EQ(error.message(), "out of stock");
        EXPECT_EQ(error.hostname(), sent.hostname());
        EXPECT_EQ(error.processName(), sent.processName());
    }
}

// Uses the lower-level client directly, on one end of a socket pair, without the connect step that
// merges definitions and checks calls first.
TEST_F(ServiceRemoteTest, TheSideClientSendsAnyFunctionNameAndChecksItAfterTheReply) {
    auto [ours, theirs] = RPCTesting::socketPair();
    peer.serve(std::move(theirs));
    const auto client = ServiceRemoteRPCSideClient::make(std::move(ours), StreamTokenBinaryCodec::instance());
    // The client has no definitions until describe() has fetched them, so describe() must come
    // before anything that needs the service's types.
    EXPECT_EQ(client->definitions(), nullptr);
    client->describe(callerDefinitions);
    // The peer can now run "extra", but its description does not list it. The call therefore works
    // on the wire and only the client's lookup can fail.
    peer.implement("extra", [](ServiceRemotePeerCallbacks&, const Peer::Arguments&) {
        return RPCPacketReturnValue::make(ServiceRemotePeerCallbacks::valueBlob(int64(1)));
    });
    EXPECT_EQ(failureOf([&] { client->call(Peer::ArithPool, "extra", {}); }),
              "Zorun.ServiceRemoteFunctionPool|FunctionErrors|1|unregistered function extra.");
    // CallFunction was received, so the lookup error was raised after sending. That is the
    // opposite of ServiceRemote, which refuses an unlisted function before sending.
    EXPECT_EQ(peer.received(), (std::vector<std::string>{"CallService", "CallFunction"}));
    // The service's definitions were not merged into the caller's: only the factories do.
    EXPECT_EQ(callerDefinitions->queryConcept(peer.item()->runtimeId()), nullptr);
}

TEST_F(ServiceRemoteTest, MalformedRepliesAreClearErrors) {
    const auto& service = connected();
    // The peer answers with a well-formed packet of the wrong kind. The error names both packets
    // that may end a call and the one that came.
    EXPECT_EQ(failureOf([&] { service->callFunction(Peer::FaultsPool, "wrongReply", {}); }),
              ServiceClient +
                  "|RPCErrors|10|Expected return packet RPCPacketReturnValue|RPCPacketThrowError, got packet ReturnBool.");
    const auto garbage = failureOf([&] { service->callFunction(Peer::FaultsPool, "garbage", {}); });
    EXPECT_NE(garbage, "no error");
    EXPECT_EQ(garbage.find("Zorun.ServiceRemote"), std::string::npos) << garbage;  // the value reader's own error
    // A result of another type than the prototype's is the result check's error.
    peer.implement("answer", [](ServiceRemotePeerCallbacks&, const Peer::Arguments&) {
        return RPCPacketReturnValue::make(ServiceRemotePeerCallbacks::valueBlob(ValueString::make("x")));
    });
    // The prototype of answer promises an int64, and the handler above now returns a string.
    EXPECT_NE(failureOf([&] { service->callFunction(Peer::ArithPool, "answer", {}); }), "no error");
    // Both connections stay in step.
    EXPECT_EQ(service->callFunction(Peer::ArithPool, "add", {int64(1), int64(1)})->representation(), "2");

    // A reply of a packet id that the service protocol does not know.
    const UUId strangeId("3e1d0a9b-8c7f-4e6d-9a5b-4c3d2e1f0abc");
    // Builds a valid ReturnVoid envelope and overwrites its packet id, which starts one byte in.
    // The frame is sent by hand, and the handler returns a null packet instead of a reply of its
    // own.
    peer.implement("answer", [&](ServiceRemotePeerCallbacks& c, const Peer::Arguments&) {
        Blob body = ServiceRemotePeerCallbacks::envelope(*RPCPacketReturnVoid::make());
        const auto bytes = strangeId.bytes();
        std::copy(bytes.begin(), bytes.end(), body.begin() + 1);
        c.sendFrame(body);
        return std::shared_ptr<RPCPacket>();
    });
    // An id missing from the protocol fails while the packet is decoded, before the client can
    // compare it with the kinds of reply it expects.
    EXPECT_EQ(failureOf([&] { service->callFunction(Peer::ArithPool, "answer", {}); }),
              ServiceClient + "|RPCErrors|1|Unknown RPC packet ID " + strangeId.representation() + " [decode].");
}

TEST_F(ServiceRemoteTest, TruncatedRepliesAreClearErrors) {
    const auto& service = connected();
    peer.implement("answer", [&](ServiceRemotePeerCallbacks& c, const Peer::Arguments&) {
        Blob body = ServiceRemotePeerCallbacks::envelope(*RPCPacketReturnValue::make(Blob{1, 2, 3, 4}));
        // Cuts the last two bytes off the encoded packet before it goes to sendFrame, so the reply
        // arrives but its content ends early.
        body.resize(body.size() - 2);
        c.sendFrame(body);
        return std::shared_ptr<RPCPacket>();
    });
    const auto failure = failureOf([&] { service->callFunction(Peer::ArithPool, "answer", {}); });
    EXPECT_NE(failure, "no error");
    // Only the shape of an error text is required here, a domain ending in "Errors" and a bar,
    // because the exact reader error is not part of what this test fixes.
    EXPECT_NE(failure.find("Errors|"), std::string::npos) << failure;
}

TEST_F(ServiceRemoteTest, APeerClosingMidCallEndsTheCallWithAnError) {
    const auto& service = connected();
    // Times both failing calls together. A client that waited for a reply that can no longer come
    // would break the five-second bound below.
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(failureOf([&] { service->callFunction(Peer::FaultsPool, "hangUp", {}); }),
              ServiceClient + "|RPCErrors|12|the peer closed the connection before the reply came [call].");
    // Losing the peer does not mark the client as closed. isClosed() turns true only after the
    // close() further down, so it cannot be used to ask whether the peer is still there.
    EXPECT_FALSE(service->isClosed());
    // The text is left open, since a call on a connection the peer has dropped may fail while
    // sending or while reading.
    EXPECT_NE(failureOf([&] { service->callFunction(Peer::ArithPool, "answer", {}); }), "no error");
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    service->close();
    EXPECT_TRUE(service->isClosed());
}

// Here the peer goes away while the client is serving callbacks rather than waiting for a plain
// reply. The caller must see the same error as in the simple case.
TEST_F(ServiceRemoteTest, APeerClosingDuringCallbacksEndsTheCallWithAnError) {
    const auto documents = CommitMutableState::make(CommitState::make(callerDefinitions));
    const auto& service = connected();
    EXPECT_EQ(failureOf([&] { service->callAttachmentFunction(documents, Peer::StockPool, "vanish", {item(FirstItem)}); }),
              ServiceClient + "|RPCErrors|12|the peer closed the connection before the reply came [call].");
}

TEST_F(ServiceRemoteTest, ADescriptionRefusedClosesTheConnection) {
    // Must be set before connected(), because the description is asked for during connect.
    peer.replyToService([] { return RPCPacketThrowError::make(Peer::failure("no service today")); });
    // The refusal is reported as an unexpected packet, by the id of ThrowError. The provider's own
    // text, "no service today", does not reach the caller.
    EXPECT_EQ(failureOf([&] { connected(); }),
              ServiceClient + "|RPCErrors|11|Expected return packet ReturnService, got packetId "
                              "{896e5f57-3c80-4778-b57b-d7e5b1347644}.");
    // The peer notices the closed socket on its own side a little later, hence the bounded wait.
    // Reaching zero shows that the failed connect did not leave its connection open.
    EXPECT_TRUE(serviceEventually([&] { return peer.openConnections() == 0; }));
}

TEST_F(ServiceRemoteTest, ADescriptionNamingTypesItLacksClosesTheConnection) {
    // The pools name key<Item>, but the definitions sent do not hold Item.
    peer.replyToService([&] {
        // Takes the pools from the real description and pairs them with empty definitions, so the
        // types in their prototypes cannot be resolved.
        const auto full = peer.description();
        return RPCPacketReturnService::make(Definitions::make(), std::move(full->functionPools),
                                            std::move(full->attachmentFunctionPools));
    });
    const auto failure = failureOf([&] { connected(); });
    EXPECT_NE(failure.find("|TypeErrors|85|unregistered"), std::string::npos) << failure;
    EXPECT_TRUE(serviceEventually([&] { return peer.openConnections() == 0; }));
    // The failed connect leaves the caller's registry without Item.
    EXPECT_EQ(callerDefinitions->queryConcept(peer.item()->runtimeId()), nullptr);
}

TEST_F(ServiceRemoteTest, TheCallersOwnCopiesOfServiceTypesStay) {
    // Created before connecting, so the merge meets a concept the registry already holds.
    const auto mine = callerDefinitions->createConcept(Peer::Stock, "Item", "Mine.");
    // The test means something only if both concepts share one runtime id; otherwise the merge
    // would have no conflict to settle.
    ASSERT_EQ(mine->runtimeId(), peer.item()->runtimeId());
    connected();
    // Pointer comparison: the caller's own concept is neither replaced nor rebuilt. The next line
    // shows that the service's other types are still added around it.
    EXPECT_EQ(callerDefinitions->queryConcept(mine->runtimeId()), mine);
    EXPECT_NE(callerDefinitions->queryAttachment(peer.tags()->runtimeId()), nullptr);
}

TEST_F(ServiceRemoteTest, DuplicatePoolsAreKeptAndTheFirstIsFound) {
    // The list becomes arith, faults, a second arith with the same uuid and name, and a copy of
    // faults renamed arith under a new uuid. Looking up arith by uuid or by name finds index 0,
    // and only the new uuid reaches index 3.
    peer.replyToService([&] {
        auto description = peer.description();
        // A copy on purpose: with a reference, the changes would alter the original pool instead
        // of the duplicate.
        auto again = description->functionPools[0];
        again.documentation = "second";
        description->functionPools.push_back(again);
        auto renamed = description->functionPools[1];
        renamed.uuid = UUId("3e1d0a9b-8c7f-4e6d-9a5b-4c3d2e1f0a77");
        renamed.name = "arith";
        description->functionPools.push_back(renamed);
        return description;
    });
    const auto& service = connected();
    // Connect neither rejects nor drops the duplicates; all four pools stay in the order sent.
    ASSERT_EQ(service->functionPools().size(), 4u);
    EXPECT_EQ(service->functionPoolById(Peer::ArithPool)->documentation(), "Arithmetic and greetings.");
    EXPECT_EQ(service->functionPoolByName("arith"), service->functionPools()[0]);
    EXPECT_EQ(service->functionPoolById(UUId("3e1d0a9b-8c7f-4e6d-9a5b-4c3d2e1f0a77")), service->functionPools()[3]);
}

TEST_F(ServiceRemoteTest, AttachmentFunctionsReadAndChangeTheCallersDocuments) {
    const auto& service = connected();
    // Built on callerDefinitions after connecting, when that registry already holds the service's
    // attachments and concepts.
    const auto documents = CommitMutableState::make(CommitState::make(callerDefinitions));
    const auto call = [&](const std::string& function, const ServiceRemote::Arguments& arguments) {
        return service->callAttachmentFunction(documents, Peer::StockPool, function, arguments)->representation();
    };
    EXPECT_EQ(call("items", {}), "0");
    EXPECT_EQ(call("count", {item(FirstItem), text("bolts")}), "0");
    // From here the counts build up across calls. Bolts of the first item are set to 5, then
    // raised by 2 to 7; nuts join the same map with 1; the second item gets a map of its own with
    // 3. The later count of 7 and the two items depend on this order.
    EXPECT_EQ(call("restock", {item(FirstItem), text("bolts"), int64(5)}), "5");   // set
    EXPECT_EQ(call("restock", {item(FirstItem), text("bolts"), int64(2)}), "7");   // updateInMap
    EXPECT_EQ(call("restock", {item(FirstItem), text("nuts"), int64(1)}), "1");    // unionInMap
    EXPECT_EQ(call("restock", {item(SecondItem), text("nuts"), int64(3)}), "3");
    EXPECT_EQ(call("count", {item(FirstItem), text("bolts")}), "7");
    EXPECT_EQ(call("items", {}), "2");
    // The result tells whether the tag was new: red and blue give true, and red a second time
    // gives false.
    EXPECT_EQ(call("tag", {item(FirstItem), text("red")}), "true");
    EXPECT_EQ(call("tag", {item(FirstItem), text("blue")}), "true");
    EXPECT_EQ(call("tag", {item(FirstItem), text("red")}), "false");

    // The documents are the caller's own, changed by the callbacks.
    const auto counts = documents->get(peer.counts(), item(FirstItem));
    ASSERT_FALSE(counts->isNil());
    // Bolts and nuts of the first item. The second item's nuts belong to another key and are not
    // counted here.
    EXPECT_EQ(ValueMap::cast(counts->unwrap())->size(), 2u);
    EXPECT_EQ(ValueMap::cast(counts->unwrap())->at(text("bolts"))->representation(), "7");
    // The tags attachment needs a key of its own, made from the same instance; item() would give
    // one for counts.
    const auto tags = documents->get(peer.tags(), peer.itemKey(peer.tags(), FirstItem));
    EXPECT_EQ(ValueSet::cast(tags->unwrap())->size(), 2u);

    // A getting function is refused a change, and the documents stay as they were.
    EXPECT_EQ(call("sneak", {item(FirstItem)}),
              "'the attachment getting function sneak may not change documents (CallAttachmentMutatingSet).'");
    // The refusal went back to the provider as the answer to its callback, and sneak returned that
    // text as an ordinary result, so the outer call did not throw. That nothing was written has to
    // be checked separately, here.
    EXPECT_FALSE(documents->has(peer.notes(), peer.itemKey(peer.notes(), FirstItem)));
}

// The caller's side of every callback, recorded: the operation, then what it received.
class RecordingDocuments final : public AttachmentMutating {
public:
    explicit RecordingDocuments(DefinitionsConst definitions) : definitions_(std::move(definitions)) {}

    // Mutable because keys, has and get are const in the interface but must still be recorded.
    mutable std::vector<std::string> log;

    DefinitionsConst definitions() const override { return definitions_; }
    // Records the call and answers with an empty set of the attachment's own key type, so the
    // provider gets a well-typed value.
    std::shared_ptr<ValueSet> keys(const std::shared_ptr<Attachment>& attachment) const override {
        note("keys " + attachment->typeName().name());
        return ValueSet::make(attachment->keysType());
    }
    bool has(const std::shared_ptr<Attachment>& a, const std::shared_ptr<ValueKey>& k) const override {
        note("has " + a->typeName().name() + " " + k->representation());
        return false;
    }
    // Answers as if no document were stored: an optional of the right type with nothing in it.
    std::shared_ptr<ValueOptional> get(const std::shared_ptr<Attachment>& a,
                                       const std::shared_ptr<ValueKey>& k) const override {
        note("get " + a->typeName().name() + " " + k->representation());
        return ValueOptional::make(a->optionalDocumentType());
    }
    // Records the attachment and value but not the key. Key decoding shows in the entries of has
    // and get instead.
    void set(const std::shared_ptr<Attachment>& a, const std::shared_ptr<ValueKey>&,
             const std::shared_ptr<Value>& v) override {
        note("set " + a->typeName().name() + " " + v->representation());
    }
    // Writes the flag as a word, so the log can tell the two diff callbacks of the test apart.
    void diff(const std::shared_ptr<Attachment>&, const std::shared_ptr<ValueKey>&, const std::shared_ptr<Value>& v,
              bool recursive) override {
        note("diff " + v->representation() + (recursive ? " recursive" : " flat"));
    }
    // From here on entries leave out attachment, key and path, so the log proves which operation
    // ran and with what value, not where it was applied.
    void update(const std::shared_ptr<Attachment>&, const std::shared_ptr<ValueKey>&, const std::shared_ptr<Path>&,
                const std::shared_ptr<Value>& v) override {
        note("update " + v->representation());
    }
    void unionInSet(const std::shared_ptr<Attachment>&, const std::shared_ptr<ValueKey>&, const std::shared_ptr<Path>&,
                    const std::shared_ptr<Value>& v) override {
        note("unionInSet " + v->representation());
    }
    void subtractInSet(const std::shared_ptr<Attachment>&, const std::shared_ptr<ValueKey>&,
                       const std::shared_ptr<Path>&, const std::shared_ptr<Value>& v) override {
        note("subtractInSet " + v->representation());
    }
    void unionInMap(const std::shared_ptr<Attachment>&, const std::shared_ptr<ValueKey>&, const std::shared_ptr<Path>&,
                    const std::shared_ptr<Value>& v) override {
        note("unionInMap " + v->representation());
    }
    void subtractInMap(const std::shared_ptr<Attachment>&, const std::shared_ptr<ValueKey>&,
                       const std::shared_ptr<Path>&, const std::shared_ptr<Value>& v) override {
        note("subtractInMap " + v->representation());
    }
    void updateInMap(const std::shared_ptr<Attachment>&, const std::shared_ptr<ValueKey>&, const std::shared_ptr<Path>&,
                     const std::shared_ptr<Value>& v) override {
        note("updateInMap " + v->representation());
    }
    // Both ids are written in parameter order, so a mix-up of before and created would show in the
    // log.
    void insertInXArray(const std::shared_ptr<Attachment>&, const std::shared_ptr<ValueKey>&,
                        const std::shared_ptr<Path>&, const UUId& before, const UUId& created,
                        const std::shared_ptr<Value>& v) override {
        note("insertInXArray " + before.representation() + " " + created.representation() + " " + v->representation());
    }
    void updateInXArray(const std::shared_ptr<Attachment>&, const std::shared_ptr<ValueKey>&,
                        const std::shared_ptr<Path>&, const UUId& position, const std::shared_ptr<Value>& v) override {
        note("updateInXArray " + position.representation() + " " + v->representation());
    }
    // Records first and throws after, so the log proves the call arrived. A standard exception
    // rather than an Error is thrown, to show how a foreign exception is answered.
    void removeInXArray(const std::shared_ptr<Attachment>&, const std::shared_ptr<ValueKey>&,
                        const std::shared_ptr<Path>&, const UUId& position) override {
        note("removeInXArray " + position.representation());
        throw std::runtime_error("no such position");
    }

private:
    void note(const std::string& entry) const { log.push_back(entry); }

    DefinitionsConst definitions_;
};

// The provider sends one callback after another from inside a single function call. The test then
// compares both ends: what the caller's documents recorded and what answers the provider got back.
TEST_F(ServiceRemoteTest, EveryCallbackReachesItsOperationOrIsAnsweredWithItsError) {
    const auto& service = connected();
    const auto documents = std::make_shared<RecordingDocuments>(callerDefinitions);
    const UUId before("3e1d0a9b-8c7f-4e6d-9a5b-4c3d2e1f0b01");
    const UUId created("3e1d0a9b-8c7f-4e6d-9a5b-4c3d2e1f0b02");
    std::vector<std::string> answers;
    // Restock is replaced because it is a mutating function; from a getting one, the changing
    // callbacks would be refused. The handler ignores its arguments.
    peer.implement("restock", [&](ServiceRemotePeerCallbacks& c, const Peer::Arguments&) {
        using C = ServiceRemotePeerCallbacks;
        const auto& tags = peer.tags();
        const auto key = C::record(peer.itemKey(tags, FirstItem));
        // The casts hold because tags documents are sets and counts documents are maps. These two
        // values then serve as the right and the wrong payloads below.
        const auto set = ValueSet::make(std::static_pointer_cast<TypeSet>(tags->documentType()));
        set->add(text("red"));
        const auto map = ValueMap::make(std::static_pointer_cast<TypeMap>(peer.counts()->documentType()));
        map->set(text("bolts"), int64(1));
        // An empty path, encoded once. The packets that need a path each take their own copy of
        // the bytes.
        const auto root = Path::make()->encode(C::codec());
        const auto id = tags->runtimeId();
        // The order is the key to the checks below, which go by index: 0 to 2 read, 3 to 13
        // change, 14 is the removal that throws, 15 to 19 are the faults and 20 is a last read. A
        // new entry shifts every index after it and may need a line in the expected log. Note that
        // subtractInMap takes a set, unlike the other map operations.
        const std::shared_ptr<RPCPacket> callbacks[] = {
            RPCPacketCallAttachmentGettingKeys::make(id),
            RPCPacketCallAttachmentGettingHas::make(id, key),
            RPCPacketCallAttachmentGettingGet::make(id, key),
            RPCPacketCallAttachmentMutatingSet::make(id, key, C::typeBlob(set), C::valueBlob(set)),
            RPCPacketCallAttachmentMutatingDiff::make(id, key, C::typeBlob(set), C::valueBlob(set), true),
            RPCPacketCallAttachmentMutatingDiff::make(id, key, C::typeBlob(set), C::valueBlob(set), false),
            RPCPacketAttachmentMutatingUpdate::make(id, key, Blob(root), C::typeBlob(set), C::valueBlob(set)),
            RPCPacketCallAttachmentMutatingUnionInSet::make(id, key, Blob(root), C::typeBlob(set), C::valueBlob(set)),
            RPCPacketCallAttachmentMutatingSubtractInSet::make(id, key, Blob(root), C::typeBlob(set), C::valueBlob(set)),
            RPCPacketCallAttachmentMutatingUnionInMap::make(id, key, Blob(root), C::typeBlob(map), C::valueBlob(map)),
            RPCPacketCallAttachmentMutatingSubtractInMap::make(id, key, Blob(root), C::typeBlob(set), C::valueBlob(set)),
            RPCPacketCallAttachmentMutatingUpdateInMap::make(id, key, Blob(root), C::typeBlob(map), C::valueBlob(map)),
            RPCPacketCallAttachmentMutatingInsertInXArray::make(id, key, Blob(root), before, created,
                                                                C::typeBlob(set), C::valueBlob(set)),
            RPCPacketCallAttachmentMutatingUpdateInXArray::make(id, key, Blob(root), created, C::typeBlob(set),
                                                                C::valueBlob(set)),
            RPCPacketCallAttachmentMutatingRemoveInXArray::make(id, key, Blob(root), created),
            // Faults: a set operation given a map, a map operation given a set, an
            // unknown attachment, an unknown concept, a path that does not decode.
            RPCPacketCallAttachmentMutatingUnionInSet::make(id, key, Blob(root), C::typeBlob(map), C::valueBlob(map)),
            RPCPacketCallAttachmentMutatingUpdateInMap::make(id, key, Blob(root), C::typeBlob(set), C::valueBlob(set)),
            RPCPacketCallAttachmentGettingKeys::make(before),
            RPCPacketCallAttachmentGettingHas::make(id, RPCPacketKey{FirstItem, before}),
            RPCPacketAttachmentMutatingUpdate::make(id, key, Blob{0xff}, C::typeBlob(set), C::valueBlob(set)),
            RPCPacketCallAttachmentGettingKeys::make(id),
        };
        for (const auto& callback : callbacks) {
            // Waits for the answer before the next callback goes out, so answers line up one to
            // one with the packets sent.
            const auto answer = c.send(*callback);
            // Errors are flattened to component, code and message. The domain is left out, unlike
            // in failureOf's text, so the two formats cannot be compared directly.
            answers.push_back(answer->packetId == RPCPacketThrowError::ID
                                  ? static_cast<const RPCPacketThrowError&>(*answer).error.component() + "|" +
                                        std::to_string(static_cast<const RPCPacketThrowError&>(*answer).error.code()) +
                                        "|" + static_cast<const RPCPacketThrowError&>(*answer).error.message()
                                  : answer->description());
        }
        return RPCPacketReturnValue::make(C::valueBlob(int64(9)));
    });
    // The call still ends with the handler's 9, although six of its callbacks were answered with
    // errors: a failed callback does not end the call.
    EXPECT_EQ(service->callAttachmentFunction(documents, Peer::StockPool, "restock",
                                              {item(FirstItem), text("bolts"), int64(1)})
                  ->representation(),
              "9");
    const std::string keyText = peer.itemKey(peer.tags(), FirstItem)->representation();
    const std::string setText = "{'red'}";
    const std::string mapText = "{'bolts': 1}";
    // Sixteen entries for 21 callbacks. The five faults are missing because they failed before
    // reaching the documents, while the removal is present because it was recorded before it
    // threw.
    EXPECT_EQ(documents->log, (std::vector<std::string>{
                                  "keys tags",
                                  "has tags " + keyText,
                                  "get tags " + keyText,
                                  "set tags " + setText,
                                  "diff " + setText + " recursive",
                                  "diff " + setText + " flat",
                                  "update " + setText,
                                  "unionInSet " + setText,
                                  "subtractInSet " + setText,
                                  "unionInMap " + mapText,
                                  "subtractInMap " + setText,
                                  "updateInMap " + mapText,
                                  "insertInXArray " + before.representation() + " " + created.representation() + " " +
                                      setText,
                                  "updateInXArray " + created.representation() + " " + setText,
                                  "removeInXArray " + created.representation(),
                                  "keys tags",
                              }));
    // Stops the test here if the count is off, since the lines below index up to 20.
    ASSERT_EQ(answers.size(), 21u);
    EXPECT_EQ(answers[0].rfind("ReturnValue(", 0), 0u) << answers[0];
    EXPECT_EQ(answers[1], "ReturnBool(false)");
    EXPECT_EQ(answers[2].rfind("ReturnValue(", 0), 0u) << answers[2];
    for (std::size_t i = 3; i < 14; ++i) EXPECT_EQ(answers[i], "ReturnVoid") << i;
    // The plain exception from removeInXArray becomes an error under the serving side's component
    // with code 0, keeping its text.
    EXPECT_EQ(answers[14], "Zorun.RPCSideServerCall|0|no such position");
    // Cuts the text after the code. "Zorun.ValueSet" is 14 characters long, so its bar is at index
    // 14; searching from 16 skips that one and finds the bar after 110.
    EXPECT_EQ(answers[15].substr(0, answers[15].find('|', 16)), "Zorun.ValueSet|110") << answers[15];
    EXPECT_EQ(answers[16].substr(0, answers[16].find('|', 16)), "Zorun.ValueMap|110") << answers[16];
    // The id sent names no attachment. The bracketed ending checked next shows that the attachment
    // lookup failed, where the following answer stops at the concept.
    EXPECT_NE(answers[17].find("|85|unregistered"), std::string::npos) << answers[17];
    EXPECT_NE(answers[17].find("[checkAttachment]."), std::string::npos) << answers[17];
    EXPECT_NE(answers[18].find("[checkConcept]."), std::string::npos) << answers[18];
    // Only the presence of a bar is required: a success would read "ReturnVoid", which has none,
    // so a bar means the bad path was answered with an error.
    EXPECT_NE(answers[19].find('|'), std::string::npos) << answers[19];
    // The last read succeeds, so the run of errors did not put the callback exchange out of step.
    EXPECT_EQ(answers[20].rfind("ReturnValue(", 0), 0u) << answers[20];
}

TEST_F(ServiceRemoteTest, AnAttachmentCallEndsAtTheProvidersErrorOrAnUnexpectedPacket) {
    const auto& service = connected();
    const auto documents = std::make_shared<RecordingDocuments>(callerDefinitions);
    // The return type is written out because a lambda that only throws would otherwise be deduced
    // to return void.
    peer.implement("count", [](ServiceRemotePeerCallbacks&, const Peer::Arguments&) -> std::shared_ptr<RPCPacket> {
        throw Peer::failure("counting failed");
    });
    EXPECT_EQ(failureOf([&] {
                  service->callAttachmentFunction(documents, Peer::StockPool, "count", {item(FirstItem), text("a")});
              }),
              "Zorun.ServiceRemotePeer|PeerErrors|7|counting failed");
    peer.implement("count", [](ServiceRemotePeerCallbacks&, const Peer::Arguments&) {
        // ReturnVoid is a proper answer to a changing callback, but it cannot end the call: only a
        // value or an error can.
        return std::static_pointer_cast<RPCPacket>(RPCPacketReturnVoid::make());
    });
    EXPECT_EQ(failureOf([&] {
                  service->callAttachmentFunction(documents, Peer::StockPool, "count", {item(FirstItem), text("a")});
              }),
              ServiceClient +
                  "|RPCErrors|10|Expected return packet RPCPacketReturnValue|RPCPacketThrowError, got packet ReturnVoid.");
    // An answer at once: no callback served.
    peer.implement("count", [](ServiceRemotePeerCallbacks&, const Peer::Arguments&) {
        return RPCPacketReturnValue::make(ServiceRemotePeerCallbacks::valueBlob(int64(3)));
    });
    EXPECT_EQ(service->callAttachmentFunction(documents, Peer::StockPool, "count", {item(FirstItem), text("a")})
                  ->representation(),
              "3");
    // None of the three calls touched the documents, so serving callbacks is not a required step
    // of an attachment call.
    EXPECT_TRUE(documents->log.empty());
}

TEST(ServiceRemoteLocal, ConnectsOverALocalSocketAndUnblocksSigPipe) {
    // Declared before the peer, so the folder that holds the socket file is removed only after the
    // peer is destroyed.
    Testing::TemporaryFolder folder;
    ServiceRemotePeer peer;
    const auto path = peer.startLocal((folder / "service.socket").string());
    const auto definitions = Definitions::make();
    // Starts as a text of its own, so a thread body that never finished cannot be taken for "no
    // error".
    std::string failure = "not run";
    // The signal mask belongs to a thread, so blocking SIGPIPE in one of its own leaves the test
    // runner's mask alone.
    std::thread caller([&] {
        // Catching has to happen inside the thread: an exception that left it would end the whole
        // process.
        failure = failureOf([&] {
            sigset_t blocked;
            sigemptyset(&blocked);
            sigaddset(&blocked, SIGPIPE);
            pthread_sigmask(SIG_BLOCK, &blocked, nullptr);
            // Called with SIGPIPE blocked; the check below expects connectLocal to have unblocked
            // it in the calling thread.
            const auto service = ServiceRemote::connectLocal(path, definitions);
            sigset_t now;
            // With a null new set this only reads the current mask; the first argument is then
            // ignored.
            pthread_sigmask(SIG_BLOCK, nullptr, &now);
            EXPECT_FALSE(sigismember(&now, SIGPIPE));
            // The client's end of a local socket is not bound to a path, so it has no name to
            // show.
            EXPECT_EQ(service->sockName(), "");
            EXPECT_EQ(service->peerName(), std::to_string(std::stoi(service->peerName())));  // a descriptor number
            EXPECT_EQ(service->callFunction(Peer::ArithPool, "greet", {ValueString::make("local")})->representation(),
                      "'hello, local'");
        });
    });
    // Joining before failure is read keeps the two threads from using the string at once.
    caller.join();
    EXPECT_EQ(failure, "no error");
    peer.stop();
}

TEST_F(ServiceRemoteTest, ConvertsToZLMDefinitionsWithoutAsking) {
    const auto& service = connected();
    // Closed before converting, to prove that the conversion works from what the client already
    // holds and needs no live connection.
    service->close();
    const auto zlm = DefinitionsToZLMDefinitionsConverter::fromServiceRemote(service);
    ASSERT_EQ(zlm->concepts.size(), 1u);
    EXPECT_EQ(zlm->concepts[0]->runtime_id, peer.item()->runtimeId());
    EXPECT_EQ(zlm->attachments.size(), 3u);
    ASSERT_EQ(zlm->functionPools.size(), 2u);
    EXPECT_EQ(zlm->functionPools[0]->uuid, Peer::ArithPool);
    EXPECT_EQ(zlm->functionPools[1]->name, "faults");
    // Makes sure index 4 exists for the next line, which also shows that functions keep their
    // order and documentation through the conversion.
    ASSERT_EQ(zlm->functionPools[0]->functions.size(), 5u);
    EXPECT_EQ(zlm->functionPools[0]->functions[4]->documentation, "The key's instance.");
    ASSERT_EQ(zlm->attachmentFunctionPools.size(), 1u);
    std::vector<bool> flags;
    for (const auto& function : zlm->attachmentFunctionPools[0]->functions) flags.push_back(function->isMutable);
    // The three getting functions come first, then the three mutating ones, in the order the
    // service listed them.
    EXPECT_EQ(flags, (std::vector<bool>{false, false, false, true, true, true}));
    // Still only the exchange made by connecting, so the conversion sent nothing to the peer.
    EXPECT_EQ(peer.received(), std::vector<std::string>{"CallService"});
}

}  // namespace
}  // namespace Zorun
