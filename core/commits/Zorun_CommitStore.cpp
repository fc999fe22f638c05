#include "core/commits/Zorun_CommitStore.h"

#include "core/attachments/Zorun_AttachmentFunctionPool.h"
#include "core/attachments/Zorun_AttachmentMutatingFunction.h"
#include "core/commits/Zorun_CommitDatabase.h"
#include "core/commits/Zorun_CommitHeader.h"
#include "core/commits/Zorun_CommitMutableState.h"
#include "core/commits/Zorun_CommitState.h"
#include "core/commits/Zorun_CommitStoreErrors.h"
#include "core/foundation/Zorun_GeneralErrors.h"

#include <exception>
#include <iostream>

namespace Zorun {

namespace {

const std::string CommitStoreComponent = "Zorun.CommitStore";

}  // namespace

const std::shared_ptr<CommitStore>& CommitStore::instance() {
    static const std::shared_ptr<CommitStore> store = make();
    return store;
}

std::shared_ptr<CommitStore> CommitStore::make() { return std::make_shared<CommitStore>(Token{}); }

bool CommitStore::hasDatabase() const {
    const CallLock::Scope held(lock_);
    return database_ != nullptr;
}

bool CommitStore::hasState() const {
    const CallLock::Scope held(lock_);
    return state_ != nullptr;
}

std::shared_ptr<CommitState> CommitStore::state() const {
    const CallLock::Scope held(lock_);
    return state_;
}

std::shared_ptr<CommitStoreNotifying> CommitStore::notifier() const {
    const CallLock::Scope held(lock_);
    return notifier_;
}

void CommitStore::setDatabase(std::shared_ptr<CommitDatabase> database) {
    const CallLock::Scope held(lock_);
    database_ = std::move(database);
}

void CommitStore::setState(std::shared_ptr<CommitState> state) {
    const CallLock::Scope held(lock_);
    state_ = std::move(state);
}

void CommitStore::setNotifier(std::shared_ptr<CommitStoreNotifying> notifier) {
    const CallLock::Scope held(lock_);
    notifier_ = std::move(notifier);
}

CommitUndoStack CommitStore::undoStack() const {
    const CallLock::Scope held(lock_);
    return undoStack_;
}

bool CommitStore::canUndo() const {
    const CallLock::Scope held(lock_);
    return undoStack_.canUndo();
}

bool CommitStore::canRedo() const {
    const CallLock::Scope held(lock_);
    return undoStack_.canRedo();
}

void CommitStore::clearUndoRedo() {
    const CallLock::Scope held(lock_);
    undoStack_ = CommitUndoStack();
}

std::shared_ptr<CommitDatabase> CommitStore::database() const {
    const CallLock::Scope held(lock_);
    if (!database_) {
        throw CommitStoreErrors::noDatabase(CommitStoreComponent, "checkDatabase");
    }
    return database_;
}

void CommitStore::checkDatabaseAndState(const std::string& context) const {
    if (!database_) {
        throw CommitStoreErrors::noDatabase(CommitStoreComponent, context);
    }
    if (!state_) {
        throw CommitStoreErrors::noState(CommitStoreComponent, context);
    }
}

DefinitionsConst CommitStore::definitions() const {
    const CallLock::Scope held(lock_);
    if (!database_) {
        throw CommitStoreErrors::noDatabase(CommitStoreComponent, "definitions");
    }
    return database_->definitions();
}

std::shared_ptr<AttachmentGetting> CommitStore::attachmentGetting() const {
    const CallLock::Scope held(lock_);
    checkDatabaseAndState("attachmentGetting");
    return state_;
}

std::shared_ptr<CommitMutableState> CommitStore::mutableState() const {
    const CallLock::Scope held(lock_);
    checkDatabaseAndState("mutableState");
    return CommitMutableState::make(state_);
}

void CommitStore::resetUndoRedo() {
    const CallLock::Scope held(lock_);
    if (!state_) {
        throw CommitStoreErrors::noState(CommitStoreComponent, "resetUndoRedo");
    }
    undoStack_.reset(state_->commitId());
}

void CommitStore::notify(void (CommitStoreNotifying::*operation)()) {
    if (notifier_) {
        ((*notifier_).*operation)();
    }
}

void CommitStore::notifyDatabaseDidOpen() {
    const CallLock::Scope held(lock_);
    clearUndoRedo();
    notify(&CommitStoreNotifying::notifyDatabaseDidOpen);
}

void CommitStore::notifyDatabaseDidClose() {
    const CallLock::Scope held(lock_);
    clearUndoRedo();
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
    if (notifier_) {
        notifier_->notifyDispatchError(error);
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
    const std::optional<CommitId> last = database->lastCommitId();
    // Evaluated before anything changes, so that a failure leaves the store as it was.
    std::shared_ptr<CommitState> state = last ? database->state(*last) : database->initialState();
    state_ = std::move(state);
    database_ = database;
    clearUndoRedo();
    notify(&CommitStoreNotifying::notifyDatabaseDidOpen);
    if (last) {
        resetUndoRedo();
        notify(&CommitStoreNotifying::notifyStateDidChange);
    }
}

void CommitStore::close() {
    const CallLock::Scope held(lock_);
    database_.reset();
    state_.reset();
    clearUndoRedo();
    notify(&CommitStoreNotifying::notifyDatabaseDidClose);
}

void CommitStore::reset() {
    const CallLock::Scope held(lock_);
    if (!database_) {
        throw CommitStoreErrors::noDatabase(CommitStoreComponent, "reset");
    }
    if (!database_->lastCommitId()) {
        return;
    }
    notify(&CommitStoreNotifying::notifyDatabaseWillReset);
    database_->resetCommits();
    notify(&CommitStoreNotifying::notifyDatabaseDidReset);
    useCommit(database_->lastCommitId().value_or(CommitId::invalid()));
    resetUndoRedo();
    notify(&CommitStoreNotifying::notifyStateDidChange);
}

void CommitStore::useCommit(const CommitId& commitId) {
    const CallLock::Scope held(lock_);
    if (!database_) {
        throw CommitStoreErrors::noDatabase(CommitStoreComponent, "useCommit");
    }
    state_ = database_->state(commitId);
}

void CommitStore::moveTo(const CommitId& commitId) {
    useCommit(commitId);
    notify(&CommitStoreNotifying::notifyStateDidChange);
}

template <typename Write>
std::pair<CommitId, std::shared_ptr<CommitState>> CommitStore::written(Write&& write) {
    return database_->inWriteTransaction([&] {
        const CommitId made = write();
        return std::make_pair(made, database_->state(made));
    });
}

void CommitStore::enter(std::shared_ptr<CommitState> state) {
    state_ = std::move(state);
    notify(&CommitStoreNotifying::notifyStateDidChange);
}

void CommitStore::forward() {
    const CallLock::Scope held(lock_);
    checkDatabaseAndState("forward");
    const CommitId target = database_->forward(state_->commitId());
    if (target != state_->commitId()) {
        moveTo(target);
    }
}

void CommitStore::reduceHeads() {
    const CallLock::Scope held(lock_);
    if (!database_) {
        throw CommitStoreErrors::noDatabase(CommitStoreComponent, "reduceHeads");
    }
    const std::optional<CommitId> result = database_->reduceHeads();
    if (result) {
        moveTo(*result);
    }
}

void CommitStore::commitMutations(const std::string& label, const std::shared_ptr<CommitMutableState>& mutableState) {
    const CallLock::Scope held(lock_);
    checkDatabaseAndState("commitMutations");
    auto [commitId, state] = written([&] { return database_->commitMutations(label, mutableState); });
    state_ = std::move(state);
    undoStack_.push(commitId);
    notify(&CommitStoreNotifying::notifyStateDidChange);
}

void CommitStore::disableCommit(const CommitId& commitId) {
    const CallLock::Scope held(lock_);
    checkDatabaseAndState("disableCommit");
    enter(written([&] {
              return database_->disableCommit("Disable of " + commitId.representation(), state_->commitId(), commitId);
          }).second);
}

void CommitStore::enableCommit(const CommitId& commitId) {
    const CallLock::Scope held(lock_);
    checkDatabaseAndState("enableCommit");
    enter(written([&] {
              return database_->enableCommit("Enable of " + commitId.representation(), state_->commitId(), commitId);
          }).second);
}

void CommitStore::mergeCommit(const CommitId& commitId) {
    const CallLock::Scope held(lock_);
    checkDatabaseAndState("mergeCommit");
    enter(written([&] {
              return database_->mergeCommit("Merge of " + commitId.representation(), state_->commitId(), commitId);
          }).second);
}

void CommitStore::deleteCommit(const CommitId& commitId) {
    const CallLock::Scope held(lock_);
    if (!database_) {
        throw CommitStoreErrors::noDatabase(CommitStoreComponent, "deleteCommit");
    }
    const std::shared_ptr<CommitHeader> header = database_->commitHeader(commitId);
    database_->deleteCommit(commitId);
    useCommit(header->parent_commit_id);
    resetUndoRedo();
    notify(&CommitStoreNotifying::notifyStateDidChange);
}

DefinitionsExtendInfo CommitStore::extendDefinitions(const DefinitionsConst& definitions) {
    const CallLock::Scope held(lock_);
    if (!database_) {
        throw CommitStoreErrors::noDatabase(CommitStoreComponent, "extendDefinitions");
    }
    DefinitionsExtendInfo info = database_->extendDefinitions(definitions);
    notify(&CommitStoreNotifying::notifyDefinitionsDidChange);
    return info;
}

template <typename Work>
void CommitStore::reportingErrors(Work&& work) {
    try {
        work();
    } catch (const Error& error) {
        notifyDispatchError(error);
    } catch (const std::exception& exception) {
        notifyDispatchError(GeneralErrors::error(CommitStoreComponent, exception.what()));
    }
}

template <typename Work>
void CommitStore::dispatchAs(const std::string& context, const std::string& label, Work&& work) {
    if (!database_) {
        throw CommitStoreErrors::noDatabase(CommitStoreComponent, context);
    }
    reportingErrors([&] {
        const std::shared_ptr<CommitMutableState> pending = mutableState();
        work(pending);
        commitMutations(label, pending);
    });
}

void CommitStore::dispatch(const std::string& label, const Mutation& mutation) {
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
    if (!database_) {
        throw CommitStoreErrors::noDatabase(CommitStoreComponent, "dispatchPool");
    }
    const std::shared_ptr<AttachmentFunction> function = pool->query(name);
    if (!function) {
        std::cout << "Unregistered function " << name << "." << std::endl;
        return;
    }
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
    checkDatabaseAndState("dispatchEnableCommit");
    reportingErrors([&] {
        auto [made, state] = written([&] {
            const std::shared_ptr<CommitHeader> header = database_->commitHeader(commitId);
            const CommitId parent = state_->commitId();
            return enabled ? database_->enableCommit("Enable [" + header->label + "]", parent, commitId)
                           : database_->disableCommit("Disable [" + header->label + "]", parent, commitId);
        });
        state_ = std::move(state);
        undoStack_.push(made);
        notify(&CommitStoreNotifying::notifyStateDidChange);
    });
}

void CommitStore::undo() {
    const CallLock::Scope held(lock_);
    if (!undoStack_.canUndo()) {
        return;
    }
    checkDatabaseAndState("undo");
    const CommitId current = undoStack_.currentCommitId();
    const std::optional<CommitId> disabled = undoStack_.currentDisabledCommitId();
    auto [made, state] = written([&] {
        const std::string label = "Undo [" + database_->commitHeader(current)->label + "]";
        // Undone and redone before: the Disable that undid it is switched on again.
        return disabled ? database_->enableCommit(label, state_->commitId(), *disabled)
                        : database_->disableCommit(label, state_->commitId(), current);
    });
    if (!disabled) {
        undoStack_.setCurrentDisabledCommitId(made);
    }
    undoStack_.undo();
    enter(std::move(state));
}

void CommitStore::redo() {
    const CallLock::Scope held(lock_);
    if (!undoStack_.canRedo()) {
        return;
    }
    checkDatabaseAndState("redo");
    undoStack_.redo();
    const CommitId current = undoStack_.currentCommitId();
    const std::optional<CommitId> disabled = undoStack_.currentDisabledCommitId();
    if (!disabled) {
        throw GeneralErrors::failedAssertion(CommitStoreComponent, "currentDisabledCommitId.has_value()",
                                             "Zorun_CommitStore", 428);
    }
    // The Disable that undid the step is itself switched off.
    enter(written([&] {
              const std::string label = "Redo [" + database_->commitHeader(current)->label + "]";
              return database_->disableCommit(label, state_->commitId(), *disabled);
          }).second);
}

}  // namespace Zorun
