#pragma once

#include "python/runtime/P_Zorun_InterpreterEnd.h"
#include "python/runtime/P_Zorun_PyRef.h"
#include "python/runtime/P_Zorun_Python.h"

#include "core/foundation/Zorun_ForcedUnwind.h"

#include <utility>

// What core code needs when it calls Python from any thread: the interpreter lock,
// and the Python error state kept apart from the caller's.
namespace P_Zorun {

// False once the interpreter is finalising or gone: taking its lock then may end the
// calling thread, and Python objects may no longer be touched.
inline bool interpreterIsRunning() noexcept {
#if PY_VERSION_HEX >= 0x030D0000
    return Py_IsInitialized() && !Py_IsFinalizing();
#else
    return Py_IsInitialized() && !_Py_IsFinalizing();
#endif
}

// Never returns: a thread that would take the interpreter lock back while the
// interpreter finalises would be ended by it, unwinding code that may not be unwound
// there. The thread sleeps until the process ends, as later interpreters do with their
// own threads; what it holds stays held.
[[noreturn]] void parkThreadForFinalization() noexcept;

// Runs work, which takes the interpreter lock or calls Python code, below frames of the
// module's core (a callback of the core, a wait inside it): a thread that the ending
// interpreter ends meanwhile is parked here (parkThreadForFinalization) once work's own
// frames are unwound, so that its unwinding never goes through the core's frames (whose
// catch blocks would take locks again, and which the process's exit may run beside, its
// static objects going). work's frames leave Python alone then (threadEndedByInterpreter).
template <typename Work>
decltype(auto) parkingIfEndedByInterpreter(Work&& work) {
    try {
        return std::forward<Work>(work)();
    } catch (...) {
        if (Zorun::handlingForcedUnwind()) parkThreadForFinalization();
        throw;
    }
}

// Takes the interpreter lock back with the thread state that gave it up; parks the
// thread instead while the interpreter finalises (also when it begins to while this
// thread waits for the lock).
inline void takeInterpreterLockBack(PyThreadState* state) {
    if (!interpreterIsRunning()) {
        parkThreadForFinalization();
    }
    parkingIfEndedByInterpreter([state] { PyEval_RestoreThread(state); });
}

// A new thread state of the main interpreter for the calling thread, which Python does
// not know, made so that a fork never finds one half made (the interpreter's own lock
// on its list of thread states is not held across a fork on every version, and a child
// would wait for it for ever); bound to the thread as the state-ensuring calls bind
// theirs, and never deleted by them. Null when none can be made, and once the
// interpreter's end has begun (watchInterpreterEnd notes it under the same mutex, before
// the end frees the states of other threads): a state is never freed as it is made.
PyThreadState* newThreadState() noexcept;
// Clears and deletes the calling thread's state made by newThreadState, which it holds
// with the interpreter lock, under the same mutex: a fork never finds its freeing half
// done either (an allocator hook such as tracemalloc takes a lock of its own to free it,
// which a child would wait for for ever).
void deleteThreadState(PyThreadState* state) noexcept;
// Registers the os.fork hooks that hold newThreadState's mutex across a Python fork;
// called at import.
void holdThreadStateMakingAcrossForks() noexcept;

// Holds the interpreter lock for its lifetime: a thread that Python knows takes it with
// the state-ensuring calls (which work on threads that hold it already); any other (a
// server's thread) gets a thread state of its own (newThreadState), deleted again when
// the lock is let go. Nothing is taken while the interpreter is not running, nor by a
// thread that Python does not know once the interpreter's end has begun or when no
// state can be made for it; the object is then false. A thread that asks for the lock
// just as finalisation begins is parked (parkThreadForFinalization), as the interpreter
// would end it.
class InterpreterLock {
public:
    InterpreterLock() {
        if (!interpreterIsRunning()) {
            return;
        }
        if (PyGILState_GetThisThreadState() == nullptr) {
            created_ = newThreadState();
            if (created_ == nullptr) {
                return;
            }
        }
        parkingIfEndedByInterpreter([this] {
            if (created_ != nullptr) {
                PyEval_RestoreThread(created_);
            } else {
                state_ = PyGILState_Ensure();
            }
        });
        taken_ = true;
    }
    // On a thread that the ending interpreter unwinds nothing is released: the
    // interpreter took the lock from it.
    ~InterpreterLock() {
        if (!taken_ || threadEndedByInterpreter()) {
            return;
        }
        if (created_ != nullptr) {
            deleteThreadState(created_);
        } else {
            PyGILState_Release(state_);
        }
    }
    InterpreterLock(const InterpreterLock&) = delete;
    InterpreterLock& operator=(const InterpreterLock&) = delete;

