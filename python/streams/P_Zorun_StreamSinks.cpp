// The byte sinks zlzorun.StreamWriterBlob, zlzorun.StreamWriterFile and
// zlzorun.StreamWriterSharedMemory, and zlzorun.StreamRawWriting, the handle through
// which a concrete writer reaches a sink. Every handle and writer shares the core sink.
#include "python/runtime/P_Zorun_Class.h"
#include "python/runtime/P_Zorun_Encoders.h"
#include "python/runtime/P_Zorun_Registrations.h"
#include "python/streams/P_Zorun_StreamClasses.h"
#include "python/streams/P_Zorun_StreamMethods.h"

#include "core/streams/Zorun_StreamRawWriting.h"
#include "core/streams/Zorun_StreamWriterBlob.h"
#include "core/streams/Zorun_StreamWriterFile.h"
#include "core/streams/Zorun_StreamWriterSharedMemory.h"

namespace P_ZorunStreamSinks {

struct StreamRawWritingTraits {
    using Held = std::shared_ptr<Zorun::StreamRawWriting>;
    static constexpr const char* name = "zlzorun.StreamRawWriting";
    static constexpr unsigned flags = Py_TPFLAGS_DISALLOW_INSTANTIATION;
    static constexpr const char* doc = "An interface to write data.\n\nNote: Not directly instantiable.\n";
    static void addSlots(std::vector<PyType_Slot>&) {}
};

using StreamRawWritingClass = P_Zorun::Class<StreamRawWritingTraits>;

template <typename ClassType>
PyObject* sinkRawWriting(PyObject* self, PyObject*) {
    return P_Zorun::guardObject([&] {
        return StreamRawWritingClass::wrap(std::shared_ptr<Zorun::StreamRawWriting>(ClassType::held(self)));
    });
}

template <typename ClassType>
PyObject* sinkOffset(PyObject* self, PyObject*) {
    return P_Zorun::guardObject([&] { return P_Zorun::encodeUInt64(ClassType::held(self)->offset()); });
}

struct StreamWriterBlobTraits {
    using Held = std::shared_ptr<Zorun::StreamWriterBlob>;
    static constexpr const char* name = "zlzorun.StreamWriterBlob";
    static constexpr unsigned flags = 0;
    static constexpr const char* doc = "StreamWriterBlob()\n--\n\nA class used to write data to a blob.";
    static void addSlots(std::vector<PyType_Slot>& slots);
};

using StreamWriterBlobClass = P_Zorun::Class<StreamWriterBlobTraits>;

// Takes and ignores whatever it is given.
PyObject* blobSinkConstruct(PyTypeObject* type, PyObject*, PyObject*) {
    return StreamWriterBlobClass::construct(type, [] { return Zorun::StreamWriterBlob::make(); });
}

PyObject* blobSinkBlob(PyObject* self, PyObject*) {
    return P_Zorun::guardObject(
        [&] { return P_Zorun::encodeBlob(Zorun::Blob(StreamWriterBlobClass::held(self)->blob)); });
}

void StreamWriterBlobTraits::addSlots(std::vector<PyType_Slot>& slots) {
    slots.push_back({Py_tp_new, reinterpret_cast<void*>(&blobSinkConstruct)});
    P_Zorun::addMethodTable(
        slots, {P_Zorun::noArgumentMethod("blob", blobSinkBlob, "blob($self)\n--\n\nReturn the blob."),
                P_Zorun::noArgumentMethod("stream_raw_writing", sinkRawWriting<StreamWriterBlobClass>,
                                          "stream_raw_writing($self)\n--\n\nReturn the StreamRawWriting interface.")});
}

struct StreamWriterFileTraits {
    using Held = std::shared_ptr<Zorun::StreamWriterFile>;
    static constexpr const char* name = "zlzorun.StreamWriterFile";
    static constexpr unsigned flags = 0;
    static constexpr const char* doc = "StreamWriterFile(path)\n--\n\nA class used to write data to a file.";
    static void addSlots(std::vector<PyType_Slot>& slots);
};

using StreamWriterFileClass = P_Zorun::Class<StreamWriterFileTraits>;

PyObject* fileSinkConstruct(PyTypeObject* type, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"path", nullptr};
    const char* path = nullptr;
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "s", const_cast<char**>(keywords), &path)) {
        return nullptr;
    }
    return StreamWriterFileClass::construct(type, [&] { return Zorun::StreamWriterFile::make(path); });
}

