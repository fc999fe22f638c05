// The remote database client and its factories, against a small database server that
// runs in the test process.

#include "DatabaseRemotePeer.h"
#include "RPCTestSupport.h"
#include "database/DatabaseTestSupport.h"
#include "database/DocumentTypesSupport.h"
#include "registry/RegistryTestSupport.h"

#include "core/database/Zorun_Database.h"
#include "core/registry/Zorun_Attachment.h"
#include "core/rpc/Zorun_DatabaseRemote.h"
#include "core/rpc/Zorun_DatabaseRemoteRPCSideClient.h"
#include "core/storage/Zorun_SQLiteTableAttachment.h"
#include "core/streams/Zorun_StreamBinaryCodec.h"
#include "core/types/Zorun_TypePrimitives.h"
#include "core/values/Zorun_ValueDigestId.h"
#include "core/values/Zorun_ValueEncoder.h"
#include "core/values/Zorun_ValueKey.h"
#include "core/values/Zorun_ValueNumbers.h"
#include "core/values/Zorun_ValueOptional.h"
#include "core/values/Zorun_ValueSet.h"
#include "core/values/Zorun_ValueString.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>

namespace Zorun {
namespace {

using RPCTesting::DatabaseRemotePeer;
using RPCTesting::failureOf;
using Testing::Blog;
using Testing::DocumentTypes;
using Testing::SomeInstance;

// Component of the errors the client raises itself. failureOf yields component, domain, code and
// message joined by bars, so this prefix tells a client-side refusal from an error the server
// sent, which starts with another component such as Zorun.DatabaseRemotePeer.
const std::string RemoteClient = "Zorun.DatabaseRemoteRPCSideClient";
// Instance of a second document in the same attachment, beside the one that postKey() names by
// default, SomeInstance.
const UUId SecondInstance("0b1c2d3e-4f50-4617-8829-3a4b5c6d7e8f");
// Blob ids are derived from the layout together with the content, so an expected id has to be
// computed with the same layout that was given to the client.
const BlobLayout RemoteBytes{BlobLayout::UChar, 1};

// A client over a socket pair whose other end the peer serves; "alpha" knows the
// document types, "beta" nothing.
class DatabaseRemoteTest : public ::testing::Test {
protected:
    // The definitions go into "alpha" before a client exists, because the client copies them when
    // it selects a database and does not follow later changes. No database is selected here: a
    // test that needs one calls setDatabase itself, which lets the first test look at an
    // unselected client.
    DatabaseRemoteTest() {
        peer.database("alpha")->extendDefinitions(types.definitions);
        auto [ours, theirs] = RPCTesting::socketPair();
        peer.serve(std::move(theirs));
        client = DatabaseRemoteRPCSideClient::make(std::move(ours));
    }
    ~DatabaseRemoteTest() override {
        // The reset must drop the last reference for the socket to close here, so a test should
        // not let a copy of the client outlive its body.
        client.reset();  // closes our end, which ends the peer's loop
        peer.stop();
    }

    // The requests the peer received after the first skipped ones.
    std::vector<std::string> receivedAfter(std::size_t skipped) {
        // One copy of the log supplies both iterators, since two separate calls could return
        // different vectors.
        const auto all = peer.received();
        // The clamp keeps the start inside the vector: skipping 3 of 5 requests gives the last 2,
        // skipping 7 of 5 gives an empty list. It also covers a caller whose subtraction wrapped
        // below zero, which then sees a failed comparison and not an invalid iterator.
        return std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(std::min(skipped, all.size())),
                                        all.end());
    }
    // The error the call throws, and whether it sent nothing.
    std::string failureSendingNothing(const std::function<void()>& call) {
        // The log length is compared around the call, and the error text is printed if a request
        // did go out. The text is returned unchecked, so the caller still has to compare it.
        const auto before = peer.received().size();
        const auto failure = failureOf(call);
        EXPECT_EQ(peer.received().size(), before) << failure;
        return failure;
    }

