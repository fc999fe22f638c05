#pragma once

#include <exception>

namespace Zorun {

// Whether what the enclosing catch (...) handles is the forced unwind of a thread that
// is being ended (pthread_exit, a cancellation, an embedding's end), which must be
// thrown on at once. That unwind is no C++ exception, and the runtime keeps no
// exception object for it: std::current_exception answers none, where it answers every
// C++ exception (another language's exception is told alike, and no handler here can
// do more with one than throw it on). A handler written as
// catch (const abi::__forced_unwind&) binds its reference to a null object, which
// UndefinedBehaviorSanitizer reports; abi::__cxa_current_exception_type reads a type
// from memory the unwind does not own. Call only inside a catch block.
inline bool handlingForcedUnwind() noexcept {
    return std::current_exception() == nullptr;
}

}  // namespace Zorun
