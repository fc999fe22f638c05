#include "python/runtime/P_Zorun_NestingLevel.h"

#include "python/runtime/P_Zorun_InterpreterEnd.h"

namespace P_Zorun {

namespace {

// Before 3.12 the interpreter's recursive-call count includes the Python frames of the
// caller, so only the module's own count gives the same depth on every version.
constexpr bool NestingEntersInterpreterBound = PY_VERSION_HEX >= 0x030C0000;

thread_local int nestingDepth = 0;

}  // namespace

NestingLevel::NestingLevel(const char* where) noexcept {
    if (nestingDepth >= Py_GetRecursionLimit()) {
        PyErr_Format(PyExc_RecursionError, "maximum recursion depth exceeded%s", where);
        return;
    }
    if (NestingEntersInterpreterBound && Py_EnterRecursiveCall(where) != 0) {
        return;
    }
    ++nestingDepth;
    entered_ = true;
}

NestingLevel::~NestingLevel() {
    if (!entered_) {
        return;
    }
    --nestingDepth;
    if (NestingEntersInterpreterBound && !threadEndedByInterpreter()) {
        Py_LeaveRecursiveCall();
    }
}

}  // namespace P_Zorun
