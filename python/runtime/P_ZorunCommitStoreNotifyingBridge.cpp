#include "python/runtime/P_ZorunCommitStoreNotifyingBridge.h"

#include "python/foundation/P_Zorun_Error.h"
#include "python/runtime/P_Zorun_InterpreterLock.h"

P_ZorunCommitStoreNotifyingBridge::~P_ZorunCommitStoreNotifyingBridge() {
    const P_Zorun::InterpreterLock lock;
    if (lock) {
        notifier_ = P_Zorun::PyRef();
    } else {
        static_cast<void>(notifier_.release());
    }
}

template <typename MakeArgument>
void P_ZorunCommitStoreNotifyingBridge::call(const char* method, MakeArgument&& makeArgument) {
    const P_Zorun::InterpreterLock lock;
    if (!lock) {
        return;
    }
    const P_Zorun::PythonErrorShield shield;
    const P_Zorun::PyRef name(PyUnicode_FromString(method));
    const P_Zorun::PyRef argument(makeArgument());
    if (!name || PyErr_Occurred()) {
        return;
    }
    PyObject* arguments[] = {notifier_.get(), argument.get()};
    const std::size_t count = argument ? 2 : 1;
    const P_Zorun::PyRef result(PyObject_VectorcallMethod(name.get(), arguments, count, nullptr));
}

void P_ZorunCommitStoreNotifyingBridge::call(const char* method) {
    call(method, []() -> PyObject* { return nullptr; });
}

void P_ZorunCommitStoreNotifyingBridge::notifyDatabaseDidOpen() { call("notify_database_did_open"); }

void P_ZorunCommitStoreNotifyingBridge::notifyDatabaseDidClose() { call("notify_database_did_close"); }

void P_ZorunCommitStoreNotifyingBridge::notifyStateDidChange() { call("notify_state_did_change"); }

void P_ZorunCommitStoreNotifyingBridge::notifyDefinitionsDidChange() { call("notify_definitions_did_change"); }

void P_ZorunCommitStoreNotifyingBridge::notifyDispatchError(const Zorun::Error& error) {
    call("notify_dispatch_error", [&error] { return P_Zorun_Error_new(error); });
}

void P_ZorunCommitStoreNotifyingBridge::notifyStopLive() { call("notify_stop_live"); }

void P_ZorunCommitStoreNotifyingBridge::notifyResetDatabase() { call("notify_reset_database"); }

void P_ZorunCommitStoreNotifyingBridge::notifyDatabaseWillReset() { call("notify_database_will_reset"); }

void P_ZorunCommitStoreNotifyingBridge::notifyDatabaseDidReset() { call("notify_database_did_reset"); }

namespace P_Zorun {

std::shared_ptr<P_ZorunCommitStoreNotifyingBridge> makeCommitStoreNotifyingBridge(PyObject* notifier) {
    return std::make_shared<P_ZorunCommitStoreNotifyingBridge>(PyRef::borrowed(notifier));
}

}  // namespace P_Zorun
