#include "CommitDocumentFixture.h"
#include "CommitTestSupport.h"
#include "database/DatabaseTestSupport.h"

#include "core/commits/Zorun_ChunkedArray.h"
#include "core/commits/Zorun_CommitData.h"
#include "core/commits/Zorun_CommitStore.h"

#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

// The facade keeps the walks it made and derives the walk of a commit made on a kept
// one; every result here is checked against a new facade over the same driver, whose
// empty caches make it walk the whole history.
namespace Zorun::CommitTesting {
namespace {

using Flags = std::vector<std::pair<CommitId, bool>>;

Flags flagsOf(const CommitEvalActions& actions) {
    Flags flags;
    for (const auto& action : actions) {
        flags.emplace_back(action->header->commit_id, action->enabled);
    }
    return flags;
}

Flags fullWalk(const std::shared_ptr<CommitDatabase>& database, const CommitId& commitId) {
    return flagsOf(CommitDatabase::make(database->commitDatabasing())->evalActions(commitId));
}

void expectAsFullWalk(const std::shared_ptr<CommitDatabase>& database, const CommitId& commitId) {
    SCOPED_TRACE(commitId.representation());
    const Flags expected = fullWalk(database, commitId);
    EXPECT_EQ(flagsOf(database->evalActions(commitId)), expected);
    EXPECT_EQ(flagsOf(database->state(commitId)->evalActions()), expected);
}

TEST(CommitEvaluationCache, ChunkedArrayCopiesDoNotSeeLaterChanges) {
    ChunkedArray<int> array;
    for (int value = 0; value < 130; ++value) {
        array.pushBack(value);
    }
    const ChunkedArray<int> copy = array;
    array.set(5, -5);
    array.set(129, -129);
    array.pushBack(130);
    ChunkedArray<int> second = copy;
    second.pushBack(-1);
    EXPECT_EQ(copy.size(), 130u);
    EXPECT_EQ(copy[5], 5);
    EXPECT_EQ(copy[129], 129);
    EXPECT_EQ(array[5], -5);
    EXPECT_EQ(array[129], -129);
    EXPECT_EQ(array[130], 130);
    EXPECT_EQ(second[130], -1);
}

// Random graphs of every kind of commit, most of them made on a state just evaluated as
// the store does, some on older commits, with Enable and Disable commits of any commit
// (Disables of Disables among them) and merges; after each commit the new one and an
// older one are evaluated.
TEST(CommitEvaluationCache, RandomGraphsEvaluateAsAFullWalk) {
    for (const unsigned seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(seed);
        const CommitDocuments documents;
        const auto database = documents.database();
        std::mt19937 random(seed);
        const auto below = [&random](std::size_t size) { return static_cast<std::size_t>(random() % size); };
        std::vector<CommitId> commits;
        for (int step = 0; step < 120; ++step) {
            const CommitId parent =
                commits.empty() ? CommitId::invalid() : (random() % 3 != 0 ? commits.back() : commits[below(commits.size())]);
            const auto parentState = database->state(parent);
            const unsigned kind = commits.empty() ? 0 : random() % 10;
            CommitId made;
            if (kind < 4) {
                const auto mutable_ = CommitMutableState::make(parentState);
                mutable_->set(documents.titles, documents.key(static_cast<std::uint8_t>(1 + below(6))),
                              ValueString::make("step " + std::to_string(step)));
                made = database->commitMutations("step", mutable_);
            } else if (kind < 9) {
                const CommitId target = commits[below(commits.size())];
                made = kind % 2 == 0 ? database->disableCommit("off", parent, target)
                                     : database->enableCommit("on", parent, target);
            } else {
                const CommitId target = commits[below(commits.size())];
                if (target == parent || !database->isMergeable(parent, target)) {
                    continue;
                }
                made = database->mergeCommit("merge", parent, target);
            }
            commits.push_back(made);
            expectAsFullWalk(database, made);
            expectAsFullWalk(database, commits[below(commits.size())]);
        }
    }
}

// A store on a new database with three edits of one title: "one", "two", "three".
struct ThreeEdits {
    ThreeEdits() {
        store->use(database);
        for (const char* text : {"one", "two", "three"}) {
            store->dispatchSet(text, documents.titles, key, ValueString::make(text));
        }
    }
    // The title in the state, or "nil".
    std::string title(const std::shared_ptr<CommitState>& state) const {
        const auto optional = state->get(documents.titles, key);
        return optional->isNil() ? "nil" : ValueString::cast(optional->unwrap())->text();
    }

