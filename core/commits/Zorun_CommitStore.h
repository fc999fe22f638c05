#pragma once

#include "core/commits/Zorun_CommitStoreNotifying.h"
#include "core/commits/Zorun_CommitUndoStack.h"
#include "core/foundation/Zorun_CallLock.h"
#include "core/foundation/Zorun_CommitId.h"
#include "core/registry/Zorun_Definitions.h"
#include "core/registry/Zorun_DefinitionsExtendInfo.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Zorun {

class Attachment;
class AttachmentFunctionPool;
class AttachmentGetting;
class CommitDatabase;
class CommitMutableState;
class CommitState;
class Path;
class Value;
class ValueKey;

// The application's store over one commit database: the current state (the documents
// shown), dispatch of mutations as new commits, undo and redo as Disable and Enable
// commits (history is never deleted), and notifications. Errors raised while
// dispatching go to the notifier, not to the dispatcher (and are dropped without one).
// The checks of each operation ("No database specified", "No state specified",
// CommitStoreErrors 0 and 1, with the operation's name) come before any change; the
// database's errors pass through. Threads may share it: every operation holds the
// store's own lock for its whole run (the database's lock is taken inside it, for each
// call on the database, never the other way round), and a thread that finds it held
// waits for it (the lock's own errors, WaitInterrupted and the reentrant call, pass
// through). The notifier runs with the store's lock held and no database lock: after
// the database's write transaction has ended.
class CommitStore {
    struct Token {};

public:
    // What a dispatch runs on the mutable state of the current state.
    using Mutation = std::function<void(const std::shared_ptr<CommitMutableState>&)>;

    // Called by make only.
    explicit CommitStore(Token) noexcept {}

    // The process-wide store, made on the first call (safe against concurrent first
    // calls); every call returns the same one.
    static const std::shared_ptr<CommitStore>& instance();
    // A new store of its own: no database, no state, no notifier, a new undo stack.
    static std::shared_ptr<CommitStore> make();

    // The store's lock, which every operation holds: a caller that runs several of them
    // as one (a dispatch whose mutation runs outside the store) holds it across them.
    CallLock& callLock() noexcept { return lock_; }

    bool hasDatabase() const;
    bool hasState() const;
    // The database; noDatabase ("checkDatabase") without one.
    std::shared_ptr<CommitDatabase> database() const;
    // The pointers as they are, possibly null.
    std::shared_ptr<CommitState> state() const;
    std::shared_ptr<CommitStoreNotifying> notifier() const;
    // Plain assignments: nothing is notified and the undo stack stays.
    void setDatabase(std::shared_ptr<CommitDatabase> database);
    void setState(std::shared_ptr<CommitState> state);
    void setNotifier(std::shared_ptr<CommitStoreNotifying> notifier);

    // The database's definitions.
    DefinitionsConst definitions() const;
    // The current state, to read documents from.
    std::shared_ptr<AttachmentGetting> attachmentGetting() const;
    // A new mutable state on the current state.
    std::shared_ptr<CommitMutableState> mutableState() const;

    // A copy of the undo stack.
    CommitUndoStack undoStack() const;
    bool canUndo() const;
    bool canRedo() const;
    // Replaces the undo stack by a new one.
    void clearUndoRedo();
    // Resets the undo stack to the current state's commit; noState without a state.
    void resetUndoRedo();

    // Relays to the notifier, when there is one; the first two replace the undo stack
    // by a new one first.
    void notifyDatabaseDidOpen();
    void notifyDatabaseDidClose();
    void notifyStateDidChange();
    void notifyDefinitionsDidChange();
    void notifyDispatchError(const Error& error);
    void notifyStopLive();
    void notifyResetDatabase();
    void notifyDatabaseWillReset();
    void notifyDatabaseDidReset();

