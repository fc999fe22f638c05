/*
 * Tests a commit store from the outside: the tests drive it through its calls, then check the
 * commits left in the database, the current state and the notifications sent. The fixture ties one
 * store, one database and one recording notifier together, and most work starts when use() gives
 * the store its database. Dispatch calls add commits and push undo steps; undo and redo add
 * further commits that disable or enable earlier ones. Errors take two paths, thrown to the caller
 * or handed to the notifier, and the tests pin down which one applies.
 */
#include "CommitDocumentFixture.h"
#include "CommitTestSupport.h"

#include "core/attachments/Zorun_AttachmentFunctionPool.h"
#include "core/attachments/Zorun_AttachmentGettingFunction.h"
#include "core/attachments/Zorun_AttachmentMutatingFunction.h"
#include "core/commits/Zorun_CommitStore.h"
#include "core/commits/Zorun_CommitStoreErrors.h"
#include "core/foundation/Zorun_CommitType.h"
#include "core/registry/Zorun_FunctionPrototype.h"
#include "core/types/Zorun_TypePrimitives.h"
#include "core/values/Zorun_ValueNumbers.h"
#include "core/values/Zorun_ValueVoid.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace Zorun {
namespace {

using CommitTesting::CommitDocuments;
using CommitTesting::expectError;
using Names = std::vector<std::string>;

// Expected component of the errors the store throws, and of the one it makes from a
// std::runtime_error raised inside a mutation.
const std::string StoreComponent = "Zorun.CommitStore";

// Every notification, by name; a dispatch error as "dispatchError <code> <message>".
class RecordingNotifier final : public CommitStoreNotifying {
public:
    void notifyDatabaseDidOpen() override { names.push_back("didOpen"); }
    void notifyDatabaseDidClose() override { names.push_back("didClose"); }
    void notifyStateDidChange() override { names.push_back("stateDidChange"); }
    void notifyDefinitionsDidChange() override { names.push_back("definitionsDidChange"); }
    // The recorded text holds the domain, the code and the message, for example "dispatchError
    // CommitStoreErrors 1 No state specified [mutableState]." The Error itself goes to errors too,
    // so a test can check its separate parts.
    void notifyDispatchError(const Error& error) override {
        names.push_back("dispatchError " + error.domain() + " " + std::to_string(error.code()) + " " +
                        error.message());
        errors.push_back(error);
    }
    void notifyStopLive() override { names.push_back("stopLive"); }
    void notifyResetDatabase() override { names.push_back("resetDatabase"); }
    void notifyDatabaseWillReset() override { names.push_back("willReset"); }
    void notifyDatabaseDidReset() override { names.push_back("didReset"); }

    // Returns the names recorded since the last call and empties the list, so a test can check one
    // step at a time. errors is left as it is and keeps growing through the whole test.
    Names take() { return std::exchange(names, {}); }

    Names names;
    std::vector<Error> errors;
};

// A pool of "retitle", which sets the title of item 1 to "pooled", and of "peek", a
// function that only reads.
class Retitle final : public AttachmentMutatingFunction {
public:
    // The documents are held by reference, so they must outlive the pool that owns this function.
    // The fixture's member does, since the pool is local to a test.
    explicit Retitle(const CommitDocuments& documents)
        : AttachmentMutatingFunction(FunctionPrototype::make("retitle", {}, TypeVoid::instance()), ""),
          documents_(documents) {}
    std::shared_ptr<Value> implementation(const std::shared_ptr<AttachmentMutating>& mutating,
                                          const std::vector<std::shared_ptr<Value>>&) override {
        mutating->set(documents_.notes, documents_.key(1), documents_.document("pooled"));
        return ValueVoid::make();
    }

private:
    const CommitDocuments& documents_;
};

// Derives from the getting type, not the mutating one, which is what makes dispatchPool refuse it
// although the pool knows its name.
class Peek final : public AttachmentGettingFunction {
public:
    Peek() : AttachmentGettingFunction(FunctionPrototype::make("peek", {}, TypeVoid::instance()), "") {}
    std::shared_ptr<Value> implementation(const std::shared_ptr<AttachmentGetting>&,
                                          const std::vector<std::shared_ptr<Value>>&) override {
        return ValueVoid::make();
    }
};

std::shared_ptr<AttachmentFunctionPool> emptyPool() {
    return AttachmentFunctionPool::make(UUId("7b2e9c41-0d3f-4a5b-8c6d-1e2f3a4b5c6d"), "pool", "");
}

// GoogleTest builds a new fixture for each test, so no commit, undo step or recorded name passes
// from one test to the next. documents is declared first because database is made from it.
class CommitStoreTest : public ::testing::Test {
protected:
    const CommitDocuments documents;
    const std::shared_ptr<CommitDatabase> database = documents.database();
    const std::shared_ptr<CommitStore> store = CommitStore::make();
    const std::shared_ptr<RecordingNotifier> notifier = std::make_shared<RecordingNotifier>();