    const CommitDocuments documents;
    const std::shared_ptr<CommitDatabase> database = documents.database();
    const std::shared_ptr<CommitStore> store = CommitStore::make();
    const std::shared_ptr<ValueKey> key = documents.key(1);
};

TEST(CommitEvaluationCache, UndoAndRedoThroughTheStoreEvaluateAsAFullWalk) {
    ThreeEdits edits;
    const auto& documents = edits.documents;
    const auto& store = edits.store;
    const auto& database = edits.database;
    const auto& key = edits.key;
    // Each step: what the store does, then the title the state must show.
    const std::vector<std::pair<std::function<void()>, std::string>> steps = {
        {[&] { store->undo(); }, "two"},   {[&] { store->undo(); }, "one"},
        {[&] { store->redo(); }, "two"},   {[&] { store->undo(); }, "one"},
        {[&] { store->redo(); }, "two"},   {[&] { store->redo(); }, "three"},
        {[&] { store->undo(); }, "two"},   {[&] { store->undo(); }, "one"},
        {[&] { store->undo(); }, "nil"},   {[&] { store->redo(); }, "one"},
        {[&] { store->dispatchSet("four", documents.titles, key, ValueString::make("four")); }, "four"},
        {[&] { store->undo(); }, "one"},   {[&] { store->redo(); }, "four"},
    };
    for (std::size_t index = 0; index < steps.size(); ++index) {
        SCOPED_TRACE(index);
        steps[index].first();
        const auto& state = store->state();
        expectAsFullWalk(database, state->commitId());
        const auto fresh = CommitDatabase::make(database->commitDatabasing())->state(state->commitId());
        EXPECT_EQ(edits.title(state), steps[index].second);
        EXPECT_EQ(edits.title(fresh), steps[index].second);
    }
}

TEST(CommitEvaluationCache, KeptWalksGoWithDeletedAndResetCommits) {
    ThreeEdits edits;
    const auto& documents = edits.documents;
    const auto& store = edits.store;
    const auto& database = edits.database;
    const CommitId first = *database->firstCommitId();
    store->undo();
    const CommitId undone = store->state()->commitId();
    // An older commit after newer ones.
    expectAsFullWalk(database, first);

    store->deleteCommit(undone);
    expectAsFullWalk(database, store->state()->commitId());
    expectError([&] { database->state(undone); }, CommitDatabase::Component, "CommitErrors", 0,
                "Missing commit " + undone.representation() + ".");
    expectError([&] { database->evalActions(undone); }, CommitDatabase::Component, "CommitErrors", 2,
                "Missing data for commit " + undone.representation() + ".");

    // A second head, then the merge of the two, then forward from the first commit.
    const auto side = CommitMutableState::make(database->state(first));
    side->set(documents.titles, documents.key(2), ValueString::make("side"));
    database->commitMutations("side", side);
    store->reduceHeads();
    expectAsFullWalk(database, store->state()->commitId());
    store->useCommit(first);
    store->forward();
    expectAsFullWalk(database, store->state()->commitId());

    const CommitId head = store->state()->commitId();
    store->reset();
    EXPECT_EQ(store->state()->commitId(), first);
    expectAsFullWalk(database, first);
    expectError([&] { database->state(head); }, CommitDatabase::Component, "CommitErrors", 0,
                "Missing commit " + head.representation() + ".");
}

TEST(CommitEvaluationCache, ASecondFacadeWritingBetweenCallsIsSeen) {
    const Testing::TemporaryFolder folder;
    const CommitDocuments documents;
    const auto writer = CommitDatabase::create(folder / "shared.db", "");
    writer->extendDefinitions(documents.definitions);
    const auto reader = CommitDatabase::open(folder / "shared.db", false);
    const auto commitTitle = [&](const std::shared_ptr<CommitDatabase>& database, const CommitId& parent,
                                 const std::string& text) {
        const auto mutable_ = CommitMutableState::make(database->state(parent));
        mutable_->set(documents.titles, documents.key(1), ValueString::make(text));
        return database->commitMutations(text, mutable_);
    };
    const CommitId one = commitTitle(reader, CommitId::invalid(), "one");
    const CommitId two = commitTitle(reader, one, "two");
    expectAsFullWalk(reader, two);

    // The other facade disables a commit on the head the reader keeps, then switches
    // that Disable off.
    const CommitId off = writer->disableCommit("off", two, two);
    expectAsFullWalk(reader, off);
    const CommitId on = writer->disableCommit("on", off, off);
    expectAsFullWalk(reader, on);
    EXPECT_EQ(reader->state(on)->evalActions().front()->enabled, true);

    writer->deleteCommit(on);
    expectError([&] { reader->state(on); }, CommitDatabase::Component, "CommitErrors", 0,
                "Missing commit " + on.representation() + ".");
    const CommitId three = commitTitle(writer, off, "three");
    expectAsFullWalk(reader, three);
    writer->resetCommits();
    expectError([&] { reader->state(three); }, CommitDatabase::Component, "CommitErrors", 0,
                "Missing commit " + three.representation() + ".");
    expectAsFullWalk(reader, one);
}

TEST(CommitEvaluationCache, ACommitOnAWalkThatMetACommitTwiceIsWalkedInFull) {
    // A commit merged into its own line (stored through the driver): the walk of the
    // merge meets the commit below twice, so the Disable made on it cannot be derived.
    const CommitDocuments documents;
    const auto database = documents.database();
    const auto& codec = database->streamCodecInstancing();
    const auto mutable_ = CommitMutableState::make(database->initialState());
    mutable_->set(documents.titles, documents.key(1), ValueString::make("root"));
    const CommitId root = database->commitMutations("root", mutable_);
    const auto side = Commit::makeDisable(root, "side", root, codec);
    database->commitDatabasing()->createCommitData(CommitData::make(side->header, {}));
    const auto merge = Commit::makeMerge(side->header->commit_id, "merge", root, codec);
    database->commitDatabasing()->createCommitData(CommitData::make(merge->header, {}));
    const CommitId top = merge->header->commit_id;
    expectAsFullWalk(database, top);
    expectAsFullWalk(database, database->disableCommit("off", top, side->header->commit_id));
    expectAsFullWalk(database, database->enableCommit("on", top, root));
}

}  // namespace
}  // namespace Zorun::CommitTesting
