#pragma once

#include "core/commits/Zorun_CommitStoreNotifying.h"
#include "core/commits/Zorun_CommitUndoStack.h"
#include "core/foundation/Zorun_CallLock.h"
#include "core/foundation/Zorun_CommitId.h"
#include "core/registry/Zorun_Definitions.h"
#include "core/registry/Zorun_DefinitionsExtendInfo.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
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
// dispatching go to the notifier, not to the dispatcher (without one, to the fallback
// set with setDispatchErrorFallback, and are dropped when there is none either).
// The checks of each operation ("No database specified", "No state specified",
// CommitStoreErrors 0 and 1, with the operation's name) come before any change; the
// database's errors pass through.
//
// Threads may share it: every operation that changes it holds the store's own lock for
// its whole run (the database's lock is taken inside it, for each call on the database,
// never the other way round), and a thread that finds it held waits for it (the lock's
// own errors, WaitInterrupted, the reentrant call and the deadlock, pass through). The
// reads (hasDatabase, hasState, database, state, notifier, definitions,
// attachmentGetting, mutableState, undoStack, canUndo, canRedo) never wait for such an
// operation: they answer from what the last one made current, under a lock of their
// own that is held for a copy only, and definitions answers the database's own
// definitions, which it never waits for either. The notifier runs with the store's
// lock held and no database lock: after the database's write transaction has ended.
//
// Code that an operation runs (a notifier, a mutation, a signal handler during a wait
// on the file or a peer) may close the store, use another database or drop the last
// reference to the database: the operation keeps the database and the state it began
// on alive until it ends; after a wait it ends with noDatabase (its context) when its
// database was closed or replaced meanwhile (what it wrote to the database stays), and
// after a notification it stops there.
class CommitStore {
    struct Token {};

public:
    // What a dispatch runs on the mutable state of the current state.
    using Mutation = std::function<void(const std::shared_ptr<CommitMutableState>&)>;

    // Where an error of a dispatch goes when the store has no notifier.
    using DispatchErrorFallback = void (*)(const Error& error);

    // Called by make only.
    explicit CommitStore(Token) noexcept {}

    // Sets the fallback of every store of the process (null: none, the default).
    static void setDispatchErrorFallback(DispatchErrorFallback fallback) noexcept;

    // The process-wide store, made on the first call (safe against concurrent first
    // calls); every call returns the same one.
    static const std::shared_ptr<CommitStore>& instance();
    // At the program's end: the process-wide store, if it was made, lets go of its
    // database and state as close does, without a notification (its notifier's program
    // is ending), so that a database it alone kept is closed; a store that another
    // thread holds then is left as it is, never waited for. The store itself stays.
    static void closeInstanceAtEnd();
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

    // The database's definitions (CommitDatabase::definitionsWithoutWaiting): current
    // whoever extended them, without waiting for another thread's call on the database
    // or for another connection's lock on its file.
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
    // stack; notifies did-close. A store held by a thread parked for good is only marked
    // closed, with no notification.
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
    // close's work, which notifies did-close when notifying and the store was held.
    void close(bool notifying);
    // What an operation works on, taken as it begins (the store's lock held) and kept
    // alive until it ends, whatever the code it runs meanwhile does to the store.
    struct Work {
        std::shared_ptr<CommitDatabase> database;
        std::shared_ptr<CommitState> state;
        // The store's epoch then: it moves when the database is closed or replaced.
        std::uint64_t epoch = 0;
    };
    // The work of an operation: noDatabase, then (when the state is needed) noState,
    // with the context.
    Work begin(const std::string& context, bool needsState) const;
    // The database and the state the reads see (no epoch).
    Work published() const;
    // Whether the store still uses the database the work began on.
    bool stillOn(const Work& work) const noexcept { return epoch_ == work.epoch; }
    // Throws noDatabase with the context unless stillOn.
    void checkStillOn(const Work& work, const std::string& context) const;
    // Throws noDatabase, then noState, with the context (from the published fields).
    static void checkDatabaseAndState(const std::shared_ptr<CommitDatabase>& database,
                                      const std::shared_ptr<CommitState>& state, const std::string& context);
    // Replaces a field that the reads see by the value, under the state's lock; returns
    // the old value, to be let go outside it.
    template <typename Field>
    Field publish(Field& field, Field value);
    // Publishes the state as current.
    void publishState(std::shared_ptr<CommitState> state);
    // Publishes the database (closed or replaced: the epoch moves) and no state.
    void publishDatabase(std::shared_ptr<CommitDatabase> database);
    // Publishes a new undo stack, or the current one as changed.
    void publishUndoStack(CommitUndoStack undoStack);
    template <typename Change>
    void changeUndoStack(Change&& change);
    // Calls the notifier's operation when there is a notifier (kept alive for the call).
    void notify(void (CommitStoreNotifying::*operation)());
    // Runs run and hands a Zorun or standard error it raises to notifyDispatchError.
    template <typename Run>
    void reportingErrors(Run&& run);
    // Raises noDatabase with the context, then runs mutate on a new mutable state and
    // commits it, reporting errors.
    template <typename Mutate>
    void dispatchAs(const std::string& context, const std::string& label, Mutate&& mutate);
    // Runs write, which makes one commit on the work's database and returns its id, and
    // evaluates the state of that commit in one write transaction of it; returns both,
    // or nothing when the store left that database meanwhile (code run during a wait
    // closed it or gave it another one): the commit stands and the call completes with
    // nothing more to publish.
    template <typename Write>
    std::optional<std::pair<CommitId, std::shared_ptr<CommitState>>> written(const Work& work, Write&& write);
    // The state becomes current and is notified.
    void enter(std::shared_ptr<CommitState> state);
    // The state at the commit of the work's database becomes current (useCommit's work).
    void moveWorkTo(const Work& work, const std::string& context, const CommitId& commitId);
    // As moveWorkTo after a write that stands: false, with nothing published, when the
    // store left the work's database meanwhile.
    bool movedAfterWrite(const Work& work, const CommitId& commitId);
    // Resets the undo stack to the current state's commit (resetUndoRedo's work).
    void resetUndoStack(const std::string& context);

    // Held by every operation that changes the store, for its whole run.
    mutable CallLock lock_{"Zorun.CommitStore", "store"};
    // Held for a moment by whoever reads or replaces the fields below, never across a
    // call out; they change only under lock_ as well.
    mutable CallLock stateLock_{"Zorun.CommitStore", "store's current state"};
    CommitUndoStack undoStack_;
    std::shared_ptr<CommitDatabase> database_;
    std::shared_ptr<CommitState> state_;
    std::shared_ptr<CommitStoreNotifying> notifier_;
    // Moves whenever database_ is replaced (under lock_).
    std::uint64_t epoch_ = 0;
};

}  // namespace Zorun