    // The notifier is set before any test calls use(), otherwise "didOpen" would go unrecorded.
    void SetUp() override { store->setNotifier(notifier); }

    // The title of item 1 in the current state, "nil" when it has none.
    std::string title() const {
        // Asks the store for its state at every call, so the result follows undo, redo and
        // useCommit. It needs a state: a test that has called setState(nullptr) must not call it.
        return CommitDocuments::titleOf(store->state()->get(documents.notes, documents.key(1)));
    }

    // Returns a reference, so a test that needs the id after the next step takes a copy first, as
    // edit and before do below.
    const CommitId& current() const { return store->state()->commitId(); }
};

// Undo never removes a commit here. The first undo adds a Disable of the edit; redo disables that
// Disable, which brings the edit back; a second undo enables the same Disable again. Later steps
// thus keep toggling the first undo commit rather than the edit.
TEST_F(CommitStoreTest, UndoAndRedoAddDisableAndEnableCommits) {
    store->use(database);
    EXPECT_EQ(notifier->take(), Names{"didOpen"});
    EXPECT_EQ(current(), CommitId::invalid());
    EXPECT_FALSE(store->canUndo());

    store->dispatchSet("edit", documents.notes, documents.key(1), documents.document("first"));
    const CommitId edit = current();
    EXPECT_EQ(notifier->take(), Names{"stateDidChange"});
    EXPECT_EQ(database->commitHeader(edit)->label, "edit");
    EXPECT_EQ(title(), "first");

    // Each step: what it adds on the current commit, and what the store shows after it.
    // Targets are named: "edit", "undo" (the first Disable of edit).
    enum class Op { Undo, Redo, UndoNothing, RedoNothing };
    // For the two Nothing operations the type, label and target are not looked at; only the title,
    // the two flags and the index are checked.
    struct Step {
        Op op;
        CommitType type;
        std::string label;
        std::string target;
        std::string title;
        bool canUndo, canRedo;
        // Position in the undo stack of the last step still applied. With one step pushed it is 0
        // while the edit is in force and empty once it is undone.
        std::optional<std::uint64_t> index;
    };
    const std::vector<Step> steps = {
        {Op::Undo, CommitType::Disable, "Undo [edit]", "edit", "nil", false, true, std::nullopt},
        {Op::UndoNothing, CommitType::Disable, "", "", "nil", false, true, std::nullopt},
        {Op::Redo, CommitType::Disable, "Redo [edit]", "undo", "first", true, false, 0},
        {Op::RedoNothing, CommitType::Disable, "", "", "first", true, false, 0},
        {Op::Undo, CommitType::Enable, "Undo [edit]", "undo", "nil", false, true, std::nullopt},
        {Op::Redo, CommitType::Disable, "Redo [edit]", "undo", "first", true, false, 0},
    };
    std::optional<CommitId> firstUndo;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        const Step& step = steps[i];
        const CommitId before = current();
        switch (step.op) {
            case Op::Undo:
            case Op::UndoNothing:
                store->undo();
                break;
            case Op::Redo:
            case Op::RedoNothing:
                store->redo();
                break;
        }
        // An undo or redo with no step left must be silent: same current commit, no notification.
        if (step.op == Op::UndoNothing || step.op == Op::RedoNothing) {
            EXPECT_EQ(current(), before);
            EXPECT_TRUE(notifier->take().empty());
        } else {
            EXPECT_EQ(notifier->take(), Names{"stateDidChange"});
            const auto header = database->commitHeader(current());
            EXPECT_EQ(header->commit_type, static_cast<std::uint32_t>(step.type));
            EXPECT_EQ(header->label, step.label);
            EXPECT_EQ(header->parent_commit_id, before);
            // Set by the first step that adds a commit and kept by value_or afterwards. It has to
            // come before the next check, which dereferences it for the targets named "undo".
            firstUndo = firstUndo.value_or(current());
            EXPECT_EQ(header->target_commit_id, step.target == "edit" ? edit : *firstUndo);
        }
        EXPECT_EQ(title(), step.title);
        EXPECT_EQ(store->canUndo(), step.canUndo);
        EXPECT_EQ(store->canRedo(), step.canRedo);
        // The stack holds the edit alone throughout: undo and redo move the index but never push
        // their own commits.
        EXPECT_EQ(store->undoStack().ids(), std::make_pair(std::vector<CommitId>{edit}, step.index));
    }
    // Nothing was deleted: edit, the first undo and four more commits.
    EXPECT_EQ(database->commitIds().size(), 5U);
}

