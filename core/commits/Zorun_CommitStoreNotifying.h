#pragma once

#include "core/foundation/Zorun_Error.h"

namespace Zorun {

// The receiver of what happens to a commit store: the store calls one operation per
// event, on the thread that called into the store. Implementations must not throw.
class CommitStoreNotifying {
public:
    virtual ~CommitStoreNotifying() = default;

    // The database was opened (use).
    virtual void notifyDatabaseDidOpen() = 0;
    // The database was closed (close).
    virtual void notifyDatabaseDidClose() = 0;
    // The current state has changed; sent once the new state is current.
    virtual void notifyStateDidChange() = 0;
    // The definitions have changed (extendDefinitions).
    virtual void notifyDefinitionsDidChange() = 0;
    // An error was raised while dispatching; dispatch errors reach the notifier
    // instead of the dispatcher.
    virtual void notifyDispatchError(const Error& error) = 0;
    // Live mode must stop (relayed by the store).
    virtual void notifyStopLive() = 0;
    // The database must be reset (relayed by the store).
    virtual void notifyResetDatabase() = 0;
    // The database will be reset: sent before its commits are removed.
    virtual void notifyDatabaseWillReset() = 0;
    // The database did reset: sent after its commits are removed.
    virtual void notifyDatabaseDidReset() = 0;
};

}  // namespace Zorun
