/*
 * Keeps a database, the state at its current commit, an undo stack and a notifier, and turns
 * requests to change documents into commits on that database. An operation takes lock_, captures a
 * Work with begin, calls the database, then publishes the result under stateLock_ and notifies
 * last. Calls on the database and the notifier can run code that closes or replaces the database,
 * so the captured epoch is compared again after them. Dispatches run a mutation on a mutable
 * state, commit it through commitMutations and report failures to the notifier. Undo and redo
 * write further commits and move the stack once these stand.
 */
#include "core/commits/Zorun_CommitStore.h"

#include "core/attachments/Zorun_AttachmentFunctionPool.h"
#include "core/attachments/Zorun_AttachmentMutatingFunction.h"
#include "core/commits/Zorun_CommitDatabase.h"
#include "core/commits/Zorun_CommitHeader.h"
#include "core/commits/Zorun_CommitMutableState.h"
#include "core/commits/Zorun_CommitState.h"
#include "core/commits/Zorun_CommitStoreErrors.h"
#include "core/foundation/Zorun_GeneralErrors.h"

#include <atomic>
#include <exception>
#include <iostream>

namespace Zorun {

namespace {

// The component name given to the errors raised here, so that a reader of an error can tell the
// store's own from the database's.
const std::string CommitStoreComponent = "Zorun.CommitStore";

// Shared by the stores of the process and atomic, because it is set without taking a store's lock.
std::atomic<CommitStore::DispatchErrorFallback> dispatchErrorFallback{nullptr};

// The process-wide store once it is made.
std::atomic<CommitStore*> madeInstance{nullptr};

}  // namespace

// The static is initialised once even when several threads arrive together. The raw pointer is
// stored only after make has returned, so a thread that loads it with acquire sees a fully built
// store.
const std::shared_ptr<CommitStore>& CommitStore::instance() {
    static const std::shared_ptr<CommitStore> store = [] {
        std::shared_ptr<CommitStore> made = make();
        madeInstance.store(made.get(), std::memory_order_release);
        return made;
    }();
    return store;
}

// Goes through madeInstance rather than instance(), which would make a store just to close it. A
// null pointer means that none was made and there is nothing to do.
void CommitStore::closeInstanceAtEnd() {
    if (CommitStore* const store = madeInstance.load(std::memory_order_acquire)) {
        // The end never waits for a thread inside the store (a daemon thread in a
        // dispatch's callable, or waiting on a peer): a held store is left as the
        // process's end leaves it, its file whole.
        const CallLock::Scope held(store->lock_, CallLock::Scope::IfFree{});
        // The lock is already held here and close takes it again on the same thread. Passing false
        // leaves the notifier out of it.
        if (held.held()) store->close(false);
    }
}

// make_shared needs a constructor it can reach, so the constructor is public and takes the private
// Token as the sign that make is the caller.
std::shared_ptr<CommitStore> CommitStore::make() { return std::make_shared<CommitStore>(Token{}); }

void CommitStore::setDispatchErrorFallback(DispatchErrorFallback fallback) noexcept {
    dispatchErrorFallback.store(fallback, std::memory_order_release);
}

// The reads: a copy under the state's lock, never the store's lock.

bool CommitStore::hasDatabase() const {
    // The lock is needed even for a null test: another thread may be swapping the pointer, and a
    // shared_ptr may not be read while it is written.
    const CallLock::Scope held(stateLock_);
    return database_ != nullptr;
}

bool CommitStore::hasState() const {
    const CallLock::Scope held(stateLock_);
    return state_ != nullptr;
}

// The caller's copy keeps this state alive after the store has moved to another one.
std::shared_ptr<CommitState> CommitStore::state() const {
    const CallLock::Scope held(stateLock_);
    return state_;
}

std::shared_ptr<CommitStoreNotifying> CommitStore::notifier() const {
    const CallLock::Scope held(stateLock_);
    return notifier_;
}

CommitUndoStack CommitStore::undoStack() const {
    const CallLock::Scope held(stateLock_);
    return undoStack_;
}

bool CommitStore::canUndo() const {
    const CallLock::Scope held(stateLock_);
    return undoStack_.canUndo();
}

bool CommitStore::canRedo() const {
    const CallLock::Scope held(stateLock_);
    return undoStack_.canRedo();
}

std::shared_ptr<CommitDatabase> CommitStore::database() const {
    Work current = published();
    if (!current.database) {
        throw CommitStoreErrors::noDatabase(CommitStoreComponent, "checkDatabase");
    }
    // A member of a local is not moved implicitly on return; the explicit move saves a second copy
    // of the pointer.
    return std::move(current.database);
}

DefinitionsConst CommitStore::definitions() const {
    // The local pointer keeps the database alive for the call below, which runs after stateLock_
    // has been let go.
    const std::shared_ptr<CommitDatabase> database = published().database;
    if (!database) {
        throw CommitStoreErrors::noDatabase(CommitStoreComponent, "definitions");
    }
    // The database's own, whoever changed them (this store, another connection to the
    // file, a sync), never waiting for another thread's call on it or a lock on the file.
    return database->definitionsWithoutWaiting();
}

// The database is tested first, so a store with neither reports noDatabase.
void CommitStore::checkDatabaseAndState(const std::shared_ptr<CommitDatabase>& database,
                                        const std::shared_ptr<CommitState>& state, const std::string& context) {
    if (!database) {
        throw CommitStoreErrors::noDatabase(CommitStoreComponent, context);
    }
    if (!state) {
        throw CommitStoreErrors::noState(CommitStoreComponent, context);
    }
}

// Both pointers are copied under one lock, so no swap falls between the two reads. A reader that
// comes between the two publications of use sees the new database with no state and gets noState.
// The epoch is a placeholder 0, so this Work must not be given to stillOn.
CommitStore::Work CommitStore::published() const {
    const CallLock::Scope held(stateLock_);
    return Work{database_, state_, 0};
}

std::shared_ptr<AttachmentGetting> CommitStore::attachmentGetting() const {
    const Work current = published();
    checkDatabaseAndState(current.database, current.state, "attachmentGetting");
    return current.state;
}

// Built on the state read here. A state published later does not replace the pointer this mutable
// state was given.
std::shared_ptr<CommitMutableState> CommitStore::mutableState() const {
    const Work current = published();
    checkDatabaseAndState(current.database, current.state, "mutableState");
    return CommitMutableState::make(current.state);
}

// What the operations change, published for the reads.

template <typename Field>
Field CommitStore::publish(Field& field, Field value) {
    // After the swap, value holds the old content and is moved out to the caller, so whatever its
    // destructor runs does not run under stateLock_.
    const CallLock::Scope held(stateLock_);
    std::swap(field, value);
    return value;
}

// The swap leaves the old state in the parameter, which outlives the local lock scope. Its release
// can therefore run a destructor without stateLock_ held.
void CommitStore::publishState(std::shared_ptr<CommitState> state) {
    const CallLock::Scope held(stateLock_);
    std::swap(state_, state);
}

// Clears the state along with the database, so a state to be shown with the new database must be
// published after this call. The local that receives the old state is declared before the lock
// scope, and so is destroyed after it.
void CommitStore::publishDatabase(std::shared_ptr<CommitDatabase> database) {
    std::shared_ptr<CommitState> state;
    const CallLock::Scope held(stateLock_);
    std::swap(database_, database);
    std::swap(state_, state);
    // A counter notices what comparing pointers would miss. Work begun at epoch 3 is stale after a
    // close (4) and a use of the same database (5), although the pointer is equal again.
    ++epoch_;
}

void CommitStore::publishUndoStack(CommitUndoStack undoStack) {
    const CallLock::Scope held(stateLock_);
    std::swap(undoStack_, undoStack);
}

// The change runs with stateLock_ held, so it must be short and touch only the stack: no call on
// the database, no notifier. Values it needs from elsewhere are read beforehand.
template <typename Change>
void CommitStore::changeUndoStack(Change&& change) {
    const CallLock::Scope held(stateLock_);
    change(undoStack_);
}

// The plain assignments.

void CommitStore::setDatabase(std::shared_ptr<CommitDatabase> database) {
    const CallLock::Scope held(lock_);
    // lock_ is taken first and stateLock_ inside it, the order used throughout; taking them the
    // other way round could deadlock.
    const CallLock::Scope published(stateLock_);
    // Unlike publishDatabase this leaves state_ in place, so the old state stays paired with the
    // new database until setState or useCommit replaces it. The epoch still moves, which ends work
    // begun on the former database.
    std::swap(database_, database);
    ++epoch_;
}

// The epoch does not move, so an operation whose nested code calls this carries on and may publish
// its own state over this one.
void CommitStore::setState(std::shared_ptr<CommitState> state) {
    const CallLock::Scope held(lock_);
    publishState(std::move(state));
}

void CommitStore::setNotifier(std::shared_ptr<CommitStoreNotifying> notifier) {
    // Declared before the store's lock, so that the old notifier goes once it is let go.
    std::shared_ptr<CommitStoreNotifying> old;
    const CallLock::Scope held(lock_);
    old = publish(notifier_, std::move(notifier));
}

void CommitStore::clearUndoRedo() {
    const CallLock::Scope held(lock_);
    publishUndoStack(CommitUndoStack());
}

// Reads state_ without stateLock_, which is sound only because callers hold lock_ and the field
// changes only under it.
void CommitStore::resetUndoStack(const std::string& context) {
    if (!state_) {
        throw CommitStoreErrors::noState(CommitStoreComponent, context);
    }
    // Read before the change, so that nothing is called on the state while stateLock_ is held.
    const CommitId commitId = state_->commitId();
    changeUndoStack([&](CommitUndoStack& undoStack) { undoStack.reset(commitId); });
}

void CommitStore::resetUndoRedo() {
    const CallLock::Scope held(lock_);
    resetUndoStack("resetUndoRedo");
}

// The operations.

CommitStore::Work CommitStore::begin(const std::string& context, bool needsState) const {
    // Callers hold lock_, so the fields cannot change here and are read without stateLock_.
    if (!database_) {
        throw CommitStoreErrors::noDatabase(CommitStoreComponent, context);
    }
    if (needsState && !state_) {
        throw CommitStoreErrors::noState(CommitStoreComponent, context);
    }
    return Work{database_, state_, epoch_};
}

// For the points where nothing has been written yet, or nothing needs to be kept: the operation
// fails. After a write that stands, callers test stillOn themselves and return quietly instead.
void CommitStore::checkStillOn(const Work& work, const std::string& context) const {
    if (!stillOn(work)) {
        throw CommitStoreErrors::noDatabase(CommitStoreComponent, context);
    }
}

// The caller holds lock_ for the whole notification. The notifier may call back into the store on
// the same thread, so callers with more to do must test stillOn afterwards.
void CommitStore::notify(void (CommitStoreNotifying::*operation)()) {
    // Kept for the call: the notifier may replace itself or close the store.
    const std::shared_ptr<CommitStoreNotifying> notifier = notifier_;
    if (notifier) {
        ((*notifier).*operation)();
    }
}

void CommitStore::notifyDatabaseDidOpen() {
    const CallLock::Scope held(lock_);
    publishUndoStack(CommitUndoStack());
    notify(&CommitStoreNotifying::notifyDatabaseDidOpen);
}

void CommitStore::notifyDatabaseDidClose() {
    const CallLock::Scope held(lock_);
    publishUndoStack(CommitUndoStack());
    notify(&CommitStoreNotifying::notifyDatabaseDidClose);
}

void CommitStore::notifyStateDidChange() {
    const CallLock::Scope held(lock_);
    notify(&CommitStoreNotifying::notifyStateDidChange);
}

void CommitStore::notifyDefinitionsDidChange() {
    const CallLock::Scope held(lock_);
    notify(&CommitStoreNotifying::notifyDefinitionsDidChange);
}

void CommitStore::notifyDispatchError(const Error& error) {
    const CallLock::Scope held(lock_);
    // Does not go through notify, whose operations take no argument; the pointer is copied for the
    // same reason as there.
    const std::shared_ptr<CommitStoreNotifying> notifier = notifier_;
    if (notifier) {
        // The fallback is loaded once into a local, so clearing it from another thread between the
        // test and the call cannot lead to a call through null.
        notifier->notifyDispatchError(error);
    } else if (const DispatchErrorFallback fallback = dispatchErrorFallback.load(std::memory_order_acquire)) {
        fallback(error);
    }
}

void CommitStore::notifyStopLive() {
    const CallLock::Scope held(lock_);
    notify(&CommitStoreNotifying::notifyStopLive);
}

void CommitStore::notifyResetDatabase() {
    const CallLock::Scope held(lock_);
    notify(&CommitStoreNotifying::notifyResetDatabase);
}

void CommitStore::notifyDatabaseWillReset() {
    const CallLock::Scope held(lock_);
    notify(&CommitStoreNotifying::notifyDatabaseWillReset);
}

void CommitStore::notifyDatabaseDidReset() {
    const CallLock::Scope held(lock_);
    notify(&CommitStoreNotifying::notifyDatabaseDidReset);
}

void CommitStore::use(const std::shared_ptr<CommitDatabase>& database) {
    const CallLock::Scope held(lock_);
    if (!database) {
        throw CommitStoreErrors::noDatabase(CommitStoreComponent, "use");
    }
    // The caller's reference may go with code run meanwhile.
    const std::shared_ptr<CommitDatabase> used = database;
    // Taken before the first call on the database, since those calls may run code that changes the
    // store.
    const std::uint64_t epoch = epoch_;
    const std::optional<CommitId> last = used->lastCommitId();
    // Evaluated before anything changes, so that a failure leaves the store as it was.
    std::shared_ptr<CommitState> state = last ? used->state(*last) : used->initialState();
    if (epoch_ != epoch) {
        // Closed or given another database meanwhile (a signal handler during the walk).
        throw CommitStoreErrors::noDatabase(CommitStoreComponent, "use");
    }
    // The order matters: publishDatabase clears the state, so publishing the state first would
    // lose it.
    publishDatabase(used);
    publishState(std::move(state));
    publishUndoStack(CommitUndoStack());
    // Captured after publishDatabase has moved the epoch; taken earlier it would look stale at
    // once. Only the epoch is used, so the state is left null.
    const Work work{used, nullptr, epoch_};
    notify(&CommitStoreNotifying::notifyDatabaseDidOpen);
    // With no commit the undo stack stays new and no state change is notified. With one, a
    // did-open notifier that closed the store or opened another database ends the work here,
    // before the stack is reset to a commit of the wrong database.
    if (last && stillOn(work)) {
        resetUndoStack("use");
        notify(&CommitStoreNotifying::notifyStateDidChange);
    }
}

void CommitStore::close() { close(true); }

void CommitStore::close(bool notifying) {
    // The scope may come back without the lock, which held() tells below; the store is marked
    // closed in either case.
    const CallLock::Scope held(lock_, CallLock::Scope::UnlessAbandoned{});
    // Moving the epoch is what makes an operation still under way find out that its database is
    // gone. The notifier itself stays set for a later use.
    publishDatabase(nullptr);
    publishUndoStack(CommitUndoStack());
    // A store held by a thread parked for good (the interpreter's end) is only marked
    // closed: what that thread uses stays with it, and nothing is notified.
    if (notifying && held.held()) {
        notify(&CommitStoreNotifying::notifyDatabaseDidClose);
    }
}

void CommitStore::reset() {
    const CallLock::Scope held(lock_);
    const Work work = begin("reset", false);
    // Needs no current state, only a commit in the database. Without one it returns before any
    // notification is sent.
    const bool hasCommits = work.database->lastCommitId().has_value();
    checkStillOn(work, "reset");
    if (!hasCommits) {
        return;
    }
    notify(&CommitStoreNotifying::notifyDatabaseWillReset);
    // A notifier that closed the store or gave it another database: nothing is reset.
    checkStillOn(work, "reset");
    work.database->resetCommits();
    // The reset stands: a store that left the database meanwhile has nothing to move.
    if (!stillOn(work)) {
        return;
    }
    notify(&CommitStoreNotifying::notifyDatabaseDidReset);
    // The first test keeps a did-reset notifier's close or replacement from leading to further
    // calls on the old database. movedAfterWrite tests again, because evaluating the state can run
    // code too.
    if (!stillOn(work) || !movedAfterWrite(work, work.database->lastCommitId().value_or(CommitId::invalid()))) {
        return;
    }
    resetUndoStack("reset");
    notify(&CommitStoreNotifying::notifyStateDidChange);
}

void CommitStore::moveWorkTo(const Work& work, const std::string& context, const CommitId& commitId) {
    // The evaluation comes first and can throw or run other code; until the check after it has
    // passed, the current state is untouched.
    std::shared_ptr<CommitState> state = work.database->state(commitId);
    checkStillOn(work, context);
    publishState(std::move(state));
}

void CommitStore::useCommit(const CommitId& commitId) {
    const CallLock::Scope held(lock_);
    // The undo stack keeps its steps. An undo after this still targets the stack's commit, but its
    // new commit is made on the one chosen here.
    moveWorkTo(begin("useCommit", false), "useCommit", commitId);
}

// Returns false rather than throwing, because the write before it is already done and an error
// would suggest that it was not. An error from the evaluation itself still passes through.
bool CommitStore::movedAfterWrite(const Work& work, const CommitId& commitId) {
    std::shared_ptr<CommitState> state = work.database->state(commitId);
    if (!stillOn(work)) {
        return false;
    }
    publishState(std::move(state));
    return true;
}

template <typename Write>
std::optional<std::pair<CommitId, std::shared_ptr<CommitState>>> CommitStore::written(const Work& work,
                                                                                     Write&& write) {
    // The id has to come first, as the state is that of the commit just made. Evaluating it inside
    // the same transaction keeps another writer from coming between the two.
    auto made = work.database->inWriteTransaction([&] {
        const CommitId commitId = write();
        return std::make_pair(commitId, work.database->state(commitId));
    });
    // Tested once the transaction has ended, so an empty result means that the commit exists but
    // has no place in this store any more. Callers then skip both the undo stack and the
    // notification.
    if (!stillOn(work)) {
        return std::nullopt;
    }
    return made;
}

// Leaves the undo stack alone. Callers that change it do so first, so that a notifier asking
// canUndo or canRedo gets the new answer.
void CommitStore::enter(std::shared_ptr<CommitState> state) {
    publishState(std::move(state));
    notify(&CommitStoreNotifying::notifyStateDidChange);
}

void CommitStore::forward() {
    const CallLock::Scope held(lock_);
    const Work work = begin("forward", true);
    const CommitId target = work.database->forward(work.state->commitId());
    checkStillOn(work, "forward");
    // A target equal to the current commit means that there is nowhere to go, so the state is not
    // evaluated again and nothing is notified.
    if (target != work.state->commitId()) {
        moveWorkTo(work, "forward", target);
        notify(&CommitStoreNotifying::notifyStateDidChange);
    }
}

void CommitStore::reduceHeads() {
    const CallLock::Scope held(lock_);
    const Work work = begin("reduceHeads", false);
    const std::optional<CommitId> result = work.database->reduceHeads();
    // An empty result changes nothing. The tests run from left to right, so the state is evaluated
    // only for a result that this store can still show.
    if (result && stillOn(work) && movedAfterWrite(work, *result)) {
        notify(&CommitStoreNotifying::notifyStateDidChange);
    }
}

void CommitStore::commitMutations(const std::string& label, const std::shared_ptr<CommitMutableState>& mutableState) {
    const CallLock::Scope held(lock_);
    const Work work = begin("commitMutations", true);
    auto made = written(work, [&] { return work.database->commitMutations(label, mutableState); });
    if (!made) {
        return;
    }
    publishState(std::move(made->second));
    // The push comes between publishing the state and notifying, which is why enter is not used:
    // the notifier would run with the new step missing from the stack.
    changeUndoStack([&](CommitUndoStack& undoStack) { undoStack.push(made->first); });
    notify(&CommitStoreNotifying::notifyStateDidChange);
}

void CommitStore::disableCommit(const CommitId& commitId) {
    const CallLock::Scope held(lock_);
    // The state is required because its commit is the parent of the new one; commitId is only the
    // target.
    const Work work = begin("disableCommit", true);
    if (auto made = written(work, [&] {
            return work.database->disableCommit("Disable of " + commitId.representation(),
                                                work.state->commitId(), commitId);
        })) {
        enter(std::move(made->second));
    }
}

void CommitStore::enableCommit(const CommitId& commitId) {
    const CallLock::Scope held(lock_);
    const Work work = begin("enableCommit", true);
    if (auto made = written(work, [&] {
            return work.database->enableCommit("Enable of " + commitId.representation(), work.state->commitId(),
                                               commitId);
        })) {
        enter(std::move(made->second));
    }
}

void CommitStore::mergeCommit(const CommitId& commitId) {
    const CallLock::Scope held(lock_);
    const Work work = begin("mergeCommit", true);
    if (auto made = written(work, [&] {
            return work.database->mergeCommit("Merge of " + commitId.representation(), work.state->commitId(),
                                              commitId);
        })) {
        // The steps already on the undo stack remain. Undoing one after the merge writes its
        // Disable on top of the merge commit.
        enter(std::move(made->second));
    }
}

void CommitStore::deleteCommit(const CommitId& commitId) {
    const CallLock::Scope held(lock_);
    const Work work = begin("deleteCommit", false);
    // Read before the deletion, since the parent's id is needed afterwards and the header may be
    // gone by then.
    const std::shared_ptr<CommitHeader> header = work.database->commitHeader(commitId);
    checkStillOn(work, "deleteCommit");
    work.database->deleteCommit(commitId);
    if (!stillOn(work) || !movedAfterWrite(work, header->parent_commit_id)) {
        return;
    }
    // Steps on the stack may name the deleted commit, so they are dropped and the stack starts
    // again from the parent.
    resetUndoStack("deleteCommit");
    notify(&CommitStoreNotifying::notifyStateDidChange);
}

DefinitionsExtendInfo CommitStore::extendDefinitions(const DefinitionsConst& definitions) {
    const CallLock::Scope held(lock_);
    const Work work = begin("extendDefinitions", false);
    DefinitionsExtendInfo info = work.database->extendDefinitions(definitions);
    // The definitions stand: a store that left the database meanwhile has nothing to notify.
    if (!stillOn(work)) {
        return info;
    }
    // Sent whatever info holds, so a notifier may be called when nothing was added.
    notify(&CommitStoreNotifying::notifyDefinitionsDidChange);
    return info;
}

template <typename Run>
void CommitStore::reportingErrors(Run&& run) {
    // Error is caught first, so it reaches the notifier with its own code; other standard
    // exceptions keep only their text. Anything else thrown passes through, as does an error
    // raised by the notifier while it is being told.
    try {
        run();
    } catch (const Error& error) {
        notifyDispatchError(error);
    } catch (const std::exception& exception) {
        notifyDispatchError(GeneralErrors::error(CommitStoreComponent, exception.what()));
    }
}

template <typename Mutate>
void CommitStore::dispatchAs(const std::string& context, const std::string& label, Mutate&& mutate) {
    // Tested outside reportingErrors, so a missing database is raised to the caller. A missing
    // state is found by mutableState inside it and is reported instead.
    if (!database_) {
        throw CommitStoreErrors::noDatabase(CommitStoreComponent, context);
    }
    reportingErrors([&] {
        const std::shared_ptr<CommitMutableState> pending = mutableState();
        // A mutation that throws skips the commit, so nothing is written. One that closes the
        // store makes commitMutations raise noDatabase, which is reported like any other error.
        mutate(pending);
        commitMutations(label, pending);
    });
}

void CommitStore::dispatch(const std::string& label, const Mutation& mutation) {
    // Held around the whole dispatch so that no other thread changes the current state between the
    // making of the mutable state and its commit. commitMutations takes the lock again on the same
    // thread.
    const CallLock::Scope held(lock_);
    dispatchAs("dispatch", label, [&](const std::shared_ptr<CommitMutableState>& pending) { mutation(pending); });
}

void CommitStore::dispatchSet(const std::string& label, const std::shared_ptr<Attachment>& attachment,
                              const std::shared_ptr<ValueKey>& key, const std::shared_ptr<Value>& value) {
    const CallLock::Scope held(lock_);
    dispatchAs("dispatchSet", label, [&](const std::shared_ptr<CommitMutableState>& pending) {
        pending->set(attachment, key, value);
    });
}

void CommitStore::dispatchDiff(const std::string& label, const std::shared_ptr<Attachment>& attachment,
                               const std::shared_ptr<ValueKey>& key, const std::shared_ptr<Value>& value,
                               bool recursive) {
    const CallLock::Scope held(lock_);
    dispatchAs("dispatchDiff", label, [&](const std::shared_ptr<CommitMutableState>& pending) {
        pending->diff(attachment, key, value, recursive);
    });
}

void CommitStore::dispatchUpdate(const std::string& label, const std::shared_ptr<Attachment>& attachment,
                                 const std::shared_ptr<ValueKey>& key, const std::shared_ptr<Path>& path,
                                 const std::shared_ptr<Value>& value) {
    const CallLock::Scope held(lock_);
    dispatchAs("dispatchUpdate", label, [&](const std::shared_ptr<CommitMutableState>& pending) {
        pending->update(attachment, key, path, value);
    });
}

void CommitStore::dispatchPool(const std::string& label, const std::shared_ptr<AttachmentFunctionPool>& pool,
                               const std::string& name, const std::vector<std::shared_ptr<Value>>& arguments) {
    const CallLock::Scope held(lock_);
    // Tested ahead of the lookup, so a store without a database raises even when the name is
    // unknown; dispatchAs alone would come too late for that.
    if (!database_) {
        throw CommitStoreErrors::noDatabase(CommitStoreComponent, "dispatchPool");
    }
    const std::shared_ptr<AttachmentFunction> function = pool->query(name);
    if (!function) {
        std::cout << "Unregistered function " << name << "." << std::endl;
        return;
    }
    // The pool hands out the base type, and only a mutating function can take the mutable state.
    // The cast gives null for the other kinds.
    const auto mutating = std::dynamic_pointer_cast<AttachmentMutatingFunction>(function);
    if (!mutating) {
        std::cout << name << " is not a AttachmentMutatingFunction." << std::endl;
        return;
    }
    dispatchAs("dispatchPool", label, [&](const std::shared_ptr<CommitMutableState>& pending) {
        mutating->call(pending, arguments);
    });
}

void CommitStore::dispatchEnableCommit(const CommitId& commitId, bool enabled) {
    const CallLock::Scope held(lock_);
    // Outside reportingErrors, so noDatabase and noState are raised here, unlike the missing state
    // of a plain dispatch.
    const Work work = begin("dispatchEnableCommit", true);
    reportingErrors([&] {
        auto made = written(work, [&] {
            // The label is that of the target commit: one labelled "Resize" gives "Disable
            // [Resize]" when enabled is false.
            const std::shared_ptr<CommitHeader> header = work.database->commitHeader(commitId);
            const CommitId parent = work.state->commitId();
            return enabled ? work.database->enableCommit("Enable [" + header->label + "]", parent, commitId)
                           : work.database->disableCommit("Disable [" + header->label + "]", parent, commitId);
        });
        if (!made) {
            return;
        }
        publishState(std::move(made->second));
        // Pushes the new Enable or Disable commit, not commitId, so an undo switches off this
        // change and leaves the target's own history alone.
        changeUndoStack([&](CommitUndoStack& undoStack) { undoStack.push(made->first); });
        notify(&CommitStoreNotifying::notifyStateDidChange);
    });
}

void CommitStore::undo() {
    const CallLock::Scope held(lock_);
    // Comes before begin, so an empty stack is a quiet return even without a database or a state.
    if (!undoStack_.canUndo()) {
        return;
    }
    const Work work = begin("undo", true);
    const CommitId current = undoStack_.currentCommitId();
    // Example: step A is undone by a Disable D, which is recorded on the step. Redo disables D, so
    // A counts again. The next undo finds D recorded and enables it instead of making a second
    // Disable of A.
    const std::optional<CommitId> disabled = undoStack_.currentDisabledCommitId();
    auto made = written(work, [&] {
        const std::string label = "Undo [" + work.database->commitHeader(current)->label + "]";
        // Undone and redone before: the Disable that undid it is switched on again.
        return disabled ? work.database->enableCommit(label, work.state->commitId(), *disabled)
                        : work.database->disableCommit(label, work.state->commitId(), current);
    });
    if (!made) {
        return;
    }
    changeUndoStack([&](CommitUndoStack& undoStack) {
        // The new commit is recorded before the stack moves, while the undone step is still the
        // current one. A step that already has its Disable keeps it, since the new commit is then
        // an Enable and not something redo could switch off.
        if (!disabled) {
            undoStack.setCurrentDisabledCommitId(made->first);
        }
        undoStack.undo();
    });
    enter(std::move(made->second));
}

void CommitStore::redo() {
    const CallLock::Scope held(lock_);
    if (!undoStack_.canRedo()) {
        return;
    }
    const Work work = begin("redo", true);
    // The next entry is read where it is and the stack moves once the commit stands: a
    // write that fails leaves the step to redo.
    const CommitUndoStack::Entry next = undoStack_.nextEntry();
    // These refer to the local copy of the entry, so they stay valid if the stack is replaced
    // during the write.
    const CommitId& current = next.commitId;
    const std::optional<CommitId>& disabled = next.disabledCommitId;
    // undo records the Disable on each step it undoes, so a step waiting for redo should have one.
    // Without it there is nothing to switch off, and the error is raised before any write.
    if (!disabled) {
        throw GeneralErrors::failedAssertion(CommitStoreComponent, "currentDisabledCommitId.has_value()",
                                             "Zorun_CommitStore", 428);
    }
    // The Disable that undid the step is itself switched off.
    auto made = written(work, [&] {
        // The label comes from the original step, though the commit disabled is the one that undid
        // it: a step "Move" gives "Undo [Move]" and then "Redo [Move]".
        const std::string label = "Redo [" + work.database->commitHeader(current)->label + "]";
        return work.database->disableCommit(label, work.state->commitId(), *disabled);
    });
    if (!made) {
        return;
    }
    // Code run during a wait on the file may have replaced the stack or pushed a step:
    // the commit stands all the same, and a stack with nothing to redo stays as it is.
    changeUndoStack([](CommitUndoStack& undoStack) {
        if (undoStack.canRedo()) {
            undoStack.redo();
        }
    });
    enter(std::move(made->second));
}

}  // namespace Zorun