// Tells calls that push an undo step from calls that merely add a commit. disableCommit and
// enableCommit do the latter, dispatchEnableCommit the former.
TEST_F(CommitStoreTest, UndoGoesBackOnePushedStepAtATime) {
    store->use(database);
    store->dispatchSet("one", documents.notes, documents.key(1), documents.document("one"));
    const CommitId one = current();
    store->dispatchSet("two", documents.notes, documents.key(1), documents.document("two"));
    const CommitId two = current();
    // Not undoable: the undo still undoes "two".
    store->disableCommit(one);
    EXPECT_EQ(database->commitHeader(current())->label, "Disable of " + one.representation());
    store->enableCommit(one);
    EXPECT_EQ(database->commitHeader(current())->label, "Enable of " + one.representation());
    store->undo();
    EXPECT_EQ(database->commitHeader(current())->label, "Undo [two]");
    EXPECT_EQ(database->commitHeader(current())->target_commit_id, two);
    // "one" was disabled and enabled again, so with "two" undone its title shows once more.
    EXPECT_EQ(title(), "one");

    // The undoable Disable of a commit, and its undo.
    store->dispatchEnableCommit(one, false);
    EXPECT_EQ(database->commitHeader(current())->label, "Disable [one]");
    EXPECT_EQ(title(), "nil");
    // The step pushed after an undo replaces the undone one: "two" leaves the stack, which now
    // holds "one" and the new Disable. "two" can no longer be redone.
    EXPECT_EQ(store->undoStack().ids().first, (std::vector<CommitId>{one, current()}));
    store->undo();
    EXPECT_EQ(database->commitHeader(current())->label, "Undo [Disable [one]]");
    EXPECT_EQ(title(), "one");
    store->dispatchEnableCommit(one, true);
    EXPECT_EQ(database->commitHeader(current())->label, "Enable [one]");
}

