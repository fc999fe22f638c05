#pragma once

#include "python/runtime/P_Zorun_Python.h"

namespace P_Zorun {

// One level of a value's nesting, counted for its lifetime by the thread that walks
// the value. The module promises the same bound on every interpreter it supports: a
// walk that would go deeper than sys.getrecursionlimit() levels of nesting raises
// RecursionError ("maximum recursion depth exceeded<where>"), however deep the Python
// code that called it already is. From 3.12 on the interpreter's own bound on C
// recursion is entered too, as an outer guard of the stack for a limit raised far up.
// where must be a constant text.
class NestingLevel {
public:
    explicit NestingLevel(const char* where) noexcept;
    ~NestingLevel();
    NestingLevel(const NestingLevel&) = delete;
    NestingLevel& operator=(const NestingLevel&) = delete;

    // False, with RecursionError set, when the level was beyond the bound.
    explicit operator bool() const noexcept { return entered_; }

private:
    bool entered_ = false;
};

}  // namespace P_Zorun
