#include "python/runtime/P_Zorun_InterpreterLock.h"

#include "core/foundation/Zorun_CallLock.h"

#include <pthread.h>
#include <pythread.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

namespace P_Zorun {

namespace {
std::atomic<unsigned long> mainThreadIdent{0};

// In a forked child the thread that forked runs the signal handlers, as Python has it.
void noteForkingThreadAsMain() noexcept {
    mainThreadIdent.store(PyThread_get_thread_ident(), std::memory_order_relaxed);
}
}  // namespace

void parkThreadForFinalization() noexcept {
    // A close made meanwhile (by the finalising thread) gives up waiting for what this
    // thread holds.
    Zorun::CallLock::noteThreadParked();
    for (;;) {
        std::this_thread::sleep_for(std::chrono::hours(1));
    }
}

std::atomic<bool> interpreterEnding{false};

namespace {
// The thread that runs the interpreter's end (its atexit callbacks, then the finalisation).
std::atomic<pthread_t> endingThread{};
}  // namespace

bool interpreterEndsThisThread() noexcept {
    return !interpreterIsRunning() && !pthread_equal(pthread_self(), endingThread.load(std::memory_order_acquire));
}

namespace {
PyObject* noteInterpreterEnding(PyObject*, PyObject*) {
    endingThread.store(pthread_self(), std::memory_order_release);
    interpreterEnding.store(true, std::memory_order_release);
    Py_RETURN_NONE;
}
PyMethodDef noteInterpreterEndingMethod = {"_note_interpreter_ending", noteInterpreterEnding, METH_NOARGS, nullptr};

// Held while a thread state is made, and by a Python fork (os.fork and what uses it)
// from before the interpreter prepares it until it is done in parent and child.
std::mutex threadStateMaking;

// The maker may need the interpreter lock while it holds the mutex (tracemalloc, or any
// allocator hook that takes the lock, waits for it in the thread state's allocation):
// a fork that finds the mutex held gives the lock up while it waits.
PyObject* holdThreadStateMaking(PyObject*, PyObject*) {
    if (!threadStateMaking.try_lock()) {
        PyThreadState* const state = PyEval_SaveThread();
        threadStateMaking.lock();
        PyEval_RestoreThread(state);
    }
    Py_RETURN_NONE;
}
PyObject* releaseThreadStateMaking(PyObject*, PyObject*) {
    threadStateMaking.unlock();
    Py_RETURN_NONE;
}
PyMethodDef holdThreadStateMakingMethod = {"_hold_thread_state_making", holdThreadStateMaking, METH_NOARGS, nullptr};
PyMethodDef releaseThreadStateMakingMethod = {"_release_thread_state_making", releaseThreadStateMaking, METH_NOARGS,
                                              nullptr};
}  // namespace

void holdThreadStateMakingAcrossForks() noexcept {
    PyObject* const os = PyImport_ImportModule("os");
    PyObject* const hold = PyCFunction_New(&holdThreadStateMakingMethod, nullptr);
    PyObject* const release = PyCFunction_New(&releaseThreadStateMakingMethod, nullptr);
    PyObject* const registerAtFork = os != nullptr ? PyObject_GetAttrString(os, "register_at_fork") : nullptr;
    PyObject* const noArguments = PyTuple_New(0);
    PyObject* const hooks = hold != nullptr && release != nullptr
                                ? Py_BuildValue("{sOsOsO}", "before", hold, "after_in_parent", release,
                                                "after_in_child", release)
                                : nullptr;
    PyObject* const registered = registerAtFork != nullptr && noArguments != nullptr && hooks != nullptr
                                     ? PyObject_Call(registerAtFork, noArguments, hooks)
                                     : nullptr;
    Py_XDECREF(registered);
    Py_XDECREF(hooks);
    Py_XDECREF(noArguments);
    Py_XDECREF(registerAtFork);
    Py_XDECREF(release);
    Py_XDECREF(hold);
    Py_XDECREF(os);
    PyErr_Clear();
}

PyThreadState* newThreadState() noexcept {
    const std::lock_guard<std::mutex> making(threadStateMaking);
    PyThreadState* const state = PyThreadState_New(PyInterpreterState_Main());
    if (state != nullptr) {
        // Ours: the state-ensuring calls made inside never delete it.
        state->gilstate_counter = 1;
    }
    return state;
}

void watchInterpreterEnd() noexcept {
    PyObject* const atexit = PyImport_ImportModule("atexit");
    PyObject* const note = PyCFunction_New(&noteInterpreterEndingMethod, nullptr);
    PyObject* const registered =
        atexit != nullptr && note != nullptr ? PyObject_CallMethod(atexit, "register", "O", note) : nullptr;
    Py_XDECREF(registered);
    Py_XDECREF(note);
    Py_XDECREF(atexit);
    PyErr_Clear();
}

void noteMainThread() noexcept {
    PyObject* const threading = PyImport_ImportModule("threading");
    PyObject* const main = threading != nullptr ? PyObject_CallMethod(threading, "main_thread", nullptr) : nullptr;
    PyObject* const ident = main != nullptr ? PyObject_GetAttrString(main, "ident") : nullptr;
    if (ident != nullptr && PyLong_Check(ident)) {
        mainThreadIdent.store(PyLong_AsUnsignedLong(ident), std::memory_order_relaxed);
    }
    Py_XDECREF(ident);
    Py_XDECREF(main);
    Py_XDECREF(threading);
    PyErr_Clear();
    static const bool followsForks = pthread_atfork(nullptr, nullptr, &noteForkingThreadAsMain) == 0;
    static_cast<void>(followsForks);
}

bool interruptedDuringWait(void* token) {
    if (PyThread_get_thread_ident() != mainThreadIdent.load(std::memory_order_relaxed)) {
        return false;
    }
    auto* const state = static_cast<PyThreadState*>(token);
    takeInterpreterLockBack(state);
    const bool raised = PyErr_CheckSignals() != 0;
    PyEval_SaveThread();
    return raised;
}

}  // namespace P_Zorun
