#include "python/runtime/P_Zorun_InterpreterLock.h"

#include "core/foundation/Zorun_CallLock.h"

#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <link.h>
#include <pthread.h>
#include <pythread.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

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
#if PY_VERSION_HEX < 0x030B0000
// The system ids of the interpreter's other threads as its end begins; never freed.
std::atomic<const std::vector<long>*> pythonThreadIds{nullptr};

void notePythonThreads() noexcept {
    auto* const ids = new std::vector<long>();
    PyObject* const threading = PyImport_ImportModule("threading");
    PyObject* const threads = threading != nullptr ? PyObject_CallMethod(threading, "enumerate", nullptr) : nullptr;
    if (threads != nullptr && PyList_Check(threads)) {
        for (Py_ssize_t at = 0; at < PyList_GET_SIZE(threads); ++at) {
            PyObject* const id = PyObject_GetAttrString(PyList_GET_ITEM(threads, at), "native_id");
            if (id != nullptr && PyLong_Check(id)) {
                ids->push_back(PyLong_AsLong(id));
            }
            Py_XDECREF(id);
        }
    }
    Py_XDECREF(threads);
    Py_XDECREF(threading);
    PyErr_Clear();
    pythonThreadIds.store(ids, std::memory_order_release);
}
#endif

PyObject* noteInterpreterEnding(PyObject*, PyObject*) {
    endingThread.store(pthread_self(), std::memory_order_release);
    interpreterEnding.store(true, std::memory_order_release);
#if PY_VERSION_HEX < 0x030B0000
    notePythonThreads();
#endif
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

#if PY_VERSION_HEX < 0x030B0000
namespace {

// Python 3.10's daemon threads that wait for the interpreter lock when finalisation
// begins, and are not scheduled before the interpreter state is freed, read that freed
// state when their wait times out (before they end), which crashes the process's exit
// now and then. While the interpreter state is still there, the finalising thread gives
// the lock up until no other thread waits for it: each waiter takes it and ends.

// The first line of a file of /proc/self/task/ID (a few hundred bytes at most), or
// false when it cannot be read.
bool readTaskFile(long id, const char* name, char (&line)[512]) noexcept {
    char path[64];
    std::snprintf(path, sizeof path, "/proc/self/task/%ld/%s", id, name);
    const int file = open(path, O_RDONLY | O_CLOEXEC);
    if (file < 0) {
        return false;
    }
    const ssize_t size = read(file, line, sizeof line - 1);
    close(file);
    if (size <= 0) {
        return false;
    }
    line[size] = '\0';
    return true;
}

// True when another thread of the process may wait for the interpreter lock: it is
// blocked in a futex wait on a word of the interpreter's runtime state (which holds the
// lock's condition and mutex), or it is one of the interpreter's threads and running
// (it may be between two such waits, or about to end).
bool threadMayWaitForInterpreterLock(const char* runtimeBegin, const char* runtimeEnd) noexcept {
    DIR* const tasks = opendir("/proc/self/task");
    if (tasks == nullptr) {
        return false;
    }
    const std::vector<long>* const pythonIds = pythonThreadIds.load(std::memory_order_acquire);
    const long self = syscall(SYS_gettid);
    bool waits = false;
    while (!waits) {
        const dirent* const task = readdir(tasks);
        if (task == nullptr) {
            break;
        }
        char* end = nullptr;
        const long id = std::strtol(task->d_name, &end, 10);
        if (end == task->d_name || *end != '\0' || id == self) {
            continue;
        }
        char line[512];
        // "NUMBER 0xARG1 ...": the system call the thread is blocked in and its arguments.
        if (readTaskFile(id, "syscall", line)) {
            const long number = std::strtol(line, &end, 10);
            if (end != line && number == SYS_futex) {
                const auto word = reinterpret_cast<const char*>(std::strtoull(end, nullptr, 16));
                waits = word >= runtimeBegin && word < runtimeEnd;
            }
        }
        // "ID (NAME) STATE ...": R while running or ready to run.
        if (!waits && pythonIds != nullptr && std::find(pythonIds->begin(), pythonIds->end(), id) != pythonIds->end() &&
            readTaskFile(id, "stat", line)) {
            const char* const name = std::strrchr(line, ')');
            waits = name != nullptr && name[1] == ' ' && name[2] == 'R';
        }
    }
    closedir(tasks);
    return waits;
}

// Run as the interpreter clears its own dictionary (after its modules, before its state
// is freed), on the finalising thread, which holds the interpreter lock.
void letInterpreterLockWaitersEnd(PyObject*) {
    const auto* const runtime = static_cast<const char*>(dlsym(RTLD_DEFAULT, "_PyRuntime"));
    Dl_info info;
    void* entry = nullptr;
    if (runtime == nullptr || dladdr1(runtime, &info, &entry, RTLD_DL_SYMENT) == 0 || entry == nullptr) {
        return;
    }
    const char* const runtimeEnd = runtime + static_cast<const ElfW(Sym)*>(entry)->st_size;
    if (!threadMayWaitForInterpreterLock(runtime, runtimeEnd)) {
        return;
    }
    Py_BEGIN_ALLOW_THREADS
    // Two looks in a row that find no such thread; 2 s at most.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    for (int quiet = 0; quiet < 2 && std::chrono::steady_clock::now() < deadline;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        quiet = threadMayWaitForInterpreterLock(runtime, runtimeEnd) ? 0 : quiet + 1;
    }
    Py_END_ALLOW_THREADS
}

}  // namespace
#endif

void watchInterpreterEnd() noexcept {
    PyObject* const atexit = PyImport_ImportModule("atexit");
    PyObject* const note = PyCFunction_New(&noteInterpreterEndingMethod, nullptr);
    PyObject* const registered =
        atexit != nullptr && note != nullptr ? PyObject_CallMethod(atexit, "register", "O", note) : nullptr;
    Py_XDECREF(registered);
    Py_XDECREF(note);
    Py_XDECREF(atexit);
#if PY_VERSION_HEX < 0x030B0000
    // Held by the interpreter's own dictionary, so that its destructor runs as that is
    // cleared; its pointer (which may not be null) is not used.
    PyObject* const settle =
        PyCapsule_New(&noteInterpreterEndingMethod, "zlzorun.settle", &letInterpreterLockWaitersEnd);
    PyObject* const interpreterDictionary = PyInterpreterState_GetDict(PyInterpreterState_Get());
    if (settle != nullptr && interpreterDictionary != nullptr) {
        PyDict_SetItemString(interpreterDictionary, "zlzorun.settle", settle);
    }
    Py_XDECREF(settle);
#endif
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