    // Declared before the peer and the client, so it is destroyed after both. Canned answers that
    // read types through the fixture depend on that order.
    DocumentTypes types;
    // The order of the names matters to the tests that compare the whole list returned by
    // databases().
    DatabaseRemotePeer peer{{"alpha", "beta"}};
    std::shared_ptr<DatabaseRemoteRPCSideClient> client;
};

TEST_F(DatabaseRemoteTest, AFreshClientListsDatabasesButKnowsNoDefinitions) {
    EXPECT_EQ(failureSendingNothing([&] { client->definitions(); }),
              RemoteClient + "|DatabaseRemoteErrors|0|No current database [definitions].");
    EXPECT_EQ(failureSendingNothing([&] { client->definitionsHexDigest(); }),
              RemoteClient + "|DatabaseRemoteErrors|0|No current database [definitionsHexDigest].");
    // Listing keys is a server operation, yet it is refused locally while no database is current,
    // before a request is made.
    EXPECT_EQ(failureSendingNothing([&] { client->keys(types.notes); }),
              RemoteClient + "|DatabaseRemoteErrors|0|No current database [keys].");
    EXPECT_EQ(client->databases(), (std::vector<std::string>{"alpha", "beta"}));
    // The exact log shows that neither making the client nor the three refused calls sent
    // anything, and that listing databases does not select one.
    EXPECT_EQ(peer.received(), std::vector<std::string>{"CallDatabases"});
}

TEST_F(DatabaseRemoteTest, SelectionKeepsTheDefinitionsAndTheCodecUntilTheNextOne) {
    client->setDatabase("alpha");
    // A selection is three round trips in this order: the name, then the definitions, then the
    // codec name. The test of a selection failing part way relies on the same order.
    EXPECT_EQ(peer.received(), (std::vector<std::string>{"CallSetDatabase", "CallDefinitions", "CallCodecName"}));
    const auto kept = client->definitions();
    EXPECT_EQ(client->definitions(), kept);
    EXPECT_EQ(client->definitionsHexDigest(), types.definitions->hexdigest());
    // Still the three requests of the selection: definitions() and definitionsHexDigest() were
    // answered from the kept copy.
    EXPECT_EQ(peer.received().size(), 3u);

    // Extending the server's definitions leaves the kept copy alone.
    auto more = Definitions::make();
    more->createConcept(Blog, "Comment", "");
    // The result counts what the server added, here the one concept, while the checks below show
    // that the client still holds the object it fetched on selection.
    EXPECT_EQ(client->extendDefinitions(more).count(), 1u);
    EXPECT_EQ(client->definitions(), kept);
    EXPECT_EQ(client->definitionsHexDigest(), types.definitions->hexdigest());

    // A refused name changes nothing; another name replaces both.
    EXPECT_EQ(failureOf([&] { client->setDatabase("gamma"); }),
              "Zorun.DatabaseRemotePeer|PeerErrors|3|no database named gamma.");
    EXPECT_EQ(client->definitions(), kept);
    client->setDatabase("beta");
    EXPECT_NE(client->definitions(), kept);
    // "beta" was given no definitions, so its digest equals that of a freshly made, empty set.
    EXPECT_EQ(client->definitionsHexDigest(), Definitions::make()->hexdigest());
}

TEST_F(DatabaseRemoteTest, EveryOperationSendsItsRequestAndGivesTheServersResult) {
    client->setDatabase("alpha");
    // The server's own database object, reached without the connection. Expected values read from
    // it add nothing to the peer's log, so they do not disturb the request positions checked
    // below.
    const auto& local = peer.database("alpha");
    const Blob bytes = {9, 8, 7, 6};
    const BlobId stored = BlobId::fromContent(RemoteBytes, bytes);
    // The id of the bytes that are written later, not of three zeros. The blob is created under
    // this id, filled with 1, 2, 3 and then frozen.
    const BlobId zeroed = BlobId::fromContent(RemoteBytes, Blob{1, 2, 3});
    struct Case {
        std::string request;
        std::function<void()> check;
    };
    // The cases are one script and depend on their order. The first transaction creates both
    // blobs, and the reads after its commit use them: 4 bytes plus 3 bytes give the total size of
    // 7. The delete is rolled back, which is why the blob info that follows must still be found.
    // The last case commits the transaction opened just before it. Inserting or moving a case can
    // break the later ones.
    const std::vector<Case> cases = {
        {"CallPath", [&] { EXPECT_EQ(client->path(), local->path()); }},
        {"CallCodecName", [&] { EXPECT_EQ(client->codecName(), "StreamBinary"); }},
        {"CallUUId", [&] { EXPECT_EQ(client->uuid(), local->uuid()); }},
        {"CallDocumentation", [&] { EXPECT_EQ(client->documentation(), local->documentation()); }},
        {"CallDataVersion", [&] { EXPECT_EQ(client->dataVersion(), local->dataVersion()); }},
        {"CallBeginTransaction", [&] { client->beginTransaction(1); }},
        {"CallInTransaction", [&] { EXPECT_TRUE(client->inTransaction()); }},
        {"CallCreateBlob", [&] { EXPECT_EQ(client->createBlob(RemoteBytes, bytes), stored); }},
        {"CallCreateZeroBlob", [&] { EXPECT_TRUE(client->createZeroBlob(zeroed, RemoteBytes, 3)); }},
        {"CallWriteBlob", [&] { client->writeBlob(zeroed, Blob{1, 2, 3}.data(), 3, 0); }},
        {"CallFreezeBlob", [&] { EXPECT_TRUE(client->freezeBlob(zeroed)); }},
        {"CallCommit", [&] { client->commit(); }},
        {"CallBlobIds", [&] { EXPECT_EQ(client->blobIds(), (std::set<BlobId>{stored, zeroed})); }},
        {"CallBlobInfo", [&] { EXPECT_EQ(client->blobInfo(stored)->rowId(), local->blobInfo(stored)->rowId()); }},
        {"CallBlobInfos", [&] { EXPECT_EQ(client->blobInfos({stored, zeroed}).size(), 2u); }},
        {"CallBlob", [&] { EXPECT_EQ(client->blob(stored), std::optional<Blob>(bytes)); }},
        {"CallBlobStatistics", [&] { EXPECT_EQ(client->blobStatistics()->totalSize(), 7u); }},
        {"CallBlobRead",
         [&] {
             Blob read(4);
             // The row id comes from the server's object directly, so that CallBlobRead is the
             // first request this case sends.
             client->blobRead(local->blobInfo(stored)->rowId(), read.data(), 4);
             EXPECT_EQ(read, bytes);
         }},
        {"CallReadBlob",
         [&] {
             Blob read(2);
             // Two bytes from offset 1 of 9, 8, 7, 6, hence 8 and 7.
             client->readBlob(stored, read.data(), 2, 1);
             EXPECT_EQ(read, (Blob{8, 7}));
         }},
        {"CallBeginTransaction", [&] { client->beginTransaction(0); }},
        {"CallDelBlob", [&] { EXPECT_TRUE(client->delBlob(zeroed)); }},
        {"CallRollback", [&] { client->rollback(); }},
        {"CallBlobInfo", [&] { EXPECT_NE(client->blobInfo(zeroed), nullptr); }},
        {"CallBeginTransaction", [&] { client->beginTransaction(0); }},
        {"CallBlobStreamCreate",
         [&] {
             const UUId stream = client->blobStreamCreate(RemoteBytes, 2);
             client->blobStreamWrite(stream, Blob{4, 5}.data(), 2, 0);
             client->blobStreamClose(stream, BlobId::fromContent(RemoteBytes, Blob{4, 5}));
             // This second stream is deleted without being written or closed, to exercise the
             // delete request. The blob checked below comes from the first stream.
             client->blobStreamDelete(client->blobStreamCreate(RemoteBytes, 1));
             client->commit();
             EXPECT_EQ(local->blob(BlobId::fromContent(RemoteBytes, Blob{4, 5})), std::optional<Blob>(Blob{4, 5}));
         }},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.request);
        // The position the next request will take in the log. Just the first request of a case is
        // compared with its name, so a case may send more, as the stream case does with six.
        const auto before = peer.received().size();
        item.check();
        // Fatal, so that a case that sent nothing ends the test here and does not reach at() with
        // an index past the end.
        ASSERT_GT(peer.received().size(), before);
        EXPECT_EQ(peer.received().at(before), item.request);
    }
    // The five requests that follow the first CallBlobStreamCreate, which the loop has already
    // matched.
    EXPECT_EQ(receivedAfter(peer.received().size() - 5),
              (std::vector<std::string>{"CallBlobStreamWrite", "CallBlobStreamClose", "CallBlobStreamCreate",
                                        "CallBlobStreamDelete", "CallCommit"}));
}