    // Opens the database: the state at its last commit (the initial state when it has
    // none, evaluated before anything changes), a new undo stack reset to that commit;
    // notifies did-open, then state-did-change when there was a commit. noDatabase
    // ("use") for a null database.
    void use(const std::shared_ptr<CommitDatabase>& database);
    // Lets go of the database and the state (the database is not closed), a new undo
    // stack; notifies did-close.
    void close();
    // Removes every commit but the first, notified before and after, then makes the
    // remaining commit current; nothing when the database has no commit.
    void reset();
    // The state at the commit becomes current; nothing is notified.
    void useCommit(const CommitId& commitId);
    // Moves the current state forward along the database's forward; notifies only when
    // it moved.
    void forward();
    // Merges the heads (the database's reduceHeads) and makes the result current.
    void reduceHeads();
    // Commits the mutable state as a Mutations commit, makes it current and pushes it on
    // the undo stack.
    void commitMutations(const std::string& label, const std::shared_ptr<CommitMutableState>& mutableState);
    // A Disable, Enable or Merge commit of the commit on the current one ("Disable of
    // <hex id>", "Enable of <hex id>", "Merge of <hex id>") becomes current; not undoable.
    void disableCommit(const CommitId& commitId);
    void enableCommit(const CommitId& commitId);
    void mergeCommit(const CommitId& commitId);
    // Deletes the head and makes its parent current, the undo stack reset to it.
    void deleteCommit(const CommitId& commitId);
    // Extends the database's definitions, notifies definitions-did-change and returns
    // what was added.
    DefinitionsExtendInfo extendDefinitions(const DefinitionsConst& definitions);

    // Runs the mutation on a new mutable state of the current state and commits it as
    // commitMutations does. noDatabase ("dispatch") is raised; every error after it goes
    // to notifyDispatchError (another standard exception as GeneralErrors code 0 with its
    // text). A commit already written stays.
    void dispatch(const std::string& label, const Mutation& mutation);
    // As dispatch, with the mutable state's set, diff or update as the mutation.
    void dispatchSet(const std::string& label, const std::shared_ptr<Attachment>& attachment,
                     const std::shared_ptr<ValueKey>& key, const std::shared_ptr<Value>& value);
    void dispatchDiff(const std::string& label, const std::shared_ptr<Attachment>& attachment,
                      const std::shared_ptr<ValueKey>& key, const std::shared_ptr<Value>& value, bool recursive);
    void dispatchUpdate(const std::string& label, const std::shared_ptr<Attachment>& attachment,
                        const std::shared_ptr<ValueKey>& key, const std::shared_ptr<Path>& path,
                        const std::shared_ptr<Value>& value);
    // As dispatch, calling the pool's attachment-mutating function of the name with the
    // arguments (its result dropped). A name the pool lacks, or a function of another
    // kind, writes one line to standard output and does nothing else.
    void dispatchPool(const std::string& label, const std::shared_ptr<AttachmentFunctionPool>& pool,
                      const std::string& name, const std::vector<std::shared_ptr<Value>>& arguments);
    // An undoable Enable ("Enable [<label>]") or Disable ("Disable [<label>]") of the
    // commit on the current one; noDatabase and noState are raised, the rest reported
    // as for dispatch.
    void dispatchEnableCommit(const CommitId& commitId, bool enabled);

    // Undoes the current step: a Disable of its commit ("Undo [<label>]"), or, when the
    // step was undone and redone before, an Enable of that Disable; nothing when there
    // is nothing to undo.
    void undo();
    // Redoes the next step: a Disable of the Disable that undid it ("Redo [<label>]");
    // nothing when there is nothing to redo.
    void redo();

private:
    // Throws noDatabase, then noState, with the context.
    void checkDatabaseAndState(const std::string& context) const;
    // Calls the notifier's operation when there is a notifier.
    void notify(void (CommitStoreNotifying::*operation)());
    // Runs the work and hands a Zorun or standard error it raises to the notifier.
    template <typename Work>
    void reportingErrors(Work&& work);
    // Raises noDatabase with the context, then runs the work on a new mutable state and
    // commits it, reporting errors.
    template <typename Work>
    void dispatchAs(const std::string& context, const std::string& label, Work&& work);
    // The state of the new commit becomes current and is notified.
    void moveTo(const CommitId& commitId);
    // Runs write, which makes one commit and returns its id, and evaluates the state of
    // that commit in one write transaction of the database; returns both.
    template <typename Write>
    std::pair<CommitId, std::shared_ptr<CommitState>> written(Write&& write);
    // The state becomes current and is notified.
    void enter(std::shared_ptr<CommitState> state);

    mutable CallLock lock_{"Zorun.CommitStore", "store"};
    CommitUndoStack undoStack_;
    std::shared_ptr<CommitDatabase> database_;
    std::shared_ptr<CommitState> state_;
    std::shared_ptr<CommitStoreNotifying> notifier_;
};

}  // namespace Zorun
