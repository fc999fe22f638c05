/*
 * Tests the exchange of commits, blobs and definitions between two SQLite commit databases. Fetch
 * copies from source to target, Push from target to source, and Sync does the fetch and then the
 * push. Histories with known ids are written to one or both sides, a synchronizer runs over them,
 * and the tests compare its counts, its log lines and what each database then holds. The log
 * serves as the record of order: a commit's blobs come before the commit itself. A synchronizer
 * also remembers what it has seen, so several tests call sync() repeatedly on the same object.
 */
#include "CommitDocumentFixture.h"
#include "CommitTestSupport.h"
#include "database/DatabaseTestSupport.h"
#include "paths/OpcodeTestValues.h"
#include "paths/PathTestValues.h"

#include "core/commits/Zorun_CommitDatabase.h"
#include "core/commits/Zorun_CommitDatabaseSQLite.h"
#include "core/commits/Zorun_CommitMutableState.h"
#include "core/commits/Zorun_CommitSynchronizer.h"
#include "core/foundation/Zorun_BlobId.h"
#include "core/foundation/Zorun_CommitType.h"
#include "core/foundation/Zorun_Logging.h"
#include "core/storage/Zorun_SQLite.h"
#include "core/storage/Zorun_SQliteTableMetadata.h"
#include "core/streams/Zorun_StreamBinaryCodec.h"
#include "core/values/Zorun_ValueDigestId.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Zorun {
namespace {

using CommitTesting::blobData;
using CommitTesting::Bytes;
using CommitTesting::expectError;
using Lines = std::vector<std::string>;
using Mode = CommitSynchronizer::Mode;

// Every line logged, as "<level> <text>".
class RecordingLogging final : public Logging {
public:
    // The level is written as a number, so a line reads "20 sync started." The tests clear lines
    // themselves when they want to look at one sync alone.
    void log(std::uint8_t level, const std::string& message) override {
        lines.push_back(std::to_string(level) + " " + message);
    }
    Lines lines;
};

// n bytes counting up from the seed.
Blob countingBytes(std::size_t n, std::uint8_t seed) {
    // countingBytes(3, 1) gives 1, 2, 3. The cast wraps past 255 back to 0. Different seeds give
    // different bytes, which keeps the blobs of a test apart.
    Blob bytes(n);
    for (std::size_t i = 0; i < n; ++i) {
        bytes[i] = static_cast<std::uint8_t>(seed + i);
    }
    return bytes;
}

// Builds commits with their true ids, each setting one document per blob it uses.
class History {
public:
    // Shares ownership of the database, so a temporary History over a newly opened connection
    // works too.
    explicit History(std::shared_ptr<CommitDatabaseSQLite> database) : database(std::move(database)) {}

    // A Mutations commit on the parent using the blobs (stored first).
    CommitId commit(const CommitId& parent, const std::string& label,
                    const std::vector<std::shared_ptr<BlobData>>& blobs = {}) {
        // The blobs are stored before the commit whose opcodes refer to them. Without blobs the
        // commit carries an encoded empty opcode list.
        if (!blobs.empty()) {
            database->createBlobs(blobs);
        }
        ValueOpcodes opcodes;
        for (const auto& blob : blobs) {
            opcodes.push_back(
                ValueOpcodeDocumentSet::make(Testing::testOpcodeKey(), ValueBlobId::make(blob->blobId())));
        }
        return store(parent, label, static_cast<std::uint32_t>(CommitType::Mutations), CommitId::invalid(),
                     ValueOpcode::encode(opcodes, StreamBinaryCodec::instance()));
    }

    // Writes a commit of any type with the data given, bypassing the opcode encoding. Tests use it
    // for Disable and Merge commits and for data that cannot be decoded.
    CommitId store(const CommitId& parent, const std::string& label, std::uint32_t type, const CommitId& target,
                   Blob data) {
        // The id is computed from a header with an invalid id and a fixed time of 1.0. Equal
        // parent, label, type, target and data therefore give an equal id in either database,
        // whatever timestamp is stored.
        auto header = CommitHeader::make(CommitId::invalid(), parent, label, type, target, 1.0);
        // This must come before the second CommitData is made, because that one moves data away.
        const CommitId id = CommitData::computeCommitId(*CommitData::make(header, data), StreamBinaryCodec::instance());
        database->createCommitData(
            CommitData::make(CommitHeader::make(id, parent, label, type, target, ++timestamp), std::move(data)));
        return id;
    }