TEST_F(DatabaseRemoteTest, TheServersErrorsComeBackUnchanged) {
    client->setDatabase("alpha");
    // A plain in-memory database makes the same mistakes locally and so supplies the expected
    // texts. The comparison fails if the trip through the connection alters any part of an error.
    const auto local = DatabaseSQLite::createInMemory();
    EXPECT_EQ(failureOf([&] { client->commit(); }), failureOf([&] { local->commit(); }));
    EXPECT_EQ(failureOf([&] { client->delBlob(BlobId()); }), failureOf([&] { local->delBlob(BlobId()); }));
    // The equality above would also hold if neither side failed, and this line rules that out for
    // the commit.
    EXPECT_NE(failureOf([&] { client->commit(); }), "no error");
    // Replaces the peer's reply to one kind of request with a packet of the wrong kind. The
    // request itself is valid, so the failure comes from the client checking the reply.
    peer.answer(RPCPacketCallPath::ID, [](const RPCPacket&) { return RPCPacketReturnBool::make(true); });
    EXPECT_EQ(failureOf([&] { client->path(); }),
              "Zorun.RPCSideClientCall|RPCErrors|10|Expected return packet ReturnString, got packet ReturnBool.");
    EXPECT_EQ(client->codecName(), "StreamBinary");  // the connection stays usable
}

