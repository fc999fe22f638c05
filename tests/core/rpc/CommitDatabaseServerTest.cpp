/*
 * Checks the commit-database server through real connections to a server thread in the same
 * process. Many tests hold two views of one database file, a remote client that goes through the
 * server and a local driver that opens the file directly, and compare what both give or check with
 * one what the other wrote. Others look at error replies, raw frames, socket permissions and
 * shutdown. Tests that read the server's log call finish() first, since that joins the client
 * threads and so completes the log.
 */
#include "CommitDatabaseServerFixture.h"
#include "RPCTestSupport.h"
#include "commits/CommitDocumentFixture.h"
#include "commits/CommitTestSupport.h"
#include "database/DatabaseTestSupport.h"

#include "core/blobs/Zorun_BlobData.h"
#include "core/blobs/Zorun_Cancelation.h"
#include "core/commits/Zorun_CommitDatabase.h"
#include "core/commits/Zorun_CommitDatabaseSQLite.h"
#include "core/commits/Zorun_CommitMutableState.h"
#include "core/commits/Zorun_CommitState.h"
#include "core/foundation/Zorun_BlobId.h"
#include "core/foundation/Zorun_LoggerReport.h"
#include "core/foundation/Zorun_Socket.h"
#include "core/packets/Zorun_RPCPackets.h"
#include "core/paths/Zorun_ValueOpcode.h"
#include "core/registry/Zorun_Definitions.h"
#include "core/rpc/Zorun_CommitDatabaseRemote.h"
#include "core/rpc/Zorun_CommitDatabaseServer.h"
#include "core/rpc/Zorun_RPCConnection.h"
#include "core/rpc/Zorun_RPCProtocol.h"
#include "core/streams/Zorun_StreamBinaryCodec.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <map>
#include <random>
#include <thread>

