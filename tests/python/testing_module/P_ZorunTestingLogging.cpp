// Logging from threads the interpreter does not know, as the commit-database server's
// client threads do: the core loggers that call Python take the interpreter lock on
// their own, and the last owner of a bridge may let it go on such a thread; and an
// allocator hook that takes the interpreter lock, which such a thread's allocations meet.
#include "P_ZorunTesting.h"

#include "python/runtime/PZorunLoggerPrint.h"
#include "python/runtime/P_ZorunLoggingBridge.h"
#include "python/runtime/P_Zorun_Guard.h"

#include <cstddef>
#include <string>

namespace {

// Threads that each log count messages "<thread>:<index>" at level 20.
PyObject* testingLogFromThreads(std::shared_ptr<Zorun::Logging> logging, int threads, int count) {
    return runOnUnknownThreads(std::move(logging), threads, [count](int thread, Zorun::Logging& logger) {
        for (int index = 0; index < count; ++index) {
            logger.info(std::to_string(thread) + ":" + std::to_string(index));
        }
    });
}

PyObject* testingBridgeFromThreads(PyObject*, PyObject* args) {
    PyObject* object = nullptr;
    int threads = 0;
    int count = 0;
    if (!PyArg_ParseTuple(args, "Oii", &object, &threads, &count)) {
        return nullptr;
    }
    return testingLogFromThreads(P_Zorun::makeLoggingBridge(object), threads, count);
}

PyObject* testingPrintFromThreads(PyObject*, PyObject* args) {
    int threads = 0;
    int count = 0;
    if (!PyArg_ParseTuple(args, "ii", &threads, &count)) {
        return nullptr;
    }
    return testingLogFromThreads(PZorunLoggerPrint::make(0), threads, count);
}

// Logs "kept?" at level 20 while a KeyError("kept") is pending, through a bridge
// around object or, for None, through the print logger; returns what is pending
// afterwards (cleared), or None.
PyObject* testingLogWithPendingError(PyObject*, PyObject* object) {
    const std::shared_ptr<Zorun::Logging> logging =
        object == Py_None ? std::shared_ptr<Zorun::Logging>(PZorunLoggerPrint::make(0))
                          : P_Zorun::makeLoggingBridge(object);
    PyErr_SetString(PyExc_KeyError, "kept");
    logging->info("kept?");
    return takePendingException();
}

// The raw allocator that the hook below calls; read once it is installed.
PyMemAllocatorEx unhookedRaw{};
thread_local bool insideHook = false;

// Makes the allocation holding the interpreter lock, as tracemalloc's raw hook does (a
// thread that Python does not know gets a thread state for the moment); an allocation
// made meanwhile (by that thread state's making) goes straight through.
template <typename Allocation>
void* allocateHoldingInterpreterLock(Allocation allocation) {
    if (insideHook) {
        return allocation();
    }
    insideHook = true;
    const PyGILState_STATE state = PyGILState_Ensure();
    void* const made = allocation();
    PyGILState_Release(state);
    insideHook = false;
    return made;
}

void* hookedMalloc(void*, std::size_t size) {
    return allocateHoldingInterpreterLock([&] { return unhookedRaw.malloc(unhookedRaw.ctx, size); });
}
void* hookedCalloc(void*, std::size_t count, std::size_t size) {
    return allocateHoldingInterpreterLock([&] { return unhookedRaw.calloc(unhookedRaw.ctx, count, size); });
}
void* hookedRealloc(void*, void* block, std::size_t size) {
    return allocateHoldingInterpreterLock([&] { return unhookedRaw.realloc(unhookedRaw.ctx, block, size); });
}
void hookedFree(void*, void* block) { unhookedRaw.free(unhookedRaw.ctx, block); }

// Installs the hook on the raw domain (true) or puts the allocator back (false). An
// allocation that waits in the hook as it goes still finds the allocator it calls.
PyObject* testingLockTakingAllocator(PyObject*, PyObject* on) {
    static bool installed = false;
    const int wanted = PyObject_IsTrue(on);
    if (wanted < 0) {
        return nullptr;
    }
    if (wanted != 0 && !installed) {
        PyMem_GetAllocator(PYMEM_DOMAIN_RAW, &unhookedRaw);
        PyMemAllocatorEx hook{nullptr, &hookedMalloc, &hookedCalloc, &hookedRealloc, &hookedFree};
        PyMem_SetAllocator(PYMEM_DOMAIN_RAW, &hook);
    } else if (wanted == 0 && installed) {
        PyMem_SetAllocator(PYMEM_DOMAIN_RAW, &unhookedRaw);
    }
    installed = wanted != 0;
    Py_RETURN_NONE;
}

PyMethodDef testingLoggingFunctions[] = {
    {"log_from_threads", testingBridgeFromThreads, METH_VARARGS,
     "log_from_threads(object, threads, count): log through a bridge around object from C++ threads."},
    {"print_from_threads", testingPrintFromThreads, METH_VARARGS,
     "print_from_threads(threads, count): log through the print logger from C++ threads."},
    {"log_with_pending_error", testingLogWithPendingError, METH_O,
     "log_with_pending_error(object): log through a bridge (or print for None) while an error is pending."},
    {"lock_taking_allocator", testingLockTakingAllocator, METH_O,
     "lock_taking_allocator(on): install (or remove) a raw allocator hook that takes the interpreter lock."},
    {nullptr, nullptr, 0, nullptr}};

}  // namespace

int addTestingLoggingFunctions(PyObject* module) { return PyModule_AddFunctions(module, testingLoggingFunctions) == 0; }