TEST_F(DatabaseRemoteTest, DocumentsAreEncodedDecodedAndCheckedHere) {
    client->setDatabase("alpha");
    const auto value = ValueString::make("hi");
    client->beginTransaction(0);
    EXPECT_TRUE(client->set(types.notes, types.postKey(), value));
    // An empty string is a document like any other: the has() and keys() checks below count it as
    // present.
    EXPECT_TRUE(client->set(types.notes, types.postKey(SecondInstance), ValueString::make("")));
    client->commit();

    // The server holds the bytes the client encoded with the database's codec.
    const auto sqlite = peer.database("alpha")->sqlite();
    // Reads the stored row straight from the SQLite table, past the decoding that get() does, so
    // an error made alike in encoding and decoding could not hide. The row is found by the
    // instance and the runtime id of the key's type.
    EXPECT_EQ(SQLiteTableAttachment::get(sqlite, types.notes->runtimeId(), {SomeInstance, types.post->runtimeId()}),
              std::optional<Blob>(ValueEncoder::encode(value, StreamBinaryCodec::instance())));
    const auto got = client->get(types.notes, types.postKey());
    EXPECT_EQ(ValueString::cast(got->unwrap())->text(), "hi");
    // A key without a document gives a nil optional, not an error and not a null pointer.
    EXPECT_TRUE(client->get(types.notes, types.postKey(UUId("11111111-2222-4333-8444-555555555555")))->isNil());
    EXPECT_TRUE(client->has(types.notes, types.postKey(SecondInstance)));
    const auto keys = client->keys(types.notes);
    EXPECT_EQ(keys->size(), 2u);
    EXPECT_TRUE(keys->contains(types.postKey(SecondInstance)));
    client->beginTransaction(0);
    EXPECT_TRUE(client->del(types.notes, types.postKey(SecondInstance)));
    // Deleting a document that is already gone reports false and does not throw.
    EXPECT_FALSE(client->del(types.notes, types.postKey(SecondInstance)));
    client->commit();
    EXPECT_EQ(client->keys(types.notes)->size(), 1u);

    // The checks fail before anything is sent, each naming its operation.
    const auto nilKey = ValueKey::make(types.notes->typeKey(), types.post, UUId());
    // Null arguments and the nil instance id are refused with the full text pinned, while the type
    // errors further down are matched by their domain and code alone, leaving their wording free.
    EXPECT_EQ(failureSendingNothing([&] { client->has(types.notes, nullptr); }),
              RemoteClient + "|ContainerErrors|0|Unexpected null value [has].");
    EXPECT_EQ(failureSendingNothing([&] { client->set(types.notes, types.postKey(), nullptr); }),
              RemoteClient + "|ContainerErrors|0|Unexpected null value [set].");
    EXPECT_EQ(failureSendingNothing([&] { client->has(types.notes, nilKey); }),
              RemoteClient + "|KeyErrors|10|the instanceId of the key is invalid [has].");
    EXPECT_EQ(failureSendingNothing([&] { client->del(types.notes, nilKey); }),
              RemoteClient + "|KeyErrors|10|the instanceId of the key is invalid [del].");
    EXPECT_TRUE(failureSendingNothing([&] { client->get(types.stranger, types.postKey()); })
                    .starts_with(RemoteClient + "|TypeErrors|85|"));
    // The attachment holds strings, so an integer is refused by its type before it is encoded.
    EXPECT_TRUE(failureSendingNothing([&] { client->set(types.notes, types.postKey(), ValueInt32::make(3)); })
                    .starts_with(RemoteClient + "|TypeErrors|110|"));
    EXPECT_TRUE(failureSendingNothing([&] { client->keys(types.stranger); }).find("|TypeErrors|85|") !=
                std::string::npos);
}