// Bytes still buffered that cannot be written out are lost data, so that close raises.
PyObject* fileSinkClose(PyObject* self, PyObject*) {
    return P_Zorun::guardObject([&] {
        StreamWriterFileClass::held(self)->close();
        Py_RETURN_NONE;
    });
}

void StreamWriterFileTraits::addSlots(std::vector<PyType_Slot>& slots) {
    slots.push_back({Py_tp_new, reinterpret_cast<void*>(&fileSinkConstruct)});
    P_Zorun::addMethodTable(
        slots, {P_Zorun::noArgumentMethod("offset", sinkOffset<StreamWriterFileClass>,
                                          "offset($self)\n--\n\nReturn the offset."),
                P_Zorun::noArgumentMethod("close", fileSinkClose, "close($self)\n--\n\nClose the file."),
                P_Zorun::noArgumentMethod("stream_raw_writing", sinkRawWriting<StreamWriterFileClass>,
                                          "stream_raw_writing($self)\n--\n\nReturn the StreamRawWriting interface.")});
}

struct StreamWriterSharedMemoryTraits {
    using Held = std::shared_ptr<Zorun::StreamWriterSharedMemory>;
    static constexpr const char* name = "zlzorun.StreamWriterSharedMemory";
    static constexpr unsigned flags = 0;
    static constexpr const char* doc =
        "StreamWriterSharedMemory(shared_memory)\n--\n\nA class used to write data to a shared memory region.";
    static void addSlots(std::vector<PyType_Slot>& slots);
};

using StreamWriterSharedMemoryClass = P_Zorun::Class<StreamWriterSharedMemoryTraits>;

PyObject* memorySinkConstruct(PyTypeObject* type, PyObject* args, PyObject* kwargs) {
    PyObject* const memory = P_Zorun::sharedMemoryArgument(args, kwargs);
    if (memory == nullptr) {
        return nullptr;
    }
    return StreamWriterSharedMemoryClass::construct(
        type, [&] { return Zorun::StreamWriterSharedMemory::make(P_Zorun_SharedMemory_held(memory)); });
}

PyObject* memorySinkRewind(PyObject* self, PyObject*) {
    StreamWriterSharedMemoryClass::held(self)->rewind();
    Py_RETURN_NONE;
}

void StreamWriterSharedMemoryTraits::addSlots(std::vector<PyType_Slot>& slots) {
    slots.push_back({Py_tp_new, reinterpret_cast<void*>(&memorySinkConstruct)});
    P_Zorun::addMethodTable(
        slots, {P_Zorun::noArgumentMethod("offset", sinkOffset<StreamWriterSharedMemoryClass>,
                                          "offset($self)\n--\n\nReturn the offset."),
                P_Zorun::noArgumentMethod("rewind", memorySinkRewind, "rewind($self)\n--\n\nRewind the stream."),
                P_Zorun::noArgumentMethod("stream_raw_writing", sinkRawWriting<StreamWriterSharedMemoryClass>,
                                          "stream_raw_writing($self)\n--\n\nReturn StreamRawWriting interface.")});
}

}  // namespace P_ZorunStreamSinks

using P_ZorunStreamSinks::StreamRawWritingClass;

int P_Zorun_StreamRawWriting_register(PyObject* module) { return StreamRawWritingClass::registerIn(module); }
int P_Zorun_StreamWriterBlob_register(PyObject* module) {
    return P_ZorunStreamSinks::StreamWriterBlobClass::registerIn(module);
}
int P_Zorun_StreamWriterFile_register(PyObject* module) {
    return P_ZorunStreamSinks::StreamWriterFileClass::registerIn(module);
}
int P_Zorun_StreamWriterSharedMemory_register(PyObject* module) {
    return P_ZorunStreamSinks::StreamWriterSharedMemoryClass::registerIn(module);
}
PyTypeObject* P_Zorun_StreamRawWriting_type() noexcept { return StreamRawWritingClass::type(); }
std::shared_ptr<Zorun::StreamRawWriting> P_Zorun_StreamRawWriting_held(PyObject* object) {
    return StreamRawWritingClass::held(object);
}
PyObject* P_Zorun_StreamRawWriting_new(std::shared_ptr<Zorun::StreamRawWriting>&& sink) {
    return StreamRawWritingClass::wrap(std::move(sink));
}
