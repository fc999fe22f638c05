/*
 * Formats a log record and hands it to Python's print. The text is built before the interpreter
 * lock is taken, so only the Python calls run under it.
 */
#include "python/runtime/PZorunLoggerPrint.h"

#include "python/runtime/P_Zorun_Encoders.h"
#include "python/runtime/P_Zorun_InterpreterLock.h"
#include "python/runtime/P_Zorun_PyRef.h"

std::shared_ptr<PZorunLoggerPrint> PZorunLoggerPrint::make(std::uint8_t minimumLevel) {
    return std::make_shared<PZorunLoggerPrint>(minimumLevel);
}

void PZorunLoggerPrint::write(std::uint8_t level, const std::string& message) {
    // std::to_string takes the level as a number, not as a character: level 3 with "disk full"
    // gives "3:disk full".
    std::string line = std::to_string(level);
    line.append(":").append(message);
    P_Zorun::parkingIfEndedByInterpreter([&] {
        const P_Zorun::InterpreterLock lock;
        if (!lock) {
            return;
        }
        // Declared after the lock, so it is destroyed while the lock is still held.
        const P_Zorun::PythonErrorShield shield;
        // The builtins of the running frame, else the interpreter's (borrowed).
        PyObject* const builtins = PyEval_GetBuiltins();
        const P_Zorun::PyRef print =
            P_Zorun::PyRef::borrowed(builtins != nullptr ? PyDict_GetItemString(builtins, "print") : nullptr);
        if (!print) {
            return;
        }
        const P_Zorun::PyRef text(P_Zorun::encodeString(line));
        if (!text) {
            return;
        }
        const P_Zorun::PyRef result(PyObject_CallOneArg(print.get(), text.get()));
    });
}