TEST_F(DatabaseRemoteTest, ADocumentNamingAMissingBlobIsNotSent) {
    client->setDatabase("alpha");
    // The id of a blob that no database here holds.
    const BlobId absent = BlobId::parse("8b9ea239a0bdfc9af6dbde9f3692e515c40b1d36");
    const auto before = peer.received().size();
    EXPECT_EQ(failureOf([&] { client->set(types.images, types.postKey(), ValueBlobId::make(absent)); }),
              RemoteClient + "|DatabaseErrors|11|Missing blob 8b9ea239a0bdfc9af6dbde9f3692e515c40b1d36.");
    // The client asks for the blob's info first and raises the error itself when there is none, so
    // no CallSetInAttachment follows. That is also why this part needs no transaction.
    EXPECT_EQ(receivedAfter(before), std::vector<std::string>{"CallBlobInfo"});

    // A stored blob passes; a value without blob ids asks nothing first.
    client->beginTransaction(0);
    const BlobId present = client->createBlob(RemoteBytes, Blob{1});
    // Taken after the blob is created, so the list below starts with the requests of the two set
    // calls.
    const auto middle = peer.received().size();
    EXPECT_TRUE(client->set(types.images, types.postKey(), ValueBlobId::make(present)));
    EXPECT_TRUE(client->set(types.notes, types.postKey(), ValueString::make("x")));
    client->commit();
    // The first pair belongs to the image document, a lookup and then the write. The string
    // document adds a single write.
    EXPECT_EQ(receivedAfter(middle), (std::vector<std::string>{"CallBlobInfo", "CallSetInAttachment",
                                                               "CallSetInAttachment", "CallCommit"}));
}

TEST_F(DatabaseRemoteTest, WhatTheClientDoesNotTakeFromTheServer) {
    // The key set holds a key the server lists twice once.
    const RPCPacketKey record{SomeInstance, types.post->runtimeId()};
    // The answer refers to the local record, so calls that trigger it must finish within this
    // test's body. Answers not replaced keep working, which lets setDatabase below succeed.
    peer.answer(RPCPacketCallKeysInAttachment::ID,
                [&](const RPCPacket&) { return RPCPacketReturnVectorOfKey::make({record, record}); });
    // The blob id of a created blob is computed here.
    peer.answer(RPCPacketCallCreateBlob::ID, [](const RPCPacket&) { return RPCPacketReturnBlobId::make(BlobId()); });
    // Reads that come back short write nothing.
    peer.answer(RPCPacketCallBlobRead::ID, [](const RPCPacket&) { return RPCPacketReturnBlob::make(Blob{1}); });
    peer.answer(RPCPacketCallReadBlob::ID, [](const RPCPacket&) { return RPCPacketReturnBlob::make(Blob{1}); });
    client->setDatabase("alpha");

    EXPECT_EQ(client->keys(types.notes)->size(), 1u);
    // The peer replies with a default BlobId, so a client that passed the server's id on would
    // fail here.
    EXPECT_EQ(client->createBlob(RemoteBytes, Blob{5, 6}), BlobId::fromContent(RemoteBytes, Blob{5, 6}));
    // The fill value differs from the 1 in the short replies, so even a single copied byte would
    // show in the final comparison.
    Blob buffer(3, 0xAA);
    // Row 7 need not exist, because the canned reply comes back whatever is asked. The reply holds
    // 1 byte where 3 are required.
    EXPECT_EQ(failureOf([&] { client->blobRead(7, buffer.data(), 3); }),
              RemoteClient + "|SQLiteErrors|40|Blob size mismatch for rowId 7 required 3, got 1 [blobRead].");
    const BlobId id = BlobId::fromContent(RemoteBytes, Blob{5, 6});
    EXPECT_EQ(failureOf([&] { client->readBlob(id, buffer.data(), 3, 0); }),
              RemoteClient + "|SQLiteBlobErrors|10|Blob size mismatch for " + id.representation() +
                  " required 3, got 1 [readBlob].");
    EXPECT_EQ(buffer, Blob(3, 0xAA));
    // An error reply in place of the created blob's id still fails the call.
    peer.answer(RPCPacketCallCreateBlob::ID, [](const RPCPacket&) {
        return RPCPacketThrowError::make(Error("Zorun.DatabaseRemotePeer", "PeerErrors", 5, "full."));
    });
    // Although the id in the reply is not used, the reply is still checked, and a refusal by the
    // server reaches the caller.
    EXPECT_EQ(failureOf([&] { client->createBlob(RemoteBytes, Blob{5}); }), "Zorun.DatabaseRemotePeer|PeerErrors|5|full.");
}

