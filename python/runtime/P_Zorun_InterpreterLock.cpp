#include "python/runtime/P_Zorun_InterpreterLock.h"

#include "core/foundation/Zorun_CallLock.h"

#include <pthread.h>
#include <pythread.h>

#include <atomic>
#include <chrono>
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
