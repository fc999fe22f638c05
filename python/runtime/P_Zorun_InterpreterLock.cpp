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

#if PY_VERSION_HEX < 0x030B0000
// The interpreter lock's mutex and condition, read at the interpreter's end (this file
// is compiled alone, outside the unity batches, so that these headers go no further).
#define Py_BUILD_CORE 1
#undef HAVE_STD_ATOMIC  // the same layout, without C11's <stdatomic.h>
#include <internal/pycore_runtime.h>
#endif

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <new>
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
// Held while a thread state is made or deleted, by a Python fork (os.fork and what uses
// it) from before the interpreter prepares it until it is done in parent and child, and
// by the interpreter's end as it notes that no state is made any more.
std::mutex threadStateMaking;
// Set under the mutex as the interpreter's end begins, which is before it frees the
// states of the threads it did not end yet: a state made before is made whole first.
bool threadStatesEnded = false;

// Takes the mutex on a thread that holds the interpreter lock. The mutex's holder may
// need that lock meanwhile (tracemalloc, or any allocator hook that takes the lock, waits
// for it in the thread state's allocation; a deletion takes it back), so a thread that
// finds the mutex held gives the lock up while it waits.
void holdThreadStateMakingWithInterpreterLock() noexcept {
    if (!threadStateMaking.try_lock()) {
        PyThreadState* const state = PyEval_SaveThread();
        threadStateMaking.lock();
        PyEval_RestoreThread(state);
    }
}

PyObject* noteInterpreterEnding(PyObject*, PyObject*) {
    endingThread.store(pthread_self(), std::memory_order_release);
    interpreterEnding.store(true, std::memory_order_release);
    holdThreadStateMakingWithInterpreterLock();
    threadStatesEnded = true;
    threadStateMaking.unlock();
    Py_RETURN_NONE;
}
PyMethodDef noteInterpreterEndingMethod = {"_note_interpreter_ending", noteInterpreterEnding, METH_NOARGS, nullptr};

PyObject* holdThreadStateMaking(PyObject*, PyObject*) {
    holdThreadStateMakingWithInterpreterLock();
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
    if (threadStatesEnded || !interpreterIsRunning()) {
        return nullptr;
    }
    PyThreadState* const state = PyThreadState_New(PyInterpreterState_Main());
    if (state != nullptr) {
        // Ours: the state-ensuring calls made inside never delete it.
        state->gilstate_counter = 1;
    }
    return state;
}