    std::shared_ptr<CommitDatabaseSQLite> database;
    double timestamp = 1000.0;
};

std::string hex(const CommitId& id) { return id.representation(); }
std::string hex(const BlobId& id) { return id.representation(); }

// The lines of one streamed blob: created, written in chunks, frozen.
Lines streamed(const std::string& prefix, const BlobId& id, std::uint64_t size, std::uint64_t chunk,
               bool created = true) {
    Lines lines;
    if (created) {
        lines.push_back("20 " + prefix + "create blob " + hex(id) + " (size=" + std::to_string(size) + ").");
    }
    for (std::uint64_t offset = 0; offset < size; offset += chunk) {
        lines.push_back("20 " + prefix + "write  blob " + hex(id) + " (size=" +
                        std::to_string(std::min(chunk, size - offset)) + ", offset=" + std::to_string(offset) + ").");
    }
    lines.push_back("20 " + prefix + "freeze blob " + hex(id) + ".");
    return lines;
}

Lines concat(std::initializer_list<Lines> parts) {
    Lines all;
    for (const Lines& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

// Commit bytes count the data of the commits alone; the bytes of blobs are counted apart.
void expectTransmit(const CommitSynchronizerInfoTransmit& transmit, std::uint64_t commits, std::uint64_t commitBytes,
                    std::uint64_t blobs, std::uint64_t blobBytes) {
    EXPECT_EQ(transmit.commits, commits);
    EXPECT_EQ(transmit.commit_bytes, commitBytes);
    EXPECT_EQ(transmit.blobs, blobs);
    EXPECT_EQ(transmit.blob_bytes, blobBytes);
}

// The folder is declared first, so it is destroyed last, after the databases whose files lie in
// it. The two histories write through the same database objects that the synchronizer is given.
class CommitSynchronizerTest : public ::testing::Test {
protected:
    const Testing::TemporaryFolder folder{};
    const std::shared_ptr<CommitDatabaseSQLite> source = CommitDatabaseSQLite::create(folder / "source.db", "");
    const std::shared_ptr<CommitDatabaseSQLite> target = CommitDatabaseSQLite::create(folder / "target.db", "");
    History sourceHistory{source};
    History targetHistory{target};
    const std::shared_ptr<RecordingLogging> logging = std::make_shared<RecordingLogging>();

    // The size is the limit for packing small blobs together and also the chunk in which a larger
    // one is streamed.
    std::shared_ptr<CommitSynchronizer> synchronizer(Mode mode, std::uint64_t size = 10) {
        return CommitSynchronizer::make(source, target, mode, size);
    }
};

// Starts from two unrelated histories: s1 and s2 on the source with its definitions, t1 on the
// target without any. Each mode must move its own side and leave the other direction at zero.
TEST_F(CommitSynchronizerTest, SyncsCommitsAndBlobsInEachMode) {
    const Testing::PathTestTypes types;
    source->extendDefinitions(types.definitions);
    const auto x = blobData(countingBytes(3, 1)), y = blobData(countingBytes(25, 7));
    const CommitId s1 = sourceHistory.commit(CommitId::invalid(), "s1", {x});
    const CommitId s2 = sourceHistory.commit(s1, "s2");
    const CommitId t1 = targetHistory.commit(CommitId::invalid(), "t1", {y});
    const std::uint64_t s1Bytes = source->commitData(s1)->data.size(), s2Bytes = source->commitData(s2)->data.size(),
                        t1Bytes = target->commitData(t1)->data.size();

    // x has just 3 bytes but nothing to share a pack with, so it is streamed. s2 uses no blob and
    // gives a commit line alone.
    const Lines fetched = concat({streamed("fetch:", x->blobId(), 3, 10), {"20 fetch:commit " + hex(s1) + " s1."},
                                  {"20 fetch:commit " + hex(s2) + " s2."}});
    const Lines pushed = concat({streamed("push:", y->blobId(), 25, 10), {"20 push:commit " + hex(t1) + " t1."}});
    struct Case {
        Mode mode;
        bool fetches, pushes;
    };
    const std::vector<Case> cases{{Mode::Fetch, true, false}, {Mode::Push, false, true}, {Mode::Sync, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // Each case on fresh copies of the two files.
        const auto sourceCopy = folder / ("source-" + std::to_string(static_cast<int>(c.mode)) + ".db");
        const auto targetCopy = folder / ("target-" + std::to_string(static_cast<int>(c.mode)) + ".db");
        // source and target themselves are never synced, so the ids and sizes taken from them
        // above hold for all three modes.
        std::filesystem::copy_file(source->path(), sourceCopy);
        std::filesystem::copy_file(target->path(), targetCopy);
        const auto from = CommitDatabaseSQLite::open(sourceCopy, false);
        const auto to = CommitDatabaseSQLite::open(targetCopy, false);
        logging->lines.clear();
        const CommitSynchronizerInfo info = CommitSynchronizer::make(from, to, c.mode, 10)->sync(logging);

        EXPECT_TRUE(info.need_transmit);
        Lines expected{"20 sync started."};
        if (c.fetches) {
            // The count comes from the returned info, so this line checks that log and info agree;
            // the number of structures is checked on its own below.
            expected.push_back("20 fetch:add " + std::to_string(info.fetch.extend_info.count()) + " definitions.");
            expected.insert(expected.end(), fetched.begin(), fetched.end());
            EXPECT_EQ(info.fetch.extend_info.structures.size(), 2U);
            expectTransmit(info.fetch, 2, s1Bytes + s2Bytes, 1, 3);
        } else {
            expectTransmit(info.fetch, 0, 0, 0, 0);
        }
        if (c.pushes) {
            // After a fetch the target already has the source's definitions, so Sync mode expects
            // no definitions line for the push.
            if (!c.fetches) {
                // The source holds every type of the target: nothing added, still logged.
                expected.push_back("20 push:add 0 definitions.");
            }
            expected.insert(expected.end(), pushed.begin(), pushed.end());
            expectTransmit(info.push, 1, t1Bytes, 1, 25);
        } else {
            expectTransmit(info.push, 0, 0, 0, 0);
        }
        EXPECT_EQ(info.push.extend_info.count(), 0U);
        EXPECT_EQ(info.updated_definitions(), c.fetches);
        expected.push_back("20 sync ended.");
        EXPECT_EQ(logging->lines, expected);

        const std::set<CommitId> all{s1, s2, t1};
        // A fetch adds to the target and a push to the source; the side that sends keeps exactly
        // what it had.
        EXPECT_EQ(to->commitIds(), c.fetches ? all : std::set<CommitId>{t1});
        EXPECT_EQ(from->commitIds(), c.pushes ? all : (std::set<CommitId>{s1, s2}));
        EXPECT_EQ(to->blob(x->blobId()), c.fetches ? std::optional<Blob>(x->blob()) : std::nullopt);
        EXPECT_EQ(from->blob(y->blobId()), c.pushes ? std::optional<Blob>(y->blob()) : std::nullopt);
        if (c.fetches) {
            // The target began without definitions, so after a fetch its digest must equal that of
            // the full set.
            EXPECT_EQ(to->definitionsHexDigest(), types.definitions->hexdigest());
            EXPECT_EQ(to->commitData(s2)->header->label, "s2");
        }
    }
}

// A synchronizer skips all work while neither database has changed since its last sync. The test
// walks through the changes that must wake it up.
TEST_F(CommitSynchronizerTest, SyncsAgainOnlyAfterAWrite) {
    const CommitId a = sourceHistory.commit(CommitId::invalid(), "a");
    const auto sync = synchronizer(Mode::Sync);
    EXPECT_EQ(sync->sync(logging).fetch.commits, 1U);

    // Nothing changed since, not even by the sync's own writes.
    logging->lines.clear();
    const CommitSynchronizerInfo again = sync->sync(logging);
    EXPECT_FALSE(again.need_transmit);
    expectTransmit(again.fetch, 0, 0, 0, 0);
    expectTransmit(again.push, 0, 0, 0, 0);
    // A skipped sync does not even log its start and end.
    EXPECT_TRUE(logging->lines.empty());

    // Commits written through the synchroniser's own connections are sent.
    const CommitId b = sourceHistory.commit(a, "b", {blobData(countingBytes(1, 1))});
    const CommitId c = targetHistory.commit(a, "c", {blobData(countingBytes(2, 2))});
    const CommitSynchronizerInfo changed = sync->sync(logging);
    EXPECT_TRUE(changed.need_transmit);
    EXPECT_EQ(changed.fetch.commits, 1U);
    EXPECT_EQ(changed.push.commits, 1U);
    EXPECT_EQ(source->commitIds(), (std::set<CommitId>{a, b, c}));
    EXPECT_EQ(target->commitIds(), (std::set<CommitId>{a, b, c}));
    // A null logging is accepted and merely means no lines. This also takes in the writes the
    // previous sync made on both sides.
    EXPECT_FALSE(sync->sync(nullptr).need_transmit);

    // So are those of another connection to one of the files.
    const auto other = CommitDatabaseSQLite::open(target->path(), false);
    // Written through a second connection to the target's file, so target itself took no part in
    // the write.
    const CommitId d = History(other).commit(c, "d");
    logging->lines.clear();
    EXPECT_EQ(sync->sync(logging).push.commits, 1U);
    EXPECT_TRUE(source->commitExists(d));

    // Equal databases: work is done, nothing is sent.
    logging->lines.clear();
    // A new synchronizer remembers nothing, so it goes through both databases and reports
    // need_transmit although the counts stay at zero.
    const CommitSynchronizerInfo equal = CommitSynchronizer::make(source, target, Mode::Sync, 10)->sync(logging);
    EXPECT_TRUE(equal.need_transmit);
    expectTransmit(equal.fetch, 0, 0, 0, 0);
    expectTransmit(equal.push, 0, 0, 0, 0);
    EXPECT_EQ(logging->lines, (Lines{"20 sync started.", "20 sync ended."}));
}

// Covers the gap between a sync's last log line and its return. A commit landing there must not be
// taken for one already seen, or it would stay unsent until some later write.
TEST_F(CommitSynchronizerTest, ACommitByAnotherConnectionWhileASyncEndsIsSentByTheNext) {
    // Runs the action once, when the sync logs its end.
    class LoggingAtEnd final : public Logging {
    public:
        explicit LoggingAtEnd(std::function<void()> action) : action_(std::move(action)) {}
        void log(std::uint8_t, const std::string& message) override {
            if (message == "sync ended." && action_) {
                // The action is taken out of the member before it runs, so a later "sync ended."
                // does not run it again.
                std::exchange(action_, nullptr)();
            }
        }

    private:
        std::function<void()> action_;
    };
    struct Case {
        Mode mode;
        bool onSource;
    };
    // Fetch is tried with a change on the source and Push with one on the target, the sides those
    // modes send from. Sync is tried with both.
    const std::vector<Case> cases{
        {Mode::Fetch, true}, {Mode::Push, false}, {Mode::Sync, true}, {Mode::Sync, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.mode)) + (c.onSource ? " on source" : " on target"));
        // Mode and side together make the file names unique, as Sync appears twice in the same
        // folder.
        const std::string name = std::to_string(static_cast<int>(c.mode)) + (c.onSource ? "s" : "t");
        const auto from = CommitDatabaseSQLite::create(folder / ("source-" + name + ".db"), "");
        const auto to = CommitDatabaseSQLite::create(folder / ("target-" + name + ".db"), "");
        // root lies on the side that will get the late commit and serves as its parent. The other
        // side has a commit of its own, so neither database is empty.
        const CommitId root = History(c.onSource ? from : to).commit(CommitId::invalid(), "root");
        History(c.onSource ? to : from).commit(CommitId::invalid(), "other");
        const auto sync = CommitSynchronizer::make(from, to, c.mode, 10);
        CommitId late;
        // The callback runs inside sync(), so late is set before the call returns. The second
        // connection is released when the callback ends.
        sync->sync(std::make_shared<LoggingAtEnd>([&] {
            const auto other = CommitDatabaseSQLite::open((c.onSource ? from : to)->path(), false);
            late = History(other).commit(root, "late");
        }));

        const CommitSynchronizerInfo next = sync->sync(nullptr);
        EXPECT_TRUE(next.need_transmit);
        // Exactly one commit, the late one, travels now: root went over in the first sync.
        EXPECT_EQ(next.fetch.commits, c.onSource ? 1U : 0U);
        EXPECT_EQ(next.push.commits, c.onSource ? 0U : 1U);
        EXPECT_TRUE((c.onSource ? to : from)->commitExists(late));
        // The writes of that sync make none work again.
        EXPECT_FALSE(sync->sync(nullptr).need_transmit);
    }
}

// The facade writes through the same source object the synchronizer reads, so the changes come
// from its own connection rather than from a second one.
TEST_F(CommitSynchronizerTest, CommitsMadeThroughTheFacadeBetweenSyncsAreSent) {
    const CommitTesting::CommitDocuments documents;
    const auto facade = CommitDatabase::make(source);
    facade->extendDefinitions(documents.definitions);
    const auto sync = synchronizer(Mode::Sync);
    // This first sync carries the definitions over and leaves nothing pending, so the next one
    // that works has just the three edits to send.
    sync->sync(nullptr);
    EXPECT_FALSE(sync->sync(nullptr).need_transmit);

    CommitId head = CommitId::invalid();
    for (int i = 0; i < 3; ++i) {
        // Each edit builds on the state at the previous head, which gives a line of three commits.
        // The first starts from the state of the invalid id, that is, from no commit.
        const auto edits = CommitMutableState::make(facade->state(head));
        edits->set(documents.notes, documents.key(1), documents.document("title " + std::to_string(i)));
        head = facade->commitMutations("edit " + std::to_string(i), edits);
    }
    const CommitSynchronizerInfo info = sync->sync(logging);
    EXPECT_TRUE(info.need_transmit);
    EXPECT_EQ(info.fetch.commits, 3U);
    EXPECT_EQ(target->commitIds(), source->commitIds());
    const auto copied = CommitDatabase::make(target)->state(head);
    // Reads the copy through a facade of its own: the last edit, with i at 2, decides the title.
    EXPECT_EQ(CommitTesting::CommitDocuments::titleOf(copied->get(documents.notes, documents.key(1))), "title 2");
    EXPECT_FALSE(sync->sync(nullptr).need_transmit);
}

// A sync that throws must not count as done. If it did, the second attempt would see no change and
// return without an error.
TEST_F(CommitSynchronizerTest, ASyncThatFailsIsTriedAgain) {
    const CommitId a = sourceHistory.commit(CommitId::invalid(), "a");
    // Data no opcode list decodes from.
    sourceHistory.store(a, "bad", static_cast<std::uint32_t>(CommitType::Mutations), CommitId::invalid(),
                        Blob{0xff, 0xff});
    const auto sync = synchronizer(Mode::Fetch);
    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(attempt);
        try {
            sync->sync(nullptr);
            ADD_FAILURE() << "no error";
        } catch (const Error& error) {
            EXPECT_EQ(error.domain(), "StreamErrors");
        }
        // The good commit a reaches the target and stays there, while the undecodable one does
        // not, on the first attempt as on the second.
        EXPECT_EQ(target->commitIds(), std::set<CommitId>{a});
    }
}

// Small blobs of a commit share a pack as long as their sum stays below the limit of 10. Sizes 1,
// 2 and 3 add up to 6; the blob of 4 would bring the sum to 10, so it is streamed by itself.
TEST_F(CommitSynchronizerTest, PacksSmallBlobsAndStreamsLargeOnesInChunks) {
    const auto b1 = blobData(countingBytes(1, 1)), b2 = blobData(countingBytes(2, 2)),
               b3 = blobData(countingBytes(3, 3)), b4 = blobData(countingBytes(4, 4)),
               b100 = blobData(countingBytes(100, 5)), b10 = blobData(countingBytes(10, 6)),
               empty = blobData({});
    // The blobs are listed out of size order on purpose: the expected log has the pack first, then
    // 100 bytes, then 4.
    const CommitId a = sourceHistory.commit(CommitId::invalid(), "a", {b100, b3, b1, b4, b2});
    const CommitId b = sourceHistory.commit(a, "b", {b10});
    const CommitId c = sourceHistory.commit(b, "c", {empty});
    const CommitSynchronizerInfo info = synchronizer(Mode::Fetch)->sync(logging);
    const Lines expected = concat({
        {"20 sync started.", "20 fetch:create data for a group of 3 blob(s) (size=6).",
         "20 fetch:create blobs (transmitted=3, created=3)"},
        streamed("fetch:", b100->blobId(), 100, 10),
        streamed("fetch:", b4->blobId(), 4, 10),
        {"20 fetch:commit " + hex(a) + " a."},
        // A blob of exactly the limit stands alone, in one chunk.
        streamed("fetch:", b10->blobId(), 10, 10),
        {"20 fetch:commit " + hex(b) + " b."},
        // A blob of 0 bytes alone: created and frozen, nothing written.
        streamed("fetch:", empty->blobId(), 0, 10),
        {"20 fetch:commit " + hex(c) + " c.", "20 sync ended."},
    });
    EXPECT_EQ(logging->lines, expected);
    EXPECT_EQ(info.fetch.blobs, 7U);
    // 1 + 2 + 3 + 4 from the small ones, 100 and 10 from the others and 0 from the empty one make
    // 120. Packed and streamed blobs count alike.
    EXPECT_EQ(info.fetch.blob_bytes, 120U);
    for (const auto& blob : {b1, b2, b3, b4, b100, b10, empty}) {
        EXPECT_EQ(target->blob(blob->blobId()), blob->blob());
    }
}

// Two blobs of 6 bytes would make 12, above the limit of 10, so each is streamed in a single chunk
// although both are small.
TEST_F(CommitSynchronizerTest, TwoBlobsThatFillAPackTravelApart) {
    const auto x = blobData(countingBytes(6, 1)), y = blobData(countingBytes(6, 2));
    const CommitId a = sourceHistory.commit(CommitId::invalid(), "a", {x, y});
    synchronizer(Mode::Fetch)->sync(logging);
    const auto [first, second] = x->blobId() < y->blobId() ? std::pair(x, y) : std::pair(y, x);
    const Lines blobs =
        concat({streamed("fetch:", first->blobId(), 6, 10), streamed("fetch:", second->blobId(), 6, 10)});
    // Each blob gives a create, a write and a freeze line, so there are 6, plus the start, the
    // commit and the end. The assertion also guards the iterator arithmetic that follows.
    ASSERT_EQ(logging->lines.size(), blobs.size() + 3);
    // Equal sizes come in no fixed order.
    const Lines middle(logging->lines.begin() + 1, logging->lines.end() - 2);
    // Comparing as multisets ignores which of the two went first.
    EXPECT_EQ(std::multiset<std::string>(middle.begin(), middle.end()),
              std::multiset<std::string>(blobs.begin(), blobs.end()));
    EXPECT_EQ(logging->lines[logging->lines.size() - 2], "20 fetch:commit " + hex(a) + " a.");
}

// The receiver is asked about blobs apart from commits: the commit is new to the target, its blob
// is not, so no blob line appears and the blob counts stay at 0.
TEST_F(CommitSynchronizerTest, BlobsTheReceiverHoldsAreNotSent) {
    const auto x = blobData(countingBytes(30, 1));
    const CommitId a = sourceHistory.commit(CommitId::invalid(), "a", {x});
    target->createBlobs({x});
    const CommitSynchronizerInfo info = synchronizer(Mode::Fetch)->sync(logging);
    EXPECT_EQ(logging->lines, (Lines{"20 sync started.", "20 fetch:commit " + hex(a) + " a.", "20 sync ended."}));
    expectTransmit(info.fetch, 1, source->commitData(a)->data.size(), 0, 0);
}

// A blob that was begun but not frozen counts as unknown to the receiver, so the sync must finish
// it rather than skip it or fail because the row exists.
TEST_F(CommitSynchronizerTest, AnInterruptedBlobStreamIsWrittenAgainAndFrozen) {
    const auto x = blobData(countingBytes(25, 9));
    const CommitId a = sourceHistory.commit(CommitId::invalid(), "a", {x});
    // What a stream stopped after its first chunk leaves: a zero-filled row, not frozen.
    ASSERT_TRUE(target->createZeroBlob(x->blobId(), Bytes, 25));
    target->writeBlob(x->blobId(), x->blob().data(), 10, 0);
    // Confirms the starting point: the row exists with 10 of its 25 bytes written, yet the target
    // still reports the blob as unknown.
    ASSERT_EQ(target->unknownBlobIds({x->blobId()}), std::set<BlobId>{x->blobId()});

    const CommitSynchronizerInfo info = synchronizer(Mode::Fetch)->sync(logging);
    // No create line is expected, but the writes start again at offset 0, not at 10, so all 25
    // bytes are sent and counted.
    EXPECT_EQ(logging->lines, concat({{"20 sync started."}, streamed("fetch:", x->blobId(), 25, 10, false),
                                      {"20 fetch:commit " + hex(a) + " a.", "20 sync ended."}}));
    EXPECT_EQ(info.fetch.blobs, 1U);
    EXPECT_EQ(info.fetch.blob_bytes, 25U);
    EXPECT_EQ(target->blob(x->blobId()), x->blob());
    EXPECT_TRUE(target->commitExists(a));
}

// The Disable and the Merge commit count among the 5 commits but add nothing to the commit bytes,
// so the sum takes in a, b and c alone.
TEST_F(CommitSynchronizerTest, DisableAndMergeCommitsCarryNoBytes) {
    const CommitId a = sourceHistory.commit(CommitId::invalid(), "a");
    const CommitId b = sourceHistory.commit(a, "b");
    const CommitId d = sourceHistory.store(b, "d", static_cast<std::uint32_t>(CommitType::Disable), a, {});
    const CommitId c = sourceHistory.commit(a, "c", {blobData(countingBytes(2, 2))});
    // The merge stands on d and has c as its target, which ties the two branches from a together.
    const CommitId m = sourceHistory.store(d, "m", static_cast<std::uint32_t>(CommitType::Merge), c, {});
    const CommitSynchronizerInfo info = synchronizer(Mode::Fetch)->sync(nullptr);
    const std::uint64_t bytes =
        source->commitData(a)->data.size() + source->commitData(b)->data.size() + source->commitData(c)->data.size();
    expectTransmit(info.fetch, 5, bytes, 1, 2);
    EXPECT_EQ(target->commitIds(), (std::set<CommitId>{a, b, c, d, m}));
}

// Each side adds commits of another shape onto a history both hold; every commit goes
// in the order the sort of the target's records and the source's new ones gives it.
TEST_F(CommitSynchronizerTest, CommitsGoInTheOrderOfTheWholeSort) {
    const auto mutations = static_cast<std::uint32_t>(CommitType::Mutations);
    const auto disable = static_cast<std::uint32_t>(CommitType::Disable);
    const auto merge = static_cast<std::uint32_t>(CommitType::Merge);
    // A commit of a side: on the named parent (a base commit "a" to "c", one added before
    // on that side, or "" for a root), of the kind, with a target named alike.
    struct Added {
        bool onSource;
        std::string name, parent;
        std::uint32_t type;
        std::string target;
    };
    struct Case {
        std::string what;
        std::vector<Added> added;
    };
    const std::vector<Case> cases{
        {"branches on one head", {{true, "x", "c", mutations, ""}, {true, "y", "c", mutations, ""},
                                  {true, "z", "x", mutations, ""}, {false, "p", "c", mutations, ""},
                                  {false, "q", "c", mutations, ""}, {false, "r", "q", mutations, ""}}},
        {"lines on two commits", {{true, "x", "a", mutations, ""}, {true, "y", "c", mutations, ""},
                                  {false, "p", "b", mutations, ""}, {false, "q", "c", mutations, ""}}},
        {"a disable of an older commit", {{true, "x", "c", disable, "a"}, {true, "y", "x", mutations, ""},
                                          {false, "p", "c", disable, "c"}, {false, "q", "p", mutations, ""}}},
        {"a merge of a new line", {{true, "x", "c", mutations, ""}, {true, "y", "b", mutations, ""},
                                   {true, "z", "x", merge, "y"}, {false, "p", "c", merge, "b"}}},
        {"new roots", {{true, "x", "", mutations, ""}, {true, "y", "", mutations, ""}, {true, "z", "y", mutations, ""},
                       {false, "p", "", mutations, ""}, {false, "q", "p", mutations, ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Testing::TemporaryFolder caseFolder;
        const auto from = CommitDatabaseSQLite::create(caseFolder / "source.db", "");
        const auto to = CommitDatabaseSQLite::create(caseFolder / "target.db", "");
        History sourceSide{from}, targetSide{to};
        std::map<std::string, CommitId> ids{{"", CommitId::invalid()}};
        std::map<CommitId, std::string> names;
        // Builds the shared line a, b, c on both sides: the name is the letter after the parent's,
        // so "" gives 'a' and "b" gives 'c'. The check confirms that both databases got the same
        // ids, without which the histories would not overlap.
        for (const std::string parent : {"", "a", "b"}) {
            const std::string name(1, static_cast<char>(parent.empty() ? 'a' : parent[0] + 1));
            ids[name] = sourceSide.commit(ids.at(parent), name);
            EXPECT_EQ(targetSide.commit(ids.at(parent), name), ids[name]);
        }
        for (const Added& added : c.added) {
            History& side = added.onSource ? sourceSide : targetSide;
            // commit() passes no target, so the target field matters for Disable and Merge entries
            // alone.
            ids[added.name] = added.type == mutations ? side.commit(ids.at(added.parent), added.name)
                                                      : side.store(ids.at(added.parent), added.name, added.type,
                                                                   ids.at(added.target), {});
        }
        // Reverse lookup from id to name, used to make both the expected order and the order found
        // readable in a failure.
        for (const auto& [name, id] : ids) {
            names[id] = name;
        }
        // Taken before the sync changes the two databases. It starts with all the target's
        // records; the source's new ones are appended below.
        std::vector<std::shared_ptr<CommitData>> listed = to->commitDatas();
        const std::set<CommitId> sourceIds = from->commitIds(), targetIds = to->commitIds();
        std::set<CommitId> fetched, pushed;
        // What the source has and the target lacks is fetched; the reverse is pushed. Both inputs
        // are sets and so sorted, as std::set_difference requires.
        std::set_difference(sourceIds.begin(), sourceIds.end(), targetIds.begin(), targetIds.end(),
                            std::inserter(fetched, fetched.end()));
        std::set_difference(targetIds.begin(), targetIds.end(), sourceIds.begin(), sourceIds.end(),
                            std::inserter(pushed, pushed.end()));
        for (const auto& record : from->commitDatas(fetched)) {
            listed.push_back(record);
        }
        Lines expected;
        for (const auto& [prefix, sent] : {std::pair{"fetch:", fetched}, std::pair{"push:", pushed}}) {
            // One sort over the whole list decides the order in both directions; each direction
            // then keeps just the commits it sends. For "lines on two commits" that gives x and y
            // under fetch, then p and q under push.
            for (const auto& record : CommitData::sort(listed)) {
                if (sent.count(record->header->commit_id) != 0) {
                    expected.push_back(prefix + names.at(record->header->commit_id));
                }
            }
        }
        logging->lines.clear();
        CommitSynchronizer::make(from, to, Mode::Sync, 10)->sync(logging);
        Lines sentOrder;
        for (const std::string& line : logging->lines) {
            const std::size_t at = line.find("commit ");
            if (at != std::string::npos) {
                // In "20 fetch:commit <id> x." the word is found at 9, so the prefix is the 6
                // characters from 3, "fetch:", and the id is the 40 characters from 16. For
                // "push:" the word is found at 8.
                const std::string prefix = line.substr(3, at - 3);
                sentOrder.push_back(prefix + names.at(CommitId::parse(line.substr(at + 7, 40))));
            }
        }
        EXPECT_EQ(sentOrder, expected);
        EXPECT_EQ(from->commitIds(), to->commitIds());
    }
}

// d disables b but stands on a, so b has no child and can be deleted while d still names it as
// target. The sync must not need b: a and d make the 2 commits fetched.
TEST_F(CommitSynchronizerTest, ADisableOfADeletedHeadStillSyncs) {
    const CommitId a = sourceHistory.commit(CommitId::invalid(), "a");
    const CommitId b = sourceHistory.commit(a, "b");
    const CommitId d = sourceHistory.store(a, "d", static_cast<std::uint32_t>(CommitType::Disable), b, {});
    source->deleteCommit(b);
    EXPECT_EQ(synchronizer(Mode::Sync)->sync(nullptr).fetch.commits, 2U);
    EXPECT_EQ(target->commitIds(), (std::set<CommitId>{a, d}));
}

TEST_F(CommitSynchronizerTest, RefusesDatabasesOfDifferentCodecs) {
    sourceHistory.commit(CommitId::invalid(), "a");
    {
        // Rewrites the codec name straight in the target's file. The inner scope ends this
        // connection before the database is opened again and reads the new name.
        const auto connection = SQLite::make(target->path());
        connection->open(false);
        SQliteTableMetadata::set(connection, "CodecName", Blob{'S', 't', 'r', 'e', 'a', 'm', 'R', 'a', 'w'});
    }
    const auto reopened = CommitDatabaseSQLite::open(target->path(), false);
    expectError([&] { CommitSynchronizer::make(source, reopened, Mode::Sync, 10)->sync(logging); },
                "Zorun.CommitSynchronizer", "CommitSynchronizerErrors", 1,
                "The databases use different codecs, StreamBinary and StreamRaw [sync].");
    // The refusal comes before anything is copied: the source's commit has not reached the other
    // side.
    EXPECT_TRUE(reopened->commitIds().empty());
}

// The size is checked when the synchronizer is made, not at the first sync; 1 is the smallest
// accepted. make() also takes the same database for both sides, and no sync is run on it here.
TEST(CommitSynchronizer, RefusesAPackSizeOfZero) {
    const auto database = CommitDatabaseSQLite::createInMemory();
    expectError([&] { CommitSynchronizer::make(database, database, Mode::Sync, 0); }, "Zorun.CommitSynchronizer",
                "CommitSynchronizerErrors", 0, "The size of packed blobs must be at least 1 [make].");
    const auto made = CommitSynchronizer::make(database, database, Mode::Push, 1);
    EXPECT_EQ(made->mode(), Mode::Push);
    EXPECT_EQ(made->size_of_packed_blobs(), 1U);
    EXPECT_EQ(made->source(), made->target());
}

}  // namespace
}  // namespace Zorun