namespace Zorun {
namespace {

using CommitTesting::expectError;
using CommitTesting::idOf;
using RPCTesting::failureOf;
using RPCTesting::ServedDatabase;
using RPCTesting::validRecord;

// One unsigned char per element, so the sizes and offsets in these tests are plain byte counts.
const BlobLayout Bytes{BlobLayout::UChar, 1};
// The component named in errors raised on the client's side; errors from the server name the
// component ending in RPCSideServer instead.
const std::string Client = "Zorun.CommitDatabaseRemoteRPCSideClient";

// Keeps the order of the records, so comparing two results also compares their order. Records must
// not be null.
std::vector<CommitId> idsOf(const std::vector<std::shared_ptr<CommitData>>& records) {
    std::vector<CommitId> ids;
    for (const auto& record : records) ids.push_back(record->header->commit_id);
    return ids;
}

// Writes go through the remote client and are checked against the local driver on the same file,
// so a value that the server changed or failed to store shows up as a difference.
TEST(CommitDatabaseServer, RemoteOperationsGiveWhatTheLocalDriverGives) {
    ServedDatabase served;
    const auto remote = served.connect();
    const auto local = CommitDatabaseSQLite::open(served.path(), false);

    // Commits written remotely are stored as sent.
    const auto first = validRecord(CommitId::invalid(), "first");
    const auto second = validRecord(first->header->commit_id, "second");
    // Shares its parent with the second commit, so the history forks and the queries on children
    // and heads are not run on a plain chain.
    const auto sibling = validRecord(first->header->commit_id, "sibling", 1, first->header->commit_id);
    for (const auto& record : {first, second, sibling}) EXPECT_TRUE(remote->createCommitData(record));
    // Storing a record again is no error: the call returns false because the commit is already
    // there.
    EXPECT_FALSE(remote->createCommitData(second));
    const CommitId a = first->header->commit_id;

    EXPECT_EQ(remote->commitIds(), local->commitIds());
    EXPECT_EQ(remote->headCommitIds(), local->headCommitIds());
    EXPECT_EQ(remote->childrenCommitIds(a), local->childrenCommitIds(a));
    EXPECT_EQ(remote->nephewCommitIds(second->header->commit_id), local->nephewCommitIds(second->header->commit_id));
    EXPECT_EQ(remote->firstCommitId(), local->firstCommitId());
    EXPECT_EQ(remote->lastCommitId(), local->lastCommitId());
    EXPECT_TRUE(remote->commitExists(a));
    EXPECT_FALSE(remote->commitExists(idOf(7)));
    EXPECT_EQ(remote->commitHeader(a)->label, "first");
    EXPECT_EQ(remote->commitHeader(idOf(7)), nullptr);
    EXPECT_EQ(remote->commitData(a)->data, first->data);
    EXPECT_EQ(remote->commitData(idOf(7)), nullptr);
    EXPECT_EQ(idsOf(remote->commitDatas()), idsOf(local->commitDatas()));
    EXPECT_EQ(idsOf(remote->commitDatas({a})), idsOf(local->commitDatas({a})));
    // Only the number of records is compared here, not their contents.
    EXPECT_EQ(remote->syncData({a})->commit_datas().size(), local->syncData({a})->commit_datas().size());

    // Metadata and definitions.
    EXPECT_EQ(remote->codecName(), "StreamBinary");
    EXPECT_EQ(remote->uuid(), local->uuid());
    EXPECT_EQ(remote->documentation(), "served");
    EXPECT_EQ(remote->path(), served.path());
    EXPECT_EQ(remote->definitionsHexDigest(), local->definitionsHexDigest());
    EXPECT_EQ(remote->definitions()->hexdigest(), local->definitions()->hexdigest());
    EXPECT_EQ(remote->dataVersion(), remote->dataVersion());
    EXPECT_NO_THROW(remote->extendDefinitions(Definitions::make()));

    // Blobs, whole, streamed, zero-filled and in bulk.
    const Blob bytes = {9, 8, 7, 6};
    const BlobId blobId = BlobId::fromContent(Bytes, bytes);
    EXPECT_TRUE(remote->createBlob(blobId, Bytes, bytes));
    EXPECT_EQ(remote->blob(blobId), std::optional<Blob>(bytes));
    EXPECT_EQ(remote->blobInfo(blobId)->size(), 4u);
    EXPECT_EQ(remote->blobIds(), local->blobIds());
    EXPECT_EQ(remote->blobInfos({blobId}).size(), 1u);
    Blob read(2);
    // The arguments are the size and then the offset: two bytes from offset 1 of {9, 8, 7, 6} are
    // {8, 7}.
    remote->readBlob(blobId, read.data(), 2, 1);
    EXPECT_EQ(read, (Blob{8, 7}));
    Blob row(4);
    remote->blobRead(remote->blobInfo(blobId)->rowId(), row.data(), 4);
    EXPECT_EQ(row, bytes);
    const Blob streamed = {1, 1, 2, 3, 5, 8};
    // The id comes from the whole content, so it is known before the first write but handed over
    // only on close. The two writes of three bytes, at offsets 0 and 3, fill the six bytes
    // announced on creation.
    const BlobId streamedId = BlobId::fromContent(Bytes, streamed);
    const UUId stream = remote->blobStreamCreate(Bytes, streamed.size());
    remote->blobStreamWrite(stream, streamed.data(), 3, 0);
    remote->blobStreamWrite(stream, streamed.data() + 3, 3, 3);
    remote->blobStreamClose(stream, streamedId);
    EXPECT_EQ(local->blob(streamedId), std::optional<Blob>(streamed));
    const Blob zeros = {0, 0, 4};
    // The blob is created under the id of its final content {0, 0, 4} while it still holds three
    // zeros. Only the byte at offset 2 has to be written, and the freeze comes after the last
    // write.
    const BlobId zeroId = BlobId::fromContent(Bytes, zeros);
    EXPECT_TRUE(remote->createZeroBlob(zeroId, Bytes, 3));
    remote->writeBlob(zeroId, zeros.data() + 2, 1, 2);
    EXPECT_TRUE(remote->freezeBlob(zeroId));
    EXPECT_EQ(remote->blob(zeroId), std::optional<Blob>(zeros));
    const Blob other = {42};
    const BlobId otherId = BlobId::fromContent(Bytes, other);
    // The first blob is stored already, so only the other one is reported unknown; the bulk
    // creation then returns that same id as newly made.
    EXPECT_EQ(remote->unknownBlobIds({blobId, otherId}), std::set<BlobId>{otherId});
    EXPECT_EQ(remote->createBlobs({BlobData::make(otherId, Bytes, other)}), std::set<BlobId>{otherId});
    EXPECT_EQ(remote->blobDatas({otherId}).at(0)->blob(), other);
    EXPECT_EQ(remote->blobStatistics()->count(), local->blobStatistics()->count());

    // Transactions live on the server's connection of this client.
    remote->beginTransaction(2);
    EXPECT_TRUE(remote->inTransaction());
    remote->rollback();
    EXPECT_FALSE(remote->inTransaction());

    // History changes.
    remote->deleteCommit(sibling->header->commit_id);
    EXPECT_FALSE(local->commitExists(sibling->header->commit_id));
    // The first commit and the second are left at this point, and the reset keeps only the first.
    remote->resetCommits();
    EXPECT_EQ(local->commitIds(), std::set<CommitId>{a});
    EXPECT_GT(remote->ping(), 0.0);
    EXPECT_GT(remote->uploadSpeed(1), 0.0);
    EXPECT_GT(remote->downloadSpeed(1), 0.0);
}

// The same failing call is made through the server and directly, and both must give the same text.
TEST(CommitDatabaseServer, ErrorsComeBackAsTheServersOwnAndTheConnectionGoesOn) {
    ServedDatabase served;
    const auto remote = served.connect();
    const auto local = CommitDatabaseSQLite::open(served.path(), false);
    const UUId unknownStream = UUId::create();
    const Blob byte = {1};
    const std::string remoteFailure = failureOf([&] { remote->blobStreamWrite(unknownStream, byte.data(), 1, 0); });
    EXPECT_EQ(remoteFailure, failureOf([&] { local->blobStreamWrite(unknownStream, byte.data(), 1, 0); }));
    // Two calls that both succeeded would also compare equal, so this rules that case out.
    EXPECT_NE(remoteFailure, "no error");
    // A normal reply after the failure shows that the connection is still usable.
    EXPECT_EQ(remote->codecName(), "StreamBinary");
}

TEST(CommitDatabaseServer, RefusesRecordsWhoseIdIsNotTheirContentsAndReadsBeyondTheBlob) {
    ServedDatabase served;
    const auto remote = served.connect();
    const auto honest = validRecord(CommitId::invalid(), "honest");
    // Built directly, because validRecord computes a matching id. This record pairs the honest
    // commit's id with other data, so the id recomputed from its content differs. It is sent
    // first: had it been stored, the honest record would then count as a duplicate and return
    // false.
    const auto forged = CommitTesting::record(honest->header->commit_id, CommitId::invalid(), 0, CommitId::invalid(),
                                              {6, 6, 6}, "forged");
    const std::string failure = failureOf([&] { remote->createCommitData(forged); });
    EXPECT_NE(failure.find("CommitErrors|3|Corrupted Commit data"), std::string::npos) << failure;
    EXPECT_TRUE(remote->createCommitData(honest));  // the genuine commit is not blocked

    const Blob bytes = {1, 2, 3};
    const BlobId blobId = BlobId::fromContent(Bytes, bytes);
    remote->createBlob(blobId, Bytes, bytes);
    Blob buffer(2);
    // The buffer holds two bytes while the call asks for 2^40 = 1099511627776, so the error has to
    // come before any data is copied. The cast is needed because shifting a plain int by 40 is
    // undefined.
    EXPECT_EQ(failureOf([&] { remote->readBlob(blobId, buffer.data(), std::uint64_t(1) << 40, 0); }),
              "Zorun.CommitDatabaseRemoteRPCSideServer|SQLiteBlobErrors|10|Blob size mismatch for " + blobId.representation() +
                  " required 1099511627776, got 3 [readBlob].");
    EXPECT_NE(failureOf([&] { remote->blobRead(1, buffer.data(), std::uint64_t(1) << 40); }).find("RPCMessageErrors"),
              std::string::npos);
}

TEST(CommitDatabaseServer, AClosedClientRefusesBeforeSending) {
    ServedDatabase served;
    const auto remote = served.connect();
    remote->close();
    EXPECT_TRUE(remote->isClosed());
    // The component is the client's, which shows that the refusal did not come from the server.
    expectError([&] { remote->dataVersion(); }, Client, "CommitDatabasingErrors", 0,
                "The connection to the server is closed.");
    EXPECT_NE(failureOf([&] { remote->commit(); }), "no error");
}

TEST(CommitDatabaseServer, LogsEachClientsLoopAndTraceLines) {
    ServedDatabase served;
    {
        const auto remote = served.connect();
        remote->ping();
        remote->codecName();
    }
    served.finish();
    std::vector<std::string> lines;
    for (const auto& line : served.logging->messages())
        if (line.find("Waiting") == std::string::npos) lines.push_back(line.substr(line.find("]:") + 2));
    // Asserted, not just expected, because the lines are indexed next.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "Loop Started");
    // The numbering starts at 1 with the ping, so connecting logs no request of its own.
    EXPECT_EQ(lines[1], "1:CallPing -> ReturnPong [26 -> 26]");
    EXPECT_EQ(lines[2], "2:CallCodecName -> ReturnString(StreamBinary) [26 -> 47]");
    EXPECT_EQ(lines[3], "Loop Ended");
}

TEST(CommitDatabaseServer, RequestsOfNoOperationAreAnsweredWithAnErrorReply) {
    ServedDatabase served;
    auto socket = Socket::createActiveInet("127.0.0.1", served.port(), 2);
    const auto connection = RPCConnection::make(socket, makeRemoteCommitDatabasingProtocol());
    // A reply packet is sent as if it were a request: the protocol can decode it, but it stands
    // for no operation.
    const auto reply = connection->call("Test", *RPCPacketReturnBool::make(true));
    const auto* failure = dynamic_cast<const RPCPacketThrowError*>(reply.get());
    ASSERT_NE(failure, nullptr);
    EXPECT_EQ(failure->error.component(), "Zorun.CommitDatabaseRemoteRPCSideServer");
    EXPECT_EQ(failure->error.message(), "Unknown RPC packet ID {b0a14f40-b9b6-47ee-a08a-ebbe0333c688} [_call].");
}

TEST(CommitDatabaseServer, ServesALocalSocketThatOnlyItsOwnerCanOpen) {
    ServedDatabase served(true);
    struct stat status {};
    ASSERT_EQ(::stat(served.socketPath().c_str(), &status), 0);
    // The mask drops the file type, which st_mode also carries. Mode 0600 leaves read and write to
    // the owner, and on Linux connecting to a local socket needs write permission on it.
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    const auto remote = CommitDatabaseRemote::connectLocal(served.socketPath().string());
    EXPECT_EQ(remote->documentation(), "served");
}

TEST(CommitDatabaseServer, FinishEndsIdleClientsAfterTheGracePeriod) {
    // A grace period of 1 in place of the fixture's default 30 keeps the finish within the five
    // seconds allowed below. The client stays connected, so the server has a thread to end.
    ServedDatabase served(false, 1);
    const auto idle = served.connect();
    idle->ping();
    served.cancelation->cancel();
    const auto start = std::chrono::steady_clock::now();
    served.finish();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_NE(failureOf([&] { idle->ping(); }), "no error");
}

// Each round sends one bad frame on a connection of its own and then commits through the good
// client, which keeps a single connection for all 50 rounds.
TEST(CommitDatabaseServer, MalformedFramesEndOnlyTheirOwnConnection) {
    ServedDatabase served;
    const auto good = served.connect();
    // A fixed seed makes the junk the same on every run.
    std::mt19937 random(7);
    CommitId parent = CommitId::invalid();
    for (int i = 0; i < 50; ++i) {
        auto bad = Socket::createActiveInet("127.0.0.1", served.port(), 2);
        // Between 1 and 64 bytes, so some frames may end inside the 8-byte length. Rounds with i %
        // 3 == 2, such as 2 and 5, keep these random bytes; the others replace them.
        Blob junk(1 + random() % 64);
        for (auto& byte : junk) byte = std::uint8_t(random());
        if (i % 3 == 0) junk = {0, 0, 0, 0, 0x7f, 0xff, 0xff, 0xff, 1, 2};  // a 2 GiB body that never comes
        if (i % 3 == 1) junk = {0, 0, 0, 0, 0, 0, 0, 3, 13, 0, 0};           // a body that is no envelope
        bad->send(junk.data(), junk.size());
        bad->close();
        // Label and data repeat, but the id also covers the parent, so each round still makes a
        // new commit.
        const auto record = validRecord(parent, "good");
        EXPECT_TRUE(good->createCommitData(record));
        parent = record->header->commit_id;
    }
    EXPECT_EQ(good->commitIds().size(), 50u);
}

TEST(CommitDatabaseServer, FacadeConnectsOverTCPAndLocal) {
    for (const bool local : {false, true}) {
        SCOPED_TRACE(local ? "local socket" : "TCP");
        ServedDatabase served(local);
        const auto facade = local ? CommitDatabase::connectLocal(served.socketPath())
                                  : CommitDatabase::connect("127.0.0.1", served.port());
        EXPECT_EQ(facade->documentation(), "served");
        EXPECT_EQ(facade->codecName(), "StreamBinary");
        const auto record = validRecord(CommitId::invalid(), "first");
        // Written straight to the file after the facade has connected, so the facade can list it
        // only by asking the server again.
        EXPECT_TRUE(CommitDatabaseSQLite::open(served.path(), false)->createCommitData(record));
        EXPECT_EQ(facade->commitIds(), std::set<CommitId>{record->header->commit_id});
        facade->close();
        EXPECT_TRUE(facade->isClosed());
    }
}

// The state at the head of a long history through the server: the walk asks for its
// first records one by one, then for the ids of the commits stored and for their
// records in runs of 4096, not for each commit; the state a commit further, derived
// from the walk kept, asks for that commit alone.
TEST(CommitDatabaseServer, AStateAsksForTheRecordsOfALongHistoryInRuns) {
    ServedDatabase served;
    const CommitTesting::CommitDocuments documents;
    const auto local = CommitDatabase::open(served.path(), false);
    // The definitions must be in the database before the commits that use the titles attachment.
    local->extendDefinitions(documents.definitions);
    std::vector<std::shared_ptr<ValueKey>> keys;
    auto state = local->state(CommitId::invalid());
    // Adds one new key per call on top of the current state and then moves the state to the new
    // commit, so the commits form one chain. The key is pushed before the title is made: the key
    // at index 0 gets "title 1".
    const auto commitTitle = [&] {
        keys.push_back(documents.titles->createKey());
        const auto mutable_ = CommitMutableState::make(state);
        mutable_->set(documents.titles, keys.back(), ValueString::make("title " + std::to_string(keys.size())));
        state = local->state(local->commitMutations("title", mutable_));
    };
    // More than one run of 4096 but less than two: even after the few records fetched singly, at
    // most 8, at least 4492 remain, which takes two requests.
    constexpr std::size_t Commits = 4500;
    // One transaction spares a sync to disk for each commit. It has to be committed before the
    // server reads, since another SQLite connection does not see uncommitted changes.
    local->commitDatabasing()->beginTransaction(1);
    for (std::size_t commit = 0; commit < Commits; ++commit) {
        commitTitle();
    }
    local->commitDatabasing()->commit();
    const auto expectTitles = [&](const CommitState& read) {
        for (std::size_t index = 0; index < keys.size(); ++index) {
            const auto title = read.get(documents.titles, keys[index]);
            // A failed assertion returns from this lambda only; the test itself goes on.
            ASSERT_FALSE(title->isNil()) << index;
            EXPECT_EQ(ValueString::cast(title->unwrap())->text(), "title " + std::to_string(index + 1));
        }
    };

    // The driver is kept beside the facade built on it, so that the ping goes over the same
    // connection and lands in the same log.
    const auto driver = served.connect();
    const auto remote = CommitDatabase::make(driver);
    expectTitles(*remote->state(state->commitId()));
    // The requests after the ping are the second state's.
    driver->ping();
    // Made by the local facade, so the remote one has yet to fetch this commit.
    commitTitle();
    expectTitles(*remote->state(state->commitId()));
    remote->close();
    // Joins the client threads, so the log is complete before it is read.
    served.finish();

    std::map<std::string, std::size_t> before;
    std::map<std::string, std::size_t> after;
    auto* counts = &before;
    for (const auto& line : served.logging->messages()) {
        // "[peer]:<number>:<request>(<arguments>) -> <reply>" or "...:<request> -> <reply>".
        const std::size_t start = line.find(':', line.find("]:") + 2) + 1;
        const std::string request = line.substr(start, line.find_first_of("( ", start) - start);
        // The switch comes before the count, so the ping itself falls into the second map.
        if (request == "CallPing") {
            counts = &after;
        }
        ++(*counts)[request];
    }
    // Indexing a map adds a missing key with the value 0, so requests that were never made compare
    // equal to 0u below.
    EXPECT_LE(before["CallCommitData"], 8u);
    EXPECT_EQ(before["CallCommitIds"], 1u);
    EXPECT_EQ(before["CallCommitDatas"], 2u);
    EXPECT_EQ(after["CallCommitData"], 1u);
    EXPECT_EQ(after["CallCommitIds"], 0u);
    EXPECT_EQ(after["CallCommitDatas"], 0u);
}

}  // namespace
}  // namespace Zorun
