#pragma once

#include "python/runtime/P_Zorun_Python.h"

#include "core/foundation/Zorun_ForcedUnwind.h"

#include <utility>

// The one translation of what the core throws into Python exceptions, run around
// every entry point that calls the core.
namespace P_Zorun {

// Thrown by binding code when a call into the interpreter failed and left its Python
// error pending (an item access that raised, the interpreter's recursion limit): the
// translation keeps that error as it is. Not a std::exception, so that no handler of
// the core takes it for one of its own.
struct PythonErrorRaised {};

// Sets the Python error for the exception being handled: a core error with code -2
// becomes IndexError, -1 KeyError, any other code ZorunError, each with the error's
// text form; another std::exception ZorunError("exception <what>"); PythonErrorRaised
// and an interrupted wait (Zorun::WaitInterrupted) keep the pending Python error (an
// interrupted wait without one becomes KeyboardInterrupt); anything else
// ZorunError("unknown exception").
// Texts that are not valid UTF-8 are decoded with replacement characters. Call only
// from inside a catch block.
void setErrorFromCurrentException() noexcept;

// Runs an entry point's work; what it throws becomes the Python error and the result
// is null. The unwinding of a thread that is being ended passes through. The locks of
// what the work calls on are the core's (each object's own); the guard takes none.
template <typename Work>
PyObject* guardObject(Work&& work) {
    try {
        return std::forward<Work>(work)();
    } catch (...) {
        if (Zorun::handlingForcedUnwind()) throw;
        setErrorFromCurrentException();
        return nullptr;
    }
}

// The same for entry points that answer a number or a status: -1 on failure.
template <typename Result, typename Work>
Result guardNumber(Work&& work) {
    try {
        return std::forward<Work>(work)();
    } catch (...) {
        if (Zorun::handlingForcedUnwind()) throw;
        setErrorFromCurrentException();
        return static_cast<Result>(-1);
    }
}

}  // namespace P_Zorun