// Runs a second store through its whole life on a database that already has two commits, and
// compares the full list of names at the end.
TEST_F(CommitStoreTest, TheNineNotificationsComeInOrder) {
    store->use(database);
    store->dispatchSet("one", documents.notes, documents.key(1), documents.document("one"));
    store->dispatchSet("two", documents.notes, documents.key(1), documents.document("two"));
    // Drops what the first store sent, because both stores share this notifier.
    notifier->take();

    const auto reopened = CommitStore::make();
    reopened->setNotifier(notifier);
    // With commits present, use() sends "stateDidChange" after "didOpen" and lands on the last
    // commit. The undo stack belongs to the store, not the database, so it starts empty.
    reopened->use(database);
    EXPECT_EQ(reopened->state()->commitId(), database->lastCommitId());
    EXPECT_FALSE(reopened->canUndo());
    reopened->extendDefinitions(documents.definitions);
    // An Int32 where a document is expected fails the type check, so this dispatch yields an error
    // notification instead of a commit.
    reopened->dispatchSet("bad", documents.notes, documents.key(1), ValueInt32::make(3));
    reopened->notifyStopLive();
    reopened->notifyResetDatabase();
    reopened->reset();
    // A reset keeps the first commit and makes it current, dropping the second.
    EXPECT_EQ(database->commitIds().size(), 1U);
    EXPECT_EQ(reopened->state()->commitId(), database->firstCommitId());
    reopened->close();
    ASSERT_EQ(notifier->errors.size(), 1U);
    const Error& error = notifier->errors.front();
    EXPECT_EQ(notifier->take(),
              (Names{"didOpen", "stateDidChange", "definitionsDidChange",
                     "dispatchError " + error.domain() + " " + std::to_string(error.code()) + " " + error.message(),
                     "stopLive", "resetDatabase", "willReset", "didReset", "stateDidChange", "didClose"}));
    EXPECT_EQ(error.domain(), "TypeErrors");
    EXPECT_FALSE(reopened->hasDatabase());
    EXPECT_FALSE(reopened->hasState());

    // A reset of a database without commits, and a forward that stays, send nothing.
    const auto empty = CommitStore::make();
    empty->setNotifier(notifier);
    empty->use(documents.database());
    notifier->take();
    empty->reset();
    empty->forward();
    EXPECT_TRUE(notifier->take().empty());
}

// Whatever a mutation throws is turned into an Error for the notifier; the caller sees no
// exception and no commit is written.
TEST_F(CommitStoreTest, DispatchErrorsReachTheNotifier) {
    store->use(database);
    notifier->take();
    store->dispatch("throws", [](const std::shared_ptr<CommitMutableState>&) { throw std::runtime_error("boom"); });
    store->dispatch("empty", CommitStore::Mutation());
    ASSERT_EQ(notifier->errors.size(), 2U);
    EXPECT_EQ(notifier->errors[0].component(), StoreComponent);
    EXPECT_EQ(notifier->errors[0].domain(), "GeneralErrors");
    EXPECT_EQ(notifier->errors[0].code(), 0);
    EXPECT_EQ(notifier->errors[0].message(), "boom");
    EXPECT_EQ(notifier->errors[1].domain(), "GeneralErrors");
    EXPECT_TRUE(database->commitIds().empty());

    // A database but no state: reported, not raised.
    store->setState(nullptr);
    store->dispatchSet("x", documents.notes, documents.key(1), documents.document("x"));
    // back() is used because the list still holds the two earlier dispatch errors. The context
    // reads mutableState, not dispatchSet, as the failure arises further inside.
    EXPECT_EQ(notifier->take().back(), "dispatchError CommitStoreErrors 1 No state specified [mutableState].");
    // Without a notifier the error is dropped.
    store->setNotifier(nullptr);
    store->dispatchSet("x", documents.notes, documents.key(1), documents.document("x"));
    EXPECT_TRUE(database->commitIds().empty());

}

