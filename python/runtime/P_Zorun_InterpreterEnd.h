#pragma once

#include <atomic>

// What a thread that the ending interpreter unwinds may still do. While the interpreter
// finalises it ends every thread that would take its lock back, unwinding it; what
// unwinds there (the module's frames below Python code that it called) must then not
// touch Python, whose lock the thread does not hold.
namespace P_Zorun {

// Set once the interpreter begins to end (its atexit callbacks run), which is before it
// ends any thread.
extern std::atomic<bool> interpreterEnding;

// The slow part of threadEndedByInterpreter.
bool interpreterEndsThisThread() noexcept;

// True on a thread that the ending interpreter is unwinding: it is finalising or gone,
// and the thread is not the one that ends it (from the moment finalisation begins no
// other thread can take the interpreter lock; asking for it ends the thread). The
// interpreter's own state is not asked whether the thread holds its lock: once it is
// gone that answer is wrong. Cheap while the interpreter runs.
inline bool threadEndedByInterpreter() noexcept {
    return interpreterEnding.load(std::memory_order_acquire) && interpreterEndsThisThread();
}

// Registers with atexit what sets interpreterEnding and ends the making of thread states
// for threads that Python does not know (newThreadState); called at import.
void watchInterpreterEnd() noexcept;

// Has the work run as the interpreter clears its own dictionary (the name its key
// there): at the interpreter's end, after its modules, every thread it ended parked or
// gone, before its state is freed; on the finalising thread, which holds the
// interpreter lock. In the order of the calls; called at import.
void runAsInterpreterClears(const char* name, void (*work)() noexcept) noexcept;

}  // namespace P_Zorun
