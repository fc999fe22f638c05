/*
 * Tests CommitDatabase as the layer above a storage driver: how commit ids are derived, what is
 * cached, which requests are refused and how writes use transactions. The tests write through the
 * facade and then look at the result through the same facade, through a second one on the same
 * driver or file, or through the driver itself. Rows that the facade would refuse are put in place
 * through the driver. Because an id is a digest of the commit's identity, the same sequence of
 * writes gives the same ids, and several tests rely on that to know an id beforehand.
 */
#include "CommitDocumentFixture.h"
#include "CommitTestSupport.h"
#include "database/DatabaseTestSupport.h"

#include "core/blobs/Zorun_BlobStream.h"
#include "core/foundation/Zorun_CommitType.h"
#include "core/paths/Zorun_ValueOpcode.h"
#include "core/paths/Zorun_ValueProgram.h"

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace Zorun::CommitTesting {
namespace {

// The component name expected in errors raised by the facade itself; errors passed on from a
// stream or a socket carry their own.
const std::string Facade = "Zorun.CommitDatabase";

// SHA-1 digests worked out with Python's hashlib over identity records written by
// hand (codec "StreamBinary": parent, type byte, target, 64-bit little-endian length,
// data; the data of an empty program is its 64-bit count 0):
// R = Mutations of the empty program on no parent, D = Disable of R on R, E = Enable of
// R on D, C = Mutations of the empty program on R, M = Merge of D into C.
const CommitId RootId = CommitId::parse("eea951019b41aa88decaa3bd97fecbd585040090");
const CommitId DisableId = CommitId::parse("714ae0931b66c927e3aa8905a3cb600de5fd08e5");
const CommitId EnableId = CommitId::parse("590dd83c73c3d0beaa38754753617cdbde34fee7");
const CommitId ChildId = CommitId::parse("a9666974666019a923e8b633cf6c1de64a3c18f0");
const CommitId MergeId = CommitId::parse("75c0c0015111d6e68af26105a620d0eeb397403a");

// Commits a mutable state to which nothing was added, so the program is empty and the id depends
// on the parent alone. With the invalid id as parent it makes a first commit. Calling it twice on
// one parent gives the same id, whatever the label.
CommitId commitEmpty(CommitDatabase& database, const CommitId& parent, const std::string& label) {
    return database.commitMutations(label, CommitMutableState::make(database.state(parent)));
}

TEST(CommitDatabaseFacade, CommitIdsAreTheDigestsOfTheirIdentity) {
    const auto database = CommitDatabase::createInMemory();
    EXPECT_EQ(commitEmpty(*database, CommitId::invalid(), "first"), RootId);
    // The label is no part of the identity, so this names the commit that already exists. The
    // stored row is kept, which is why the label read back below is still "first".
    EXPECT_EQ(commitEmpty(*database, CommitId::invalid(), "again, another label"), RootId);
    EXPECT_EQ(database->commitIds(), std::set<CommitId>{RootId});
    EXPECT_EQ(database->commitDatabasing()->commitHeader(RootId)->label, "first");

    EXPECT_EQ(database->disableCommit("undo", RootId, RootId), DisableId);
    EXPECT_EQ(database->disableCommit("undo twice", RootId, RootId), DisableId);
    EXPECT_EQ(database->enableCommit("redo", DisableId, RootId), EnableId);
    EXPECT_EQ(commitEmpty(*database, RootId, "child"), ChildId);
    // The parent is C and the target is D, the commit merged in. The order matters, as the digest
    // takes parent and target in different places.
    EXPECT_EQ(database->mergeCommit("merge", ChildId, DisableId), MergeId);
    EXPECT_EQ(database->commitIds(), (std::set<CommitId>{RootId, DisableId, EnableId, ChildId, MergeId}));
    // R and C have children. D is the parent of E and also the target of M, so E and M are the
    // commits that nothing builds on.
    EXPECT_EQ(database->headCommitIds(), (std::set<CommitId>{EnableId, MergeId}));
}

TEST(CommitDatabaseFacade, ReadsAreCachedAndMissingRecordsRefused) {
    const auto database = CommitDatabase::createInMemory();
    commitEmpty(*database, CommitId::invalid(), "first");
    database->disableCommit("undo", RootId, RootId);

    // A second facade over the same driver starts with empty caches.
    const auto reader = CommitDatabase::make(database->commitDatabasing());
    const auto header = reader->commitHeader(RootId);
    const auto root = reader->commit(RootId);
    // Equality of shared pointers means the same object here. The header was read before the
    // commit, so loading the commit must not replace the cached header with its own.
    EXPECT_EQ(reader->commitHeader(RootId), header) << "a header cached first stays the cached one";
    ASSERT_NE(root->program, nullptr);
    EXPECT_TRUE(root->program->allOpcodes().empty());
    const auto disable = reader->commit(DisableId);
    // Only the Mutations commit read above has a program, here an empty one; a Disable has a null
    // program, so callers must check before using it.
    EXPECT_EQ(disable->program, nullptr);
    // The opposite order to the one above: the commit is loaded first, and the later header read
    // returns the object that came with it.
    EXPECT_EQ(reader->commitHeader(DisableId), disable->header) << "loading a commit caches its own header";
    EXPECT_EQ(reader->commit(DisableId), disable);

    const CommitId absent = idOf(7);
    // The code tells which lookup failed first: 1 for a header, 2 for commit data and 0 for a
    // commit that a state is asked for. evalActions reports 2 because it fails on loading the
    // data.
    expectError([&] { reader->commitHeader(absent); }, Facade, "CommitErrors", 1,
                "Missing header for commit " + absent.representation() + ".");
    expectError([&] { reader->commit(absent); }, Facade, "CommitErrors", 2,
                "Missing data for commit " + absent.representation() + ".");
    expectError([&] { reader->state(absent); }, Facade, "CommitErrors", 0,
                "Missing commit " + absent.representation() + ".");
    expectError([&] { reader->evalActions(absent); }, Facade, "CommitErrors", 2,
                "Missing data for commit " + absent.representation() + ".");
}

TEST(CommitDatabaseFacade, DamagedCommitDataIsRefusedAndNotCached) {
    const auto database = CommitDatabase::createInMemory();
    // A Disable record of no target on no parent, stored under a foreign id; its
    // identity digest, from hashlib, is cf8f8c23...
    const CommitId stored = idOf(9);
    // The driver stores the record under the id it is given without comparing it to the digest, so
    // the mismatch comes to light only when the facade loads the commit.
    database->commitDatabasing()->createCommitData(record(stored, CommitId::invalid(), 1));
    const std::string message = "Corrupted Commit data, expect " + stored.representation() +
                                ", got cf8f8c231ea904e111bc2ae3ebadb30a89a639e7";
    expectError([&] { database->commit(stored); }, Facade, "CommitErrors", 3, message);
    // The same call again: had the first attempt cached the record, this one would return it
    // instead of raising the error.
    expectError([&] { database->commit(stored); }, Facade, "CommitErrors", 3, message);
    expectError([&] { database->state(stored); }, Facade, "CommitErrors", 3, message);
}

TEST(CommitDatabaseFacade, DefinitionsFollowTheDriverAndStatesKeepTheirOwn) {
    const CommitDocuments documents;
    const auto database = CommitDatabase::createInMemory();
    const auto before = database->definitions();
    // Definitions are compared by pointer: repeated reads give the same object as long as the
    // stored definitions do not change.
    EXPECT_EQ(database->definitions(), before);
    // Taken before the definitions are extended, so that it still holds the earlier ones when it
    // is used for a commit below.
    const auto oldState = database->initialState();

    // Another facade on the same driver extends the stored definitions.
    CommitDatabase::make(database->commitDatabasing())->extendDefinitions(documents.definitions);
    const auto after = database->definitions();
    EXPECT_NE(after, before);
    EXPECT_EQ(database->definitions(), after);
    // The database began with empty definitions, so after the extension its digest equals that of
    // the added definitions alone.
    EXPECT_EQ(database->definitionsHexDigest(), documents.definitions->hexdigest());
    EXPECT_NE(after.get(), documents.definitions.get()) << "the facade keeps a copy of its own";

    expectError([&] { database->commitMutations("old", CommitMutableState::make(oldState)); }, Facade, "CommitErrors",
                30, "The Definitions used by the state is not the Database Definitions.");
    // This state comes from a database that was never extended, so its definitions do not match
    // either. Both refusals happen before anything is written, as the empty id set at the end
    // shows.
    const auto foreign = CommitDatabase::createInMemory();
    expectError([&] { database->commitMutations("foreign", CommitMutableState::make(foreign->initialState())); },
                Facade, "CommitErrors", 30, "The Definitions used by the state is not the Database Definitions.");
    EXPECT_TRUE(database->commitIds().empty());
}

TEST(CommitDatabaseFacade, BlobsAreStoredByContentAndMissingBlobsRefuseACommit) {
    const CommitDocuments documents;
    const auto database = documents.database();
    const BlobLayout layout(BlobLayout::Float, 1);
    const Blob bytes(16, 3);
    const BlobId blobId = database->createBlob(layout, bytes);
    EXPECT_EQ(blobId, BlobId::fromContent(layout, bytes));
    // The id is computed from layout and content, so storing the same bytes again is no error and
    // returns the same id.
    EXPECT_EQ(database->createBlob(layout, bytes), blobId);
    EXPECT_EQ(database->blob(blobId), bytes);

    const auto stream = database->blobStreamCreate(layout, 8);
    const Blob half(4, 1);
    database->blobStreamAppend(stream, half.data(), half.size());
    // Only 4 of the 8 announced bytes were appended, so 8 - 4 = 4 are missing. The refused close
    // also ends the stream; it can't be filled up and closed again.
    expectError([&] { database->blobStreamClose(stream); }, "Zorun.BlobStream", "BlobStreamErrors", 2,
                "missing 4 bytes to close the stream for the expected size of 8 bytes.");
    // Four bytes at offset 4 would have fitted the 8-byte stream, so the throw can't be put down
    // to the range.
    EXPECT_ANY_THROW(database->commitDatabasing()->blobStreamWrite(stream->streamId(), half.data(), 4, 4))
        << "the driver's stream is gone";
    EXPECT_EQ(database->blobIds(), std::set<BlobId>{blobId});

    const auto whole = database->blobStreamCreate(layout, 4);
    database->blobStreamAppend(whole, half.data(), half.size());
    EXPECT_EQ(database->blobStreamClose(whole), BlobId::fromContent(layout, half));

    // The id is computed without storing the blob, which makes the document below refer to content
    // the database does not have.
    const BlobId unknown = BlobId::fromContent(layout, Blob(4, 9));
    auto document = documents.document("with a file");
    document->set("file", ValueBlobId::make(unknown));
    const auto mutable_ = CommitMutableState::make(database->initialState());
    mutable_->set(documents.notes, documents.key(1), document);
    expectError([&] { database->commitMutations("file", mutable_); }, Facade, "CommitErrors", 20,
                "Missing blob " + unknown.representation() + ".");
    EXPECT_TRUE(database->commitIds().empty());
    database->createBlob(layout, Blob(4, 9));
    // The mutable state survives the refused commit: once the blob is stored, the same object can
    // be committed without being rebuilt.
    EXPECT_TRUE(database->commitExists(database->commitMutations("file", mutable_)));
}

TEST(CommitDatabaseFacade, FactoriesTellMemoryFromFilesAndRemoteNeedsAServer) {
    const Testing::TemporaryFolder folder;
    const auto file = CommitDatabase::create(folder / "commits.db", "doc");
    EXPECT_FALSE(file->inMemory());
    EXPECT_EQ(file->documentation(), "doc");
    file->close();
    EXPECT_TRUE(file->isClosed());
    // The check runs after close, on the file that was left behind.
    EXPECT_TRUE(CommitDatabase::isCompatible(folder / "commits.db"));
    EXPECT_FALSE(CommitDatabase::open(folder / "commits.db", true)->inMemory());
    EXPECT_TRUE(CommitDatabase::createInMemory()->inMemory());
    // Written out with a try block because component and domain alone are compared. Joining them
    // in one string lets a single expectation show both when it fails.
    try {
        CommitDatabase::connectLocal(folder / "socket");
        ADD_FAILURE() << "connected to a socket that is not there";
    } catch (const Error& error) {
        EXPECT_EQ(error.component() + "|" + error.domain(), "Zorun.Socket|GeneralErrors");
    }
}

TEST(CommitDatabaseWriting, RefusalsNameTheirCommits) {
    const auto database = CommitDatabase::createInMemory();
    const CommitId root = commitEmpty(*database, CommitId::invalid(), "root");
    const CommitId child = commitEmpty(*database, root, "child");
    const CommitId absent = idOf(5);
    // The invalid id is allowed as the parent of a first Mutations commit but not of a Disable. It
    // prints as 40 zeros.
    expectError([&] { database->disableCommit("x", CommitId::invalid(), root); }, Facade, "CommitErrors", 0,
                "Missing commit " + std::string(40, '0') + ".");
    expectError([&] { database->enableCommit("x", root, absent); }, Facade, "CommitErrors", 0,
                "Missing commit " + absent.representation() + ".");
    // The state is put together by hand because state() refuses an unknown id. It carries the
    // database's current definitions, so the definitions check passes and it is the parent check
    // that refuses.
    expectError([&] { database->commitMutations("x", CommitMutableState::make(CommitState::make(
                                                          absent, database->definitions(), {}))); },
                Facade, "CommitErrors", 0, "Missing commit " + absent.representation() + ".");
    expectError([&] { database->commitMutations("x", nullptr); }, Facade, "ContainerErrors", 0,
                "Unexpected null value [commitMutations].");
    // Three ways to be related: a commit with itself, a target that is an ancestor of the parent,
    // and a parent that is an ancestor of the target. A merge needs two commits of which neither
    // descends from the other.
    for (const auto& [parent, merged] : {std::pair{root, root}, std::pair{child, root}, std::pair{root, child}}) {
        // The init-captures give the lambda ordinary references, since C++17 does not let a lambda
        // capture structured bindings.
        expectError([&, &parent = parent, &merged = merged] { database->mergeCommit("x", parent, merged); },
                    Facade, "CommitErrors", 2,
                    "commit " + parent.representation() + " and " + merged.representation() +
                        " is not mergeable (one is the ancestor of the other).");
    }
    EXPECT_TRUE(database->isAncestor(root, child));
    EXPECT_FALSE(database->isAncestor(child, root));
    // Just root and child are stored, so none of the refused writes left a commit behind.
    EXPECT_EQ(database->commitIds().size(), 2u);
}

// The parent checks and the definitions of a facade see what another facade on the
// file did between its calls, and what a rollback took back.
TEST(CommitDatabaseWriting, ChecksSeeOtherWritersAndRollbacks) {
    const Testing::TemporaryFolder folder;
    const auto mine = CommitDatabase::create(folder / "shared.db", "");
    const auto other = CommitDatabase::open(folder / "shared.db", false);
    auto& driver = *mine->commitDatabasing();
    driver.beginTransaction(2);
    const CommitId root = commitEmpty(*mine, CommitId::invalid(), "root");
    const CommitId child = commitEmpty(*mine, root, "child");
    // The rollback goes through the driver, past the facade that wrote both commits. What the
    // facade remembers of them must not let the parent check succeed afterwards.
    driver.rollback();
    const auto onChild = CommitMutableState::make(CommitState::make(child, mine->definitions(), {}));
    expectError([&] { mine->commitMutations("x", onChild); }, Facade, "CommitErrors", 0,
                "Missing commit " + child.representation() + ".");

    // The rolled back commits are written again and get the ids they had, because their identity
    // is the same. That lets onChild, built earlier, name an existing commit once more.
    EXPECT_EQ(commitEmpty(*mine, CommitId::invalid(), "root"), root);
    EXPECT_EQ(commitEmpty(*mine, root, "child"), child);
    // The deletion comes from another connection to the file, so the facade under test can't know
    // of it from its own calls.
    other->deleteCommit(child);
    expectError([&] { mine->commitMutations("x", onChild); }, Facade, "CommitErrors", 0,
                "Missing commit " + child.representation() + ".");
    expectError([&] { mine->disableCommit("x", root, child); }, Facade, "CommitErrors", 0,
                "Missing commit " + child.representation() + ".");

    const CommitDocuments documents;
    const auto before = mine->definitions();
    other->extendDefinitions(documents.definitions);
    // The pointer changes although this facade extended nothing; it has to notice that the stored
    // definitions moved.
    EXPECT_NE(mine->definitions(), before);
    EXPECT_EQ(mine->definitionsHexDigest(), documents.definitions->hexdigest());
    EXPECT_EQ(mine->commitIds(), (std::set<CommitId>{root}));
}

// With no commit or a single head there is nothing to merge, and the result is empty. Otherwise
// the last commit is the base and the other heads are merged into it one at a time, each merge
// becoming the parent of the next. Three heads thus need two merges, and the id of the second is
// returned.
TEST(CommitDatabaseWriting, ReduceHeadsMergesEveryOtherHeadInIdOrder) {
    const auto database = CommitDatabase::createInMemory();
    EXPECT_EQ(database->reduceHeads(), std::nullopt);
    const CommitId root = commitEmpty(*database, CommitId::invalid(), "root");
    EXPECT_EQ(database->reduceHeads(), std::nullopt);
    const CommitId disable = database->disableCommit("d", root, root);
    const CommitId enable = database->enableCommit("e", root, root);
    const CommitId last = commitEmpty(*database, root, "last");
    // The expectations below take this commit as the base of the first merge, so the test stops
    // here if another one counts as last.
    ASSERT_EQ(database->lastCommitId(), last);

    const auto& driver = database->commitDatabasing();
    // reduceHeads opens a transaction of its own and refuses to run within another. The caller's
    // transaction must still be open after the refusal, hence the check and the explicit rollback.
    driver->beginTransaction(0);
    expectError([&] { database->reduceHeads(); }, Facade, "SQLiteErrors", 20,
                "Start a transaction while a transaction is already in progress [reduceHeads].");
    EXPECT_TRUE(driver->inTransaction());
    driver->rollback();

    // std::minmax returns references to its arguments, so it needs named commits that live as long
    // as first and second; temporaries would leave them dangling.
    const auto [first, second] = std::minmax(disable, enable);
    const std::optional<CommitId> reduced = database->reduceHeads();
    ASSERT_TRUE(reduced.has_value());
    EXPECT_FALSE(driver->inTransaction());
    EXPECT_EQ(database->headCommitIds(), std::set<CommitId>{*reduced});
    // Walks back from the result: the outer merge targets the greater id, its parent is the merge
    // that targets the smaller one, and the parent of that is the base.
    const auto merge = database->commitHeader(*reduced);
    EXPECT_EQ(merge->label, "merge of " + second.representation());
    EXPECT_EQ(merge->target_commit_id, second);
    const auto firstMerge = database->commitHeader(merge->parent_commit_id);
    EXPECT_EQ(firstMerge->label, "merge of " + first.representation());
    EXPECT_EQ(firstMerge->target_commit_id, first);
    EXPECT_EQ(firstMerge->parent_commit_id, last);
}

TEST(CommitDatabaseWriting, OnlyHeadsAreDeletedAndResetKeepsTheFirst) {
    const auto database = CommitDatabase::createInMemory();
    const CommitId root = commitEmpty(*database, CommitId::invalid(), "root");
    const CommitId child = commitEmpty(*database, root, "child");
    const CommitId side = database->disableCommit("side", root, root);
    const CommitId merge = database->mergeCommit("merge", child, side);
    // root is a parent twice and child once. side has no child, but being the target of the merge
    // is enough to stop it from being a head.
    for (const CommitId& id : {root, child, side}) {
        expectError([&] { database->deleteCommit(id); }, Facade, "CommitErrors", 11,
                    id.representation() + " is not a head.");
    }
    database->deleteCommit(merge);
    EXPECT_EQ(database->headCommitIds(), (std::set<CommitId>{child, side}));
    // The header must be gone from the facade's cache as well as from the table, or this read
    // would still succeed.
    expectError([&] { database->commitHeader(merge); }, Facade, "CommitErrors", 1,
                "Missing header for commit " + merge.representation() + ".");
    database->deleteCommit(side);
    EXPECT_EQ(database->headCommitIds(), std::set<CommitId>{child});

    // Gives child a descendant again, so that the reset has a chain to remove and not just a
    // single head.
    database->disableCommit("again", child, root);
    database->resetCommits();
    EXPECT_EQ(database->commitIds(), std::set<CommitId>{root});
    expectError([&] { database->commit(child); }, Facade, "CommitErrors", 2,
                "Missing data for commit " + child.representation() + ".");
}

TEST(CommitDatabaseWriting, ForwardFollowsSmallestChildrenThenMerges) {
    const auto database = CommitDatabase::createInMemory();
    const CommitId root = commitEmpty(*database, CommitId::invalid(), "root");
    EXPECT_EQ(database->forward(root), root);
    const CommitId a = database->disableCommit("a", root, root);
    const CommitId b = database->enableCommit("b", root, root);
    const CommitId small = std::min(a, b);
    const CommitId large = std::max(a, b);
    // There are two heads here, so the answer comes from walking: of the children of root, the one
    // with the smaller id is followed.
    EXPECT_EQ(database->forward(root), small);
    // A merge of the smaller branch into the larger one: the smaller commit has no
    // child, so the walk jumps to the merge that took it.
    const CommitId merge = database->mergeCommit("m", large, small);
    EXPECT_EQ(database->forward(root), merge) << "a single head is the answer";
    const CommitId other = commitEmpty(*database, root, "other");
    // other made a second head, so this is a real walk. small has no child, but merge has it as
    // target, and the walk goes on from there.
    EXPECT_EQ(database->fastForward(small), merge);
    EXPECT_EQ(database->fastForward(other), other);
    // An id the database does not hold is returned unchanged and raises no error.
    EXPECT_EQ(database->fastForward(idOf(3)), idOf(3));
    // Which child is smallest depends on the digests. If it is other, both sides end there; if it
    // is small, both end at merge.
    EXPECT_EQ(database->forward(root), database->fastForward(std::min({a, b, other})));
}

// Each of the two rows names the other as its parent. The facade could not write this, as it
// checks that a parent exists, so the rows go in through the driver. The walk goes from 1 to 2 and
// is stopped on coming back to 1, where it would otherwise never end.
TEST(CommitDatabaseWriting, FastForwardRefusesRowsThatLoop) {
    const auto database = CommitDatabase::createInMemory();
    const auto& driver = database->commitDatabasing();
    driver->createCommitData(record(idOf(1), idOf(2)));
    driver->createCommitData(record(idOf(2), idOf(1)));
    expectError([&] { database->fastForward(idOf(1)); }, Facade, "GeneralErrors", 0,
                "The commit graph loops back to " + idOf(1).representation() + ".");
}

// Each write outside a caller's transaction is a transaction of its own, committed on
// return or rolled back on a refusal; inside a caller's transaction it stays there; a
// write transaction whose work fails takes back what it wrote, caches included.
TEST(CommitDatabaseWriting, WritesCommitInTheirOwnTransactionOrStayInTheCallers) {
    Testing::TemporaryFolder folder;
    const auto path = folder / "writes.db";
    const auto database = CommitDatabase::create(path, "");
    // A second, read-only connection acts as the witness: it sees what has been committed to the
    // file and nothing of a transaction still open on the first.
    const auto other = CommitDatabase::open(path, true);
    const auto& driver = database->commitDatabasing();

    EXPECT_EQ(commitEmpty(*database, CommitId::invalid(), "root"), RootId);
    EXPECT_EQ(database->disableCommit("undo", RootId, RootId), DisableId);
    EXPECT_EQ(database->enableCommit("redo", DisableId, RootId), EnableId);
    EXPECT_FALSE(driver->inTransaction());
    EXPECT_EQ(other->commitIds(), (std::set<CommitId>{RootId, DisableId, EnableId})) << "each write is committed";
    expectError([&] { database->disableCommit("x", RootId, idOf(3)); }, Facade, "CommitErrors", 0,
                "Missing commit " + idOf(3).representation() + ".");
    EXPECT_FALSE(driver->inTransaction()) << "a refusal leaves no transaction open";

    driver->beginTransaction(0);
    EXPECT_EQ(commitEmpty(*database, RootId, "child"), ChildId);
    EXPECT_TRUE(driver->inTransaction()) << "the caller's transaction is left to the caller";
    // The row is visible inside the open transaction but not yet to the other connection, which
    // shows that the write did not commit on its own.
    EXPECT_FALSE(other->commitExists(ChildId));
    driver->rollback();
    EXPECT_FALSE(database->commitExists(ChildId));

    CommitId undone;
    EXPECT_THROW(database->inWriteTransaction([&] {
        // The id is kept in a variable outside the lambda, since the exception leaves no return
        // value and the checks below need to name the commit that was taken back.
        undone = database->disableCommit("undo again", EnableId, RootId);
        EXPECT_TRUE(driver->inTransaction());
        throw std::runtime_error("the work fails");
    }), std::runtime_error);
    EXPECT_FALSE(driver->inTransaction());
    EXPECT_FALSE(database->commitExists(undone));
    expectError([&] { database->commitHeader(undone); }, Facade, "CommitErrors", 1,
                "Missing header for commit " + undone.representation() + ".");
    // Same parent, type and target, hence the same id as the commit taken back. The result of the
    // work is passed through as the result of inWriteTransaction.
    EXPECT_EQ(database->inWriteTransaction([&] { return database->disableCommit("second", EnableId, RootId); }), undone);
    // An existing commit keeps its first label, so reading "second" proves that neither the row
    // nor a cached header of the failed attempt remained.
    EXPECT_EQ(database->commitHeader(undone)->label, "second");
    EXPECT_TRUE(other->commitExists(undone));
}

// Commits written one after another, a large one among them, each store their own data
// and no bytes of the one before: a Disable none, a Mutations commit its program's
// encoding, and every id is the digest of what was stored.
TEST(CommitDatabaseWriting, EachCommitStoresOnlyItsOwnData) {
    const CommitDocuments documents;
    const auto database = documents.database();
    const auto& codec = database->streamCodecInstancing();
    // The title of each Mutations commit in turn; an empty one stands for a Disable of
    // the head on the head.
    const std::vector<std::string> titles = {std::string(100000, 'a'), "short", "", "after",
                                             std::string(70000, 'b'), ""};
    CommitId head;
    for (std::size_t index = 0; index < titles.size(); ++index) {
        // Stays empty for a Disable, which is then exactly the data expected in its row.
        Blob expected;
        CommitId id;
        if (titles[index].empty()) {
            id = database->disableCommit("undo", head, head);
        } else {
            const auto mutable_ = CommitMutableState::make(database->state(head));
            mutable_->set(documents.notes, documents.key(1), documents.document(titles[index]));
            // Encoded before the commit and with the database's own codec, so the stored bytes are
            // compared to a value that did not pass through the write.
            expected = ValueOpcode::encode(mutable_->mutations()->allOpcodes(), codec);
            id = database->commitMutations("note", mutable_);
        }
        const auto stored = database->commitDatabasing()->commitData(id);
        ASSERT_NE(stored, nullptr) << "step " << index;
        EXPECT_EQ(stored->data, expected) << "step " << index;
        const auto& header = *stored->header;
        // Recomputes the id from what was read back, so a wrong parent, type, target or data byte
        // in the row would give another digest.
        EXPECT_EQ(Commit::identityId(header.parent_commit_id, header.commit_type, header.target_commit_id,
                                     stored->data, codec),
                  id)
            << "step " << index;
        head = id;
    }
}

}  // namespace
}  // namespace Zorun::CommitTesting