// The two refused calls differ from a failing one: they print a line to standard output and leave
// the notifier alone. The single error counted at the end confirms it.
TEST_F(CommitStoreTest, DispatchPoolCallsAnAttachmentMutatingFunction) {
    store->use(database);
    const auto pool = emptyPool();
    pool->add(std::make_shared<Retitle>(documents));
    pool->add(std::make_shared<Peek>());
    testing::internal::CaptureStdout();
    store->dispatchPool("nope", pool, "nope", {});
    store->dispatchPool("peek", pool, "peek", {});
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Unregistered function nope.\npeek is not a AttachmentMutatingFunction.\n");
    EXPECT_TRUE(database->commitIds().empty());

    store->dispatchPool("pooled", pool, "retitle", {});
    EXPECT_EQ(title(), "pooled");
    // The commit takes its label from the first argument, not from the name of the function,
    // "retitle".
    EXPECT_EQ(database->commitHeader(current())->label, "pooled");
    // Arguments the prototype does not take reach the notifier.
    store->dispatchPool("again", pool, "retitle", {ValueInt32::make(1)});
    EXPECT_EQ(notifier->errors.size(), 1U);
    EXPECT_EQ(database->commitIds().size(), 1U);
}

// Each table pairs a call with the name expected in brackets in its error message. These errors
// are thrown to the caller even though a notifier is set.
TEST_F(CommitStoreTest, MissingDatabaseOrStateIsRefused) {
    // Nothing to undo or redo: nothing is checked.
    store->undo();
    store->redo();
    struct Case {
        std::string context;
        std::function<void()> call;
    };
    const auto id = CommitTesting::idOf(1);
    // The null values and the unknown function "f" do no harm here, since the database check comes
    // before they are looked at.
    const std::vector<Case> noDatabase = {
        {"checkDatabase", [&] { store->database(); }},
        {"use", [&] { store->use(nullptr); }},
        {"definitions", [&] { store->definitions(); }},
        {"attachmentGetting", [&] { store->attachmentGetting(); }},
        {"mutableState", [&] { store->mutableState(); }},
        {"reset", [&] { store->reset(); }},
        {"useCommit", [&] { store->useCommit(id); }},
        {"forward", [&] { store->forward(); }},
        {"reduceHeads", [&] { store->reduceHeads(); }},
        {"disableCommit", [&] { store->disableCommit(id); }},
        {"deleteCommit", [&] { store->deleteCommit(id); }},
        {"extendDefinitions", [&] { store->extendDefinitions(documents.definitions); }},
        {"dispatch", [&] { store->dispatch("l", [](const auto&) {}); }},
        {"dispatchSet", [&] { store->dispatchSet("l", documents.notes, documents.key(1), nullptr); }},
        {"dispatchDiff", [&] { store->dispatchDiff("l", documents.notes, documents.key(1), nullptr, true); }},
        {"dispatchUpdate", [&] { store->dispatchUpdate("l", documents.notes, documents.key(1), nullptr, nullptr); }},
        {"dispatchPool", [&] { store->dispatchPool("l", emptyPool(), "f", {}); }},
        {"dispatchEnableCommit", [&] { store->dispatchEnableCommit(id, true); }},
    };
    for (const Case& c : noDatabase) {
        expectError(c.call, StoreComponent, "CommitStoreErrors", 0, "No database specified [" + c.context + "].");
    }
    // setDatabase gives the store a database but no state, unlike use(), which is what the second
    // table needs.
    store->setDatabase(database);
    // attachmentGetting, forward and dispatchEnableCommit stand in both tables: they check the
    // database first, then the state.
    const std::vector<Case> noState = {
        {"attachmentGetting", [&] { store->attachmentGetting(); }},
        {"resetUndoRedo", [&] { store->resetUndoRedo(); }},
        {"forward", [&] { store->forward(); }},
        {"commitMutations", [&] { store->commitMutations("l", nullptr); }},
        {"enableCommit", [&] { store->enableCommit(id); }},
        {"mergeCommit", [&] { store->mergeCommit(id); }},
        {"dispatchEnableCommit", [&] { store->dispatchEnableCommit(id, false); }},
    };
    for (const Case& c : noState) {
        expectError(c.call, StoreComponent, "CommitStoreErrors", 1, "No state specified [" + c.context + "].");
    }

    // With a step to undo, undo and redo check the database, then the state.
    store->use(database);
    store->dispatchSet("edit", documents.notes, documents.key(1), documents.document("first"));
    store->setState(nullptr);
    expectError([&] { store->undo(); }, StoreComponent, "CommitStoreErrors", 1, "No state specified [undo].");
    store->setDatabase(nullptr);
    expectError([&] { store->undo(); }, StoreComponent, "CommitStoreErrors", 0, "No database specified [undo].");
    // The two refused undos left the stack untouched, so the step can still be undone.
    EXPECT_TRUE(store->canUndo());
}