    explicit operator bool() const noexcept { return taken_; }

private:
    bool taken_ = false;
    PyGILState_STATE state_{};
    PyThreadState* created_ = nullptr;
};

// Drops the reference under the interpreter lock, from any thread; while the interpreter
// is not running (or ends this thread meanwhile) the reference is left, as the
// interpreter leaves its own.
inline void dropUnderInterpreterLock(PyRef& reference) {
    parkingIfEndedByInterpreter([&reference] {
        const InterpreterLock lock;
        if (lock) {
            reference = PyRef();
        } else {
            static_cast<void>(reference.release());
        }
    });
}

// Releases the interpreter lock for its lifetime, for a wait that touches no Python
// object; it is taken back before an exception leaves the scope, so the exception
// translation runs with it held. Make it with the lock held.
class InterpreterLockRelease {
public:
    InterpreterLockRelease() noexcept : state_(PyEval_SaveThread()) {}
    ~InterpreterLockRelease() noexcept(false) { takeInterpreterLockBack(state_); }
    InterpreterLockRelease(const InterpreterLockRelease&) = delete;
    InterpreterLockRelease& operator=(const InterpreterLockRelease&) = delete;

private:
    PyThreadState* const state_;
};

// The hooks of the core's blocking waits: a thread that holds the interpreter lock
// gives it up for the wait (the token is its thread state) and takes it back after;
// any other thread, or any thread while the interpreter is finalising, waits as it is.
inline void* leaveInterpreterForWait() noexcept {
    if (!interpreterIsRunning() || PyGILState_Check() == 0) {
        return nullptr;
    }
    return PyEval_SaveThread();
}
inline void resumeInterpreterAfterWait(void* token) { takeInterpreterLockBack(static_cast<PyThreadState*>(token)); }
// Asked during such a wait: on the main thread, runs the Python signal handlers with the
// lock taken back for the moment; true when one raised (its exception stays pending for
// the call's result). Other threads never run signal handlers.
bool interruptedDuringWait(void* token);
// Notes the calling thread as the one that runs signal handlers, and in a child made by
// fork the thread that forked; called at import.
void noteMainThread() noexcept;

// Keeps aside the Python error that is pending when it is made and puts it back when
// it goes, after clearing whatever the calls in between raised. So a call into
// Python made for the core neither leaks its error nor loses the caller's. Make it
// with the interpreter lock held.
class PythonErrorShield {
public:
    PythonErrorShield() noexcept {
#if PY_VERSION_HEX >= 0x030C0000
        pending_ = PyErr_GetRaisedException();
#else
        PyErr_Fetch(&type_, &pending_, &traceback_);
#endif
    }
    ~PythonErrorShield() {
        if (threadEndedByInterpreter()) {
            return;
        }
        PyErr_Clear();
#if PY_VERSION_HEX >= 0x030C0000
        PyErr_SetRaisedException(pending_);
#else
        PyErr_Restore(type_, pending_, traceback_);
#endif
    }
    PythonErrorShield(const PythonErrorShield&) = delete;
    PythonErrorShield& operator=(const PythonErrorShield&) = delete;

private:
#if PY_VERSION_HEX < 0x030C0000
    PyObject* type_ = nullptr;
    PyObject* traceback_ = nullptr;
#endif
    PyObject* pending_ = nullptr;
};

}  // namespace P_Zorun
