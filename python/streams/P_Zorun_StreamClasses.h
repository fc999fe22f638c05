#pragma once

#include "python/runtime/P_Zorun_Python.h"

#include <memory>

namespace Zorun {
class SharedMemory;
class Socket;
class StreamCodecInstancing;
class StreamDecoding;
class StreamEncoding;
class StreamRawReading;
class StreamRawWriting;
class StreamReading;
class StreamSizing;
class StreamWriting;
class ValueBlob;
}  // namespace Zorun

// What other classes need of the stream classes and the operating-system classes
// zlzorun.SharedMemory and zlzorun.Socket: each _type is the registered class (null
// while it is not registered), against which arguments are checked; each _held is the
// core object an instance holds; each _new makes a new object around the core object
// (moved in), or returns null with the Python error set.
PyTypeObject* P_Zorun_StreamSizing_type() noexcept;
std::shared_ptr<Zorun::StreamSizing> P_Zorun_StreamSizing_held(PyObject* object);
PyObject* P_Zorun_StreamSizing_new(std::shared_ptr<Zorun::StreamSizing>&& sizer);
PyTypeObject* P_Zorun_StreamWriting_type() noexcept;
std::shared_ptr<Zorun::StreamWriting> P_Zorun_StreamWriting_held(PyObject* object);
PyObject* P_Zorun_StreamWriting_new(std::shared_ptr<Zorun::StreamWriting>&& writer);
PyTypeObject* P_Zorun_StreamReading_type() noexcept;
std::shared_ptr<Zorun::StreamReading> P_Zorun_StreamReading_held(PyObject* object);
PyObject* P_Zorun_StreamReading_new(std::shared_ptr<Zorun::StreamReading>&& reader);
PyTypeObject* P_Zorun_StreamCodecInstancing_type() noexcept;
std::shared_ptr<Zorun::StreamCodecInstancing> P_Zorun_StreamCodecInstancing_held(PyObject* object);
PyObject* P_Zorun_StreamCodecInstancing_new(std::shared_ptr<Zorun::StreamCodecInstancing>&& codec);
PyObject* P_Zorun_StreamEncoding_new(std::shared_ptr<Zorun::StreamEncoding>&& encoder);
// The decoder reads the bytes of the blob value in place; the new object keeps the
// value alive, and so does every reading interface it hands out.
PyObject* P_Zorun_StreamDecoding_new(std::shared_ptr<Zorun::StreamDecoding>&& decoder,
                                     std::shared_ptr<Zorun::ValueBlob>&& blob);
PyTypeObject* P_Zorun_StreamRawWriting_type() noexcept;
std::shared_ptr<Zorun::StreamRawWriting> P_Zorun_StreamRawWriting_held(PyObject* object);
PyObject* P_Zorun_StreamRawWriting_new(std::shared_ptr<Zorun::StreamRawWriting>&& sink);
PyTypeObject* P_Zorun_StreamRawReading_type() noexcept;
std::shared_ptr<Zorun::StreamRawReading> P_Zorun_StreamRawReading_held(PyObject* object);
PyObject* P_Zorun_StreamRawReading_new(std::shared_ptr<Zorun::StreamRawReading>&& source);
PyTypeObject* P_Zorun_SharedMemory_type() noexcept;
std::shared_ptr<Zorun::SharedMemory> P_Zorun_SharedMemory_held(PyObject* object);
PyTypeObject* P_Zorun_Socket_type() noexcept;
std::shared_ptr<Zorun::Socket> P_Zorun_Socket_held(PyObject* object);