// Deleting the current commit moves the store to its parent with a single notification.
TEST_F(CommitStoreTest, DeleteCommitMakesTheParentCurrent) {
    store->use(database);
    store->dispatchSet("one", documents.notes, documents.key(1), documents.document("one"));
    const CommitId one = current();
    store->dispatchSet("two", documents.notes, documents.key(1), documents.document("two"));
    notifier->take();
    store->deleteCommit(current());
    EXPECT_EQ(current(), one);
    EXPECT_EQ(title(), "one");
    // The whole undo stack is cleared, including the step for "one", although that commit still
    // exists.
    EXPECT_FALSE(store->canUndo());
    EXPECT_EQ(notifier->take(), Names{"stateDidChange"});
}

// The state the store keeps after committing on its current state is built from that
// state's eval actions, not by a walk: it must equal the full evaluation at every step,
// over undo, redo, a branch, a merge and a commit on a state the store does not hold.
TEST_F(CommitStoreTest, StateAfterACommitEqualsAFullEvaluation) {
    // Reduces a state to its ordered list of commit ids and enabled flags, so two states built in
    // different ways can be compared.
    const auto summary = [](const CommitState& state) {
        std::vector<std::pair<CommitId, bool>> actions;
        for (const auto& action : state.evalActions()) {
            actions.emplace_back(action->header->commit_id, action->enabled);
        }
        return actions;
    };
    const auto expectEvaluated = [&](const std::string& step) {
        SCOPED_TRACE(step);
        const std::shared_ptr<CommitState> evaluated = database->state(current());
        EXPECT_EQ(summary(*store->state()), summary(*evaluated));
        EXPECT_EQ(title(), CommitDocuments::titleOf(evaluated->get(documents.notes, documents.key(1))));
        // Compares the pointers: both states must share one definitions object, not hold equal
        // copies.
        EXPECT_EQ(store->state()->definitions().get(), evaluated->definitions().get());
    };
    // The text serves as label, title and trace name. The undo, redo and merge below are not
    // checked on their own; the edit after them shows whether the state they left was right.
    const auto edit = [&](std::uint8_t key, const std::string& text) {
        store->dispatchSet(text, documents.notes, documents.key(key), documents.document(text));
        expectEvaluated(text);
    };
    store->use(database);
    edit(1, "a");
    const CommitId first = current();
    edit(1, "b");
    store->undo();
    edit(2, "c");
    store->undo();
    store->redo();
    edit(1, "d");
    const CommitId head = current();
    // Goes back to the first commit, so "e" starts a branch beside the line that ends in head,
    // which the merge then joins.
    store->useCommit(first);
    edit(1, "e");
    store->mergeCommit(head);
    edit(2, "f");
    // A mutable state over another state object at an older commit.
    const auto other = CommitMutableState::make(database->state(first));
    other->set(documents.notes, documents.key(1), documents.document("g"));
    store->commitMutations("g", other);
    expectEvaluated("g");
    EXPECT_EQ(title(), "g");
    // One more edit shows that the store can go on from the state it took over with "g".
    edit(1, "h");
}

// instance() returns the same store at every call, while make() gives a separate one, which is why
// the other tests use make().
TEST(CommitStoreInstance, IsOneStoreForTheProcess) {
    EXPECT_EQ(CommitStore::instance(), CommitStore::instance());
    EXPECT_NE(CommitStore::instance(), CommitStore::make());
}

}  // namespace
}  // namespace Zorun
