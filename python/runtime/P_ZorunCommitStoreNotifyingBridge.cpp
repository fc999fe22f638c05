/*
 * Turns store notifications into calls of Python methods. Each one goes through a template that
 * takes the interpreter lock, looks the method up by name, makes the argument and calls it, and
 * answers only whether the method was found. Just the dispatch error uses that answer, to write
 * the error out when no method took it.
 */
#include "python/runtime/P_ZorunCommitStoreNotifyingBridge.h"

#include "python/foundation/P_Zorun_Error.h"
#include "python/runtime/P_Zorun_Guard.h"
#include "python/runtime/P_Zorun_InterpreterLock.h"

P_ZorunCommitStoreNotifyingBridge::~P_ZorunCommitStoreNotifyingBridge() {
    // Releasing a Python reference needs the interpreter lock, which the thread destroying the
    // bridge may not hold.
    P_Zorun::dropUnderInterpreterLock(notifier_);
}

template <typename MakeArgument>
bool P_ZorunCommitStoreNotifyingBridge::call(const char* method, MakeArgument&& makeArgument) {
    return P_Zorun::parkingIfEndedByInterpreter([&] {
        const P_Zorun::InterpreterLock lock;
        if (!lock) {
            // Answers true so that notifyDispatchError does not go on to its fallback, which needs
            // the same lock.
            return true;
        }
        const P_Zorun::PythonErrorShield shield;
        // Kept for the call, which may drop the notifier's last other reference.
        const P_Zorun::PyRef notifier = P_Zorun::PyRef::borrowed(notifier_.get());
        const P_Zorun::PyRef bound(PyObject_GetAttrString(notifier.get(), method));
        if (!bound) {
            // Only an AttributeError counts as a missing method; a lookup that fails with another
            // error answers true, and no fallback follows.
            return !PyErr_ExceptionMatches(PyExc_AttributeError);
        }
        const P_Zorun::PyRef argument(makeArgument());
        // A null argument can mean that the notification has none or that making it failed. The
        // pending error tells the two apart, so the method is not called without an argument it
        // expects.
        if (PyErr_Occurred()) {
            return true;
        }
        PyObject* arguments[] = {argument.get()};
        // With a null argument the count is 0, so the null slot of the array is not read.
        const P_Zorun::PyRef result(PyObject_Vectorcall(bound.get(), arguments, argument ? 1 : 0, nullptr));
        return true;
    });
}

void P_ZorunCommitStoreNotifyingBridge::call(const char* method) {
    call(method, []() -> PyObject* { return nullptr; });
}

void P_ZorunCommitStoreNotifyingBridge::notifyDatabaseDidOpen() { call("notify_database_did_open"); }

void P_ZorunCommitStoreNotifyingBridge::notifyDatabaseDidClose() { call("notify_database_did_close"); }

void P_ZorunCommitStoreNotifyingBridge::notifyStateDidChange() { call("notify_state_did_change"); }

void P_ZorunCommitStoreNotifyingBridge::notifyDefinitionsDidChange() { call("notify_definitions_did_change"); }

void P_ZorunCommitStoreNotifyingBridge::notifyDispatchError(const Zorun::Error& error) {
    if (!call("notify_dispatch_error", [&error] { return P_Zorun_Error_new(error); })) {
        P_Zorun::writeUnraisableDispatchError(error);
    }
}

void P_ZorunCommitStoreNotifyingBridge::notifyStopLive() { call("notify_stop_live"); }

void P_ZorunCommitStoreNotifyingBridge::notifyResetDatabase() { call("notify_reset_database"); }

void P_ZorunCommitStoreNotifyingBridge::notifyDatabaseWillReset() { call("notify_database_will_reset"); }

void P_ZorunCommitStoreNotifyingBridge::notifyDatabaseDidReset() { call("notify_database_did_reset"); }

namespace P_Zorun {

std::shared_ptr<P_ZorunCommitStoreNotifyingBridge> makeCommitStoreNotifyingBridge(PyObject* notifier) {
    return std::make_shared<P_ZorunCommitStoreNotifyingBridge>(PyRef::borrowed(notifier));
}

void writeUnraisableDispatchError(const Zorun::Error& error) {
    parkingIfEndedByInterpreter([&] {
        const InterpreterLock lock;
        if (!lock) {
            return;
        }
        const PythonErrorShield shield;
        try {
            // Thrown only to be caught at once: setErrorFromCurrentException works on the
            // exception being handled, so the error has to become one first.
            throw error;
        } catch (...) {
            setErrorFromCurrentException();
        }
        const PyRef where(PyUnicode_FromString("a dispatch of zlzorun.CommitStore (no notifier took its error)"));
        PyErr_WriteUnraisable(where.get());
    });
}

}  // namespace P_Zorun
