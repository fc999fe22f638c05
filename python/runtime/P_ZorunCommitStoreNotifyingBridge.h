#pragma once

#include "python/runtime/P_Zorun_PyRef.h"
#include "python/runtime/P_Zorun_Python.h"

#include "core/commits/Zorun_CommitStoreNotifying.h"

#include <memory>

// A commit-store notifier that forwards each notification to the method of the same
// meaning of a Python object (notify_database_did_open ... notify_database_did_reset),
// under the interpreter lock, from whatever thread the store notifies on. What a
// method returns is ignored and what it raises is cleared, so the store's operation
// goes on; an error the calling thread had pending is kept. A dispatch error whose
// object has no notify_dispatch_error goes to sys.unraisablehook. Once the interpreter
// is finalising nothing is called.
class P_ZorunCommitStoreNotifyingBridge final : public Zorun::CommitStoreNotifying {
public:
    // Takes over a reference to the notifier; make it with the interpreter lock held.
    explicit P_ZorunCommitStoreNotifyingBridge(P_Zorun::PyRef notifier) noexcept : notifier_(std::move(notifier)) {}
    // Drops the reference under the interpreter lock; once the interpreter is
    // finalising the reference is left alone.
    ~P_ZorunCommitStoreNotifyingBridge() override;
    P_ZorunCommitStoreNotifyingBridge(const P_ZorunCommitStoreNotifyingBridge&) = delete;
    P_ZorunCommitStoreNotifyingBridge& operator=(const P_ZorunCommitStoreNotifyingBridge&) = delete;

    void notifyDatabaseDidOpen() override;
    void notifyDatabaseDidClose() override;
    void notifyStateDidChange() override;
    void notifyDefinitionsDidChange() override;
    // Calls notify_dispatch_error with a new zlzorun.Error holding a copy of the error.
    void notifyDispatchError(const Zorun::Error& error) override;
    void notifyStopLive() override;
    void notifyResetDatabase() override;
    void notifyDatabaseWillReset() override;
    void notifyDatabaseDidReset() override;

private:
    // Calls the method with the argument (none when null), made under the lock; false
    // when the object has no such attribute.
    template <typename MakeArgument>
    bool call(const char* method, MakeArgument&& makeArgument);
    void call(const char* method);

    P_Zorun::PyRef notifier_;
};

namespace P_Zorun {

// A new bridge holding a new reference to the notifier. Call with the interpreter lock
// held.
std::shared_ptr<P_ZorunCommitStoreNotifyingBridge> makeCommitStoreNotifyingBridge(PyObject* notifier);

// Hands the error of a dispatch that no notifier took to sys.unraisablehook (Python
// prints it to standard error by default), as a ZorunError; under the interpreter lock,
// keeping the calling thread's pending error. Nothing once the interpreter finalises.
void writeUnraisableDispatchError(const Zorun::Error& error);

}  // namespace P_Zorun
