/*
 * Passes core log messages to a Python object's log method, holding the interpreter lock for the
 * call and for the release of the object.
 */
#include "python/runtime/P_ZorunLoggingBridge.h"

#include "python/runtime/P_Zorun_Encoders.h"
#include "python/runtime/P_Zorun_InterpreterLock.h"

P_ZorunLoggingBridge::~P_ZorunLoggingBridge() {
    P_Zorun::dropUnderInterpreterLock(object_);
}

void P_ZorunLoggingBridge::log(std::uint8_t level, const std::string& message) {
    P_Zorun::parkingIfEndedByInterpreter([&] {
        const P_Zorun::InterpreterLock lock;
        if (!lock) {
            return;
        }
        // Declared between the lock and the references, so on leaving the references go first,
        // then the shield, and the lock last.
        const P_Zorun::PythonErrorShield shield;
        const P_Zorun::PyRef text(P_Zorun::encodeString(message));
        if (!text) {
            return;
        }
        const P_Zorun::PyRef result(
            PyObject_CallMethod(object_.get(), "log", "iO", static_cast<int>(level), text.get()));
    });
}

namespace P_Zorun {

std::shared_ptr<Zorun::Logging> makeLoggingBridge(PyObject* object) {
    return std::make_shared<P_ZorunLoggingBridge>(PyRef::borrowed(object));
}

}  // namespace P_Zorun