void deleteThreadState(PyThreadState* state) noexcept {
    PyThreadState_Clear(state);
    // A fork holding the mutex may wait for the interpreter lock: it is let go meanwhile
    // (a thread that the ending interpreter parks as it takes it back never leaves).
    if (!threadStateMaking.try_lock()) {
        PyEval_SaveThread();
        threadStateMaking.lock();
        takeInterpreterLockBack(state);
    }
    PyThreadState_DeleteCurrent();
    threadStateMaking.unlock();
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

// A waiter in take_gil holds the lock's mutex whenever it is not in its condition wait,
// and is counted in the condition's waiters (glibc's __wrefs, in eights) from before it
// lets the mutex go until just before it takes it back; once it has the interpreter
// lock it ends, in a drop of the lock that takes the mutex again and may wait on the
// runtime's switch condition. A thread running C code without the lock touches neither:
// when it comes back it ends at take_gil's entry, before it reads any state.
class InterpreterLockWaiters {
public:
    // Null gil when the runtime's layout may not be the one built against: then a thread
    // not blocked in a system call may be a waiter between its waits, and is waited for
    // as one (within the end's bound) beside the futex waits on the runtime's words.
    InterpreterLockWaiters(const char* runtimeBegin, const char* runtimeEnd, const _gil_runtime_state* gil)
        : runtimeBegin_(runtimeBegin),
          runtimeEnd_(runtimeEnd),
          gil_(gil),
          self_(syscall(SYS_gettid)),
          switches_(gil != nullptr ? __atomic_load_n(&gil->switch_number, __ATOMIC_RELAXED) : 0) {}

    // True when another thread of the process may wait for the interpreter lock, or has
    // waited for it and is not yet past its end: it holds the lock's mutex, is in the
    // lock's condition wait, is blocked in a futex wait on a word of the runtime state
    // (the lock's mutexes and conditions), or was seen so and is still running (ending);
    // or another thread took the lock since the last look (and may still be ending).
    // With no memory to note the threads, true (the wait is bounded).
    bool anyWaits() noexcept {
        try {
            return look();
        } catch (const std::bad_alloc&) {
            return true;
        }
    }

    // Whether the last look found any other thread in the process.
    bool othersSeen() const noexcept { return others_; }

private:
    bool look() {
        bool waits = false;
        if (gil_ != nullptr) {
            const int owner = __atomic_load_n(&gil_->mutex.__data.__owner, __ATOMIC_RELAXED);
            const unsigned long switches = __atomic_load_n(&gil_->switch_number, __ATOMIC_RELAXED);
            waits = __atomic_load_n(&gil_->mutex.__data.__lock, __ATOMIC_RELAXED) != 0 ||
                    __atomic_load_n(&gil_->cond.__data.__wrefs, __ATOMIC_RELAXED) >= 8 || switches != switches_;
            switches_ = switches;
            if (owner != 0 && owner != self_) {
                note(owner);
            }
        }
        const std::unique_ptr<DIR, int (*)(DIR*)> tasks(opendir("/proc/self/task"), &closedir);
        if (tasks == nullptr) {
            return waits;
        }
        std::vector<long> present;
        while (const dirent* const task = readdir(tasks.get())) {
            char* end = nullptr;
            const long id = std::strtol(task->d_name, &end, 10);
            if (end == task->d_name || *end != '\0' || id == self_) {
                continue;
            }
            present.push_back(id);
            const bool seen = std::find(seen_.begin(), seen_.end(), id) != seen_.end();
            char line[512];
            // "NUMBER 0xARG1 ...": blocked in that system call; "-1 SP PC" blocked outside
            // one (preempted), "running" on a processor.
            if (!readTaskFile(id, "syscall", line)) {
                waits = waits || seen;
                continue;
            }
            const long number = std::strtol(line, &end, 10);
            if (end == line || number == -1) {
                waits = waits || seen || gil_ == nullptr;
            } else if (number == SYS_futex) {
                const auto word = reinterpret_cast<const char*>(std::strtoull(end, nullptr, 16));
                if (word >= runtimeBegin_ && word < runtimeEnd_) {
                    note(id);
                    waits = true;
                }
            }
            // Blocked in another system call: past the lock's end (a parked thread's sleep).
        }
        others_ = !present.empty();
        // Threads gone have ended.
        std::erase_if(seen_, [&](long id) { return std::find(present.begin(), present.end(), id) == present.end(); });
        return waits;
    }

    void note(long id) {
        if (std::find(seen_.begin(), seen_.end(), id) == seen_.end()) {
            seen_.push_back(id);
        }
    }

    const char* const runtimeBegin_;
    const char* const runtimeEnd_;
    const _gil_runtime_state* const gil_;
    const long self_;
    // The lock's switches as the last look saw them.
    unsigned long switches_;
    bool others_ = true;
    // The threads seen waiting for the lock, until they are seen past it.
    std::vector<long> seen_;
};

// Whether the running interpreter is the very release whose internal headers this file
// was built with (a module built for 3.10 runs on every 3.10.x, whose runtime records
// may differ in layout at the same size); noted at import.
bool runtimeLayoutKnown = false;

bool runsTheReleaseBuiltAgainst() noexcept {
    PyObject* const running = PySys_GetObject("hexversion");  // borrowed
    return running != nullptr && PyLong_Check(running) && PyLong_AsUnsignedLong(running) == PY_VERSION_HEX;
}

// Run as the interpreter clears its own dictionary.
void letInterpreterLockWaitersEnd() noexcept {
    const auto* const runtime = reinterpret_cast<const char*>(&_PyRuntime);
    Dl_info info;
    void* entry = nullptr;
    if (dladdr1(runtime, &info, &entry, RTLD_DL_SYMENT) == 0 || entry == nullptr) {
        return;
    }
    const std::size_t size = static_cast<const ElfW(Sym)*>(entry)->st_size;
    InterpreterLockWaiters waiters(runtime, runtime + size,
                                   runtimeLayoutKnown && size == sizeof _PyRuntime ? &_PyRuntime.ceval.gil : nullptr);
    // A process with other threads looks twice in a row, as below: a waiter may be
    // between the condition's count and the mutex as one look is made.
    if (!waiters.anyWaits() && !waiters.othersSeen()) {
        return;
    }
    Py_BEGIN_ALLOW_THREADS
    // Two looks in a row that find no such thread; 2 s at most.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    for (int quiet = 0; quiet < 2 && std::chrono::steady_clock::now() < deadline;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        quiet = waiters.anyWaits() ? 0 : quiet + 1;
    }
    Py_END_ALLOW_THREADS
}

}  // namespace
#endif

namespace {
using InterpreterEndWork = void (*)() noexcept;

void runInterpreterEndWork(PyObject* capsule) {
    reinterpret_cast<InterpreterEndWork>(PyCapsule_GetPointer(capsule, PyCapsule_GetName(capsule)))();
}
}  // namespace

void runAsInterpreterClears(const char* name, InterpreterEndWork work) noexcept {
    // Held by the interpreter's own dictionary alone, so that its destructor runs as that
    // is cleared.
    PyObject* const capsule = PyCapsule_New(reinterpret_cast<void*>(work), name, &runInterpreterEndWork);
    PyObject* const interpreterDictionary = PyInterpreterState_GetDict(PyInterpreterState_Get());
    // Once: a second capsule of the name would end the first at once.
    if (capsule != nullptr && interpreterDictionary != nullptr &&
        PyDict_GetItemString(interpreterDictionary, name) == nullptr) {
        PyDict_SetItemString(interpreterDictionary, name, capsule);
    }
    Py_XDECREF(capsule);
    PyErr_Clear();
}

void watchInterpreterEnd() noexcept {
    PyObject* const atexit = PyImport_ImportModule("atexit");
    PyObject* const note = PyCFunction_New(&noteInterpreterEndingMethod, nullptr);
    PyObject* const registered =
        atexit != nullptr && note != nullptr ? PyObject_CallMethod(atexit, "register", "O", note) : nullptr;
    Py_XDECREF(registered);
    Py_XDECREF(note);
    Py_XDECREF(atexit);
#if PY_VERSION_HEX < 0x030B0000
    runtimeLayoutKnown = runsTheReleaseBuiltAgainst();
    runAsInterpreterClears("zlzorun.settle", &letInterpreterLockWaitersEnd);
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