TEST_F(DatabaseRemoteTest, ASelectionFailingPartWayKeepsTheStepsDone) {
    // Definitions that are absent complete the selection but leave no database current.
    peer.answer(RPCPacketCallDefinitions::ID,
                [](const RPCPacket&) { return RPCPacketReturnDefinitions::make(nullptr); });
    // Does not throw: null definitions are accepted as a reply, and their absence shows when
    // definitions() is called next.
    client->setDatabase("alpha");
    EXPECT_EQ(failureOf([&] { client->definitions(); }),
              RemoteClient + "|DatabaseRemoteErrors|0|No current database [definitions].");

    // A codec that is not registered fails the last step, after the definitions came.
    peer.answer(RPCPacketCallDefinitions::ID,
                [&](const RPCPacket&) { return RPCPacketReturnDefinitions::make(types.definitions); });
    peer.answer(RPCPacketCallCodecName::ID, [](const RPCPacket&) { return RPCPacketReturnString::make("NoCodec"); });
    EXPECT_NE(failureOf([&] { client->setDatabase("alpha"); }), "no error");
    // The earlier selection left no definitions, so these can only have come from the one that
    // just threw. A failed setDatabase is therefore not undone, and a caller cannot assume the
    // former state.
    EXPECT_EQ(client->definitionsHexDigest(), types.definitions->hexdigest());
}

TEST_F(DatabaseRemoteTest, APeerClosingMidCallGivesAClearErrorAndNoHang) {
    client->setDatabase("alpha");
    // The peer hangs up when this request arrives, so the client has sent it and is waiting for
    // the reply.
    peer.closeOn(RPCPacketCallUUId::ID);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(failureOf([&] { client->uuid(); }),
              RemoteClient + "|RPCErrors|12|the peer closed the connection before the reply came [call].");
    // A later call on the lost connection has to fail as well. Its text is left open, since it
    // depends on how the socket reports the loss.
    EXPECT_NE(failureOf([&] { client->documentation(); }), "no error");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    // The kept definitions need no connection and outlive it.
    EXPECT_EQ(client->definitionsHexDigest(), types.definitions->hexdigest());
}

TEST(DatabaseRemoteClient, APeerClosingMidFrameGivesAClearErrorAndNoHang) {
    auto [ours, theirs] = RPCTesting::socketPair();
    const auto client = DatabaseRemoteRPCSideClient::make(std::move(ours));
    // The peer is written by hand here, because the reply has to stop in the middle of a frame.
    // The thread owns its end of the pair and closes it.
    std::thread peer([theirs = std::move(theirs)] {
        Blob request(64);
        theirs->recv(request.data(), request.size());
        // A frame starts with its length in eight bytes, highest first, so these ten bytes are a
        // whole header and the start of a body.
        const Blob half = {0, 0, 0, 0, 0, 0, 0, 40, 1, 2};  // 2 of the 40 bytes announced
        theirs->send(half.data(), half.size());
        theirs->close();
    });
    const auto failure = failureOf([&] { client->uuid(); });
    // The thread must be joined before it goes out of scope, or the program terminates. failureOf
    // hands the exception back as text, so this line is reached when the call fails.
    peer.join();
    EXPECT_EQ(failure, RemoteClient + "|RPCErrors|12|the peer closed the connection before the reply came [call].");
}

TEST_F(DatabaseRemoteTest, AfterCloseOnlyTheLocalOperationsAnswer) {
    client->setDatabase("alpha");
    client->close();
    EXPECT_TRUE(client->isClosed());
    // Only the start is compared, which leaves the rest of the socket's message free.
    EXPECT_TRUE(failureOf([&] { client->commit(); }).starts_with("Zorun.Socket|GeneralErrors|1|"));
    EXPECT_EQ(client->definitions()->hexdigest(), types.definitions->hexdigest());
    // A second close must be harmless.
    client->close();
}

