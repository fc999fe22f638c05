// The store notification bridge as a store calls it: every notification in turn, from
// threads the interpreter does not know, and a bridge kept by a holder while Python
// lets its notifier go.
#include "P_ZorunTesting.h"

#include "python/foundation/P_Zorun_Error.h"
#include "python/runtime/P_ZorunCommitStoreNotifyingBridge.h"
#include "python/runtime/P_Zorun_Guard.h"


namespace {

const char* const NotifyingCapsuleName = "_zlzorun_testing.CommitStoreNotifying";

void notifyEverything(Zorun::CommitStoreNotifying& notifier) {
    notifier.notifyDatabaseDidOpen();
    notifier.notifyDatabaseDidClose();
    notifier.notifyStateDidChange();
    notifier.notifyDefinitionsDidChange();
    notifier.notifyDispatchError(Zorun::Error("Zorun.Testing", "TestingErrors", 7, "dispatch failed"));
    notifier.notifyStopLive();
    notifier.notifyResetDatabase();
    notifier.notifyDatabaseWillReset();
    notifier.notifyDatabaseDidReset();
}

// notify_all(notifier): each notification once, in interface order.
PyObject* testingNotifyAll(PyObject*, PyObject* notifier) {
    return P_Zorun::guardObject([&] {
        notifyEverything(*P_Zorun::makeCommitStoreNotifyingBridge(notifier));
        Py_RETURN_NONE;
    });
}

// notify_from_threads(notifier, threads, count): each thread sends count state
// changes with the interpreter lock released; the last holder goes on a worker.
PyObject* testingNotifyFromThreads(PyObject*, PyObject* args) {
    PyObject* notifier = nullptr;
    int threads = 0;
    int count = 0;
    if (!PyArg_ParseTuple(args, "Oii", &notifier, &threads, &count)) {
        return nullptr;
    }
    return P_Zorun::guardObject([&] {
        return runOnUnknownThreads(P_Zorun::makeCommitStoreNotifyingBridge(notifier), threads,
                                   [count](int, P_ZorunCommitStoreNotifyingBridge& bridge) {
                                       for (int index = 0; index < count; ++index) {
                                           bridge.notifyStateDidChange();
                                       }
                                   });
    });
}

void testingReleaseHeldBridge(PyObject* capsule) {
    delete static_cast<std::shared_ptr<P_ZorunCommitStoreNotifyingBridge>*>(
        PyCapsule_GetPointer(capsule, NotifyingCapsuleName));
}

// hold_notifier(notifier): a capsule holding a bridge, as a store holds its notifier.
PyObject* testingHoldNotifier(PyObject*, PyObject* notifier) {
    return P_Zorun::guardObject([&]() -> PyObject* {
        auto held = std::make_unique<std::shared_ptr<P_ZorunCommitStoreNotifyingBridge>>(
            P_Zorun::makeCommitStoreNotifyingBridge(notifier));
        PyObject* capsule = PyCapsule_New(held.get(), NotifyingCapsuleName, testingReleaseHeldBridge);
        if (capsule != nullptr) {
            static_cast<void>(held.release());
        }
        return capsule;
    });
}

// notify_held(capsule): a state change through the held bridge.
PyObject* testingNotifyHeld(PyObject*, PyObject* capsule) {
    auto* held = static_cast<std::shared_ptr<P_ZorunCommitStoreNotifyingBridge>*>(
        PyCapsule_GetPointer(capsule, NotifyingCapsuleName));
    if (held == nullptr) {
        return nullptr;
    }
    (*held)->notifyStateDidChange();
    Py_RETURN_NONE;
}

// notify_with_pending_error(notifier): a state change while a KeyError("kept") is
// pending; returns what is pending afterwards (cleared).
PyObject* testingNotifyWithPendingError(PyObject*, PyObject* notifier) {
    const auto bridge = P_Zorun::makeCommitStoreNotifyingBridge(notifier);
    PyErr_SetString(PyExc_KeyError, "kept");
    bridge->notifyStateDidChange();
    return takePendingException();
}

PyMethodDef notifyingFunctions[] = {
    {"notify_all", testingNotifyAll, METH_O, "notify_all(notifier): every notification once."},
    {"notify_from_threads", testingNotifyFromThreads, METH_VARARGS,
     "notify_from_threads(notifier, threads, count): state changes from C++ threads."},
    {"hold_notifier", testingHoldNotifier, METH_O, "hold_notifier(notifier): a capsule holding a bridge."},
    {"notify_held", testingNotifyHeld, METH_O, "notify_held(capsule): a state change through the held bridge."},
    {"notify_with_pending_error", testingNotifyWithPendingError, METH_O,
     "notify_with_pending_error(notifier): notify while an error is pending."},
    {nullptr, nullptr, 0, nullptr}};

}  // namespace

int addTestingNotifyingFunctions(PyObject* module) {
    // The bridge hands dispatch errors over as objects of the error class, which this
    // module registers a copy of for itself.
    return P_Zorun_Error_register(module) && PyModule_AddFunctions(module, notifyingFunctions) == 0;
}
