#pragma once

#include "python/runtime/P_Zorun_Python.h"

#include <cstdint>
#include <span>

// What the classes that take blob arguments need of zlzorun.ValueBlob.

// The registered class zlzorun.ValueBlob, or null while it is not registered.
PyTypeObject* P_Zorun_ValueBlob_type() noexcept;

// The bytes held by an instance of zlzorun.ValueBlob, read in place (not copied);
// valid while the instance lives and its blob is not changed.
std::span<const std::uint8_t> P_Zorun_ValueBlob_bytes(PyObject* blob) noexcept;