// The peer listening on 127.0.0.1 and on a local socket in a temporary folder.
class DatabaseRemoteFactories : public ::testing::Test {
protected:
    DatabaseRemoteFactories() {
        // Port "0" lets the system pick a free port, so test runs side by side do not collide.
        const auto inet = Socket::createPassiveInet("127.0.0.1", "0");
        const auto name = inet->localName();
        // The text after the last colon is the port: a name ending in ":50123" gives "50123".
        port = name.substr(name.rfind(':') + 1);
        peer.listen(inet);
        peer.listen(Socket::createPassiveLocal(socketPath().string()));
    }
    ~DatabaseRemoteFactories() override { peer.stop(); }

    std::filesystem::path socketPath() const { return folder / "db.socket"; }
    // Counts the selection requests over all connections to this peer, since they share one log.
    std::size_t selections() {
        const auto received = peer.received();
        return static_cast<std::size_t>(std::count(received.begin(), received.end(), "CallSetDatabase"));
    }

    // Declared before the peer, so the folder holding the socket file is destroyed after it.
    Testing::TemporaryFolder folder;
    DatabaseRemotePeer peer{{"alpha", "beta"}};
    std::string port;
};

TEST_F(DatabaseRemoteFactories, ConnectSelectsOverTCPAndLocal) {
    DocumentTypes types;
    // Must come before connect, which selects the database and copies its definitions.
    peer.database("beta")->extendDefinitions(types.definitions);
    const auto remote = DatabaseRemote::connect("beta", "127.0.0.1", port);
    // The count after connecting. The digest check must leave it unchanged, which shows that
    // connect has already fetched the definitions.
    const auto received = peer.received().size();
    EXPECT_EQ(remote->definitionsHexDigest(), types.definitions->hexdigest());
    EXPECT_EQ(peer.received().size(), received);
    EXPECT_EQ(remote->databases(), (std::vector<std::string>{"alpha", "beta"}));

    const auto database = Database::connectLocal("beta", socketPath());
    database->beginTransaction(0);
    EXPECT_TRUE(database->set(types.notes, types.postKey(), ValueString::make("over a local socket")));
    database->commit();
    // Written through the local socket and read through the TCP client, so both connections reach
    // the same server database. The commit has to come first.
    EXPECT_EQ(ValueString::cast(remote->get(types.notes, types.postKey())->unwrap())->text(), "over a local socket");
    EXPECT_EQ(Database::connect("beta", "127.0.0.1", port)->keys(types.notes)->size(), 1u);
    remote->close();
    EXPECT_TRUE(remote->isClosed());
    EXPECT_NE(failureOf([&] { remote->uuid(); }), "no error");
}

TEST_F(DatabaseRemoteFactories, ListingSelectsNothing) {
    EXPECT_EQ(Database::databases("127.0.0.1", port), (std::vector<std::string>{"alpha", "beta"}));
    EXPECT_EQ(DatabaseRemote::databasesLocal(socketPath().string()), (std::vector<std::string>{"alpha", "beta"}));
    // Has to be checked before the connect calls below, which do send a selection each.
    EXPECT_EQ(selections(), 0u);
    // An unknown name makes the factory throw the server's own error, so the caller gets no client
    // without a database.
    EXPECT_EQ(failureOf([&] { Database::connect("gamma", "127.0.0.1", port); }),
              "Zorun.DatabaseRemotePeer|PeerErrors|3|no database named gamma.");
    EXPECT_EQ(failureOf([&] { Database::connectLocal("gamma", socketPath()); }),
              "Zorun.DatabaseRemotePeer|PeerErrors|3|no database named gamma.");
    EXPECT_EQ(Database::DefaultService, "54322");

    // Nothing listens on a port bound and then released, nor at a path with no socket.
    std::string unused;
    {
        // The inner scope releases the port before the connection attempt, while its number is
        // kept outside.
        const auto bound = Socket::createPassiveInet("127.0.0.1", "0");
        unused = bound->localName().substr(bound->localName().rfind(':') + 1);
    }
    EXPECT_TRUE(failureOf([&] { DatabaseRemote::connect("alpha", "127.0.0.1", unused); })
                    .starts_with("Zorun.Socket|GeneralErrors|1|"));
    EXPECT_TRUE(failureOf([&] { Database::databasesLocal(folder / "absent.socket"); })
                    .starts_with("Zorun.Socket|GeneralErrors|1|"));
}

}  // namespace
}  // namespace Zorun
