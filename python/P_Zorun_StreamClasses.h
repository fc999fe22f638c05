#pragma once

#include "P_Zorun_Python.h"

#include <memory>

namespace Zorun {
class StreamCodecInstancing;
class StreamReading;
class StreamSizing;
class StreamWriting;
}  // namespace Zorun

// What the type utility needs of the stream interface classes zlzorun.StreamSizing,
// zlzorun.StreamWriting, zlzorun.StreamReading and zlzorun.StreamCodecInstancing: each
// _type is the registered class (null while it is not registered), against which
// arguments are checked; each _held is the core interface an instance holds.
PyTypeObject* P_Zorun_StreamSizing_type() noexcept;
std::shared_ptr<Zorun::StreamSizing> P_Zorun_StreamSizing_held(PyObject* object);
PyTypeObject* P_Zorun_StreamWriting_type() noexcept;
std::shared_ptr<Zorun::StreamWriting> P_Zorun_StreamWriting_held(PyObject* object);
PyTypeObject* P_Zorun_StreamReading_type() noexcept;
std::shared_ptr<Zorun::StreamReading> P_Zorun_StreamReading_held(PyObject* object);
PyTypeObject* P_Zorun_StreamCodecInstancing_type() noexcept;
std::shared_ptr<Zorun::StreamCodecInstancing> P_Zorun_StreamCodecInstancing_held(PyObject* object);
