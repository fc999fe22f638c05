/*
 * Checks the undo stack as a list of pushed commits above a base commit set by reset, with a
 * position that undo and redo move. The tests compare ids(), which pairs the pushed commits with
 * the zero-based index of the current one, with the current commit after each move. An empty index
 * means the stack stands on the base, which is not in the list. A disabled commit id belongs to
 * the entry that was current when it was set.
 */
#include "CommitTestSupport.h"

#include "core/commits/Zorun_CommitUndoStack.h"

namespace Zorun {
namespace {

using CommitTesting::expectError;
using CommitTesting::idOf;
using Ids = std::pair<std::vector<CommitId>, std::optional<std::uint64_t>>;

const std::string UndoStackComponent = "Zorun.CommitUndoStack";

TEST(CommitUndoStack, ANewStackHasNothingToUndoOrRedo) {
    CommitUndoStack stack;
    EXPECT_FALSE(stack.canUndo());
    EXPECT_FALSE(stack.canRedo());
    EXPECT_EQ(stack.ids(), Ids({}, std::nullopt));
    // Without a reset the base is the invalid id.
    EXPECT_EQ(stack.currentCommitId(), CommitId::invalid());
    EXPECT_EQ(stack.currentDisabledCommitId(), std::nullopt);
    expectError([&] { stack.undo(); }, UndoStackComponent, "CommitUndoStackErrors", 0, "Nothing to undo");
    expectError([&] { stack.redo(); }, UndoStackComponent, "CommitUndoStackErrors", 1, "Nothing to redo");
    // Peeking past the last entry fails with the same error as redo.
    expectError([&] { stack.nextEntry(); }, UndoStackComponent, "CommitUndoStackErrors", 1, "Nothing to redo");
}

TEST(CommitUndoStack, UndoAndRedoMoveThroughThePushedSteps) {
    const CommitId a = idOf(10), b = idOf(11), d = idOf(13), e = idOf(14);
    CommitUndoStack stack;
    stack.reset(a);
    // push returns the number of entries up to the new one, one more than its index in ids().
    EXPECT_EQ(stack.push(b), 1U);
    EXPECT_EQ(stack.push(d), 2U);

    struct Step {
        // A member pointer lets undo and redo share one table and one set of checks.
        void (CommitUndoStack::*move)();
        Ids ids;
        CommitId current;
        bool canUndo, canRedo;
    };
    const std::vector<Step> steps = {
        {&CommitUndoStack::undo, Ids({b, d}, 0), b, true, true},
        {&CommitUndoStack::undo, Ids({b, d}, std::nullopt), a, false, true},
        {&CommitUndoStack::redo, Ids({b, d}, 0), b, true, true},
        {&CommitUndoStack::redo, Ids({b, d}, 1), d, true, false},
    };
    EXPECT_EQ(stack.ids(), Ids({b, d}, 1));
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        (stack.*steps[i].move)();
        EXPECT_EQ(stack.ids(), steps[i].ids);
        EXPECT_EQ(stack.currentCommitId(), steps[i].current);
        EXPECT_EQ(stack.canUndo(), steps[i].canUndo);
        EXPECT_EQ(stack.canRedo(), steps[i].canRedo);
    }

    // A push after undoing drops the steps that could have been redone.
    stack.undo();
    // The second undo reaches the base, so the push drops both b and d and e takes index 0.
    stack.undo();
    EXPECT_EQ(stack.push(e), 1U);
    EXPECT_EQ(stack.ids(), Ids({e}, 0));
    EXPECT_FALSE(stack.canRedo());
    EXPECT_TRUE(stack.canUndo());
}

TEST(CommitUndoStack, TheDisabledCommitStaysWithItsEntryUntilDropped) {
    CommitUndoStack stack;
    stack.reset(idOf(1));
    stack.push(idOf(2));
    stack.push(idOf(3));
    stack.setCurrentDisabledCommitId(idOf(9));
    stack.undo();
    EXPECT_EQ(stack.currentDisabledCommitId(), std::nullopt);
    // Set on the entry of commit 2, while commit 3 keeps its 9 for the later redo.
    stack.setCurrentDisabledCommitId(idOf(8));
    stack.undo();
    // The entry a redo moves to, read where it is: the position stays.
    EXPECT_EQ(stack.nextEntry().commitId, idOf(2));
    EXPECT_EQ(stack.nextEntry().disabledCommitId, idOf(8));
    EXPECT_EQ(stack.currentCommitId(), idOf(1));
    stack.redo();
    EXPECT_EQ(stack.currentDisabledCommitId(), idOf(8));
    stack.redo();
    EXPECT_EQ(stack.currentDisabledCommitId(), idOf(9));

    stack.undo();
    // Commit 4 replaces the undone commit 3 and does not inherit its 9; commit 2 below still holds
    // 8.
    stack.push(idOf(4));
    EXPECT_EQ(stack.currentDisabledCommitId(), std::nullopt);
    stack.undo();
    EXPECT_EQ(stack.currentDisabledCommitId(), idOf(8));
    stack.reset(idOf(5));
    EXPECT_EQ(stack.currentCommitId(), idOf(5));
    EXPECT_EQ(stack.currentDisabledCommitId(), std::nullopt);
    EXPECT_EQ(stack.ids(), Ids({}, std::nullopt));
}

}  // namespace
}  // namespace Zorun
