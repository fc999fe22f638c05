// The byte sources zlzorun.StreamReaderBlob, zlzorun.StreamReaderFile and
// zlzorun.StreamReaderSharedMemory, and zlzorun.StreamRawReading, the handle through
// which a concrete reader reaches a source. Every handle and reader shares the core
// source, and with it the position.
#include "python/runtime/P_Zorun_Class.h"
#include "python/runtime/P_Zorun_Encoders.h"
#include "python/runtime/P_Zorun_Registrations.h"
#include "python/streams/P_Zorun_StreamClasses.h"
#include "python/streams/P_Zorun_StreamMethods.h"
#include "python/values/P_Zorun_ValueBlob.h"
#include "python/values/P_Zorun_ValueClasses.h"

#include "core/streams/Zorun_StreamRawReading.h"
#include "core/streams/Zorun_StreamReaderBlob.h"
#include "core/streams/Zorun_StreamReaderFile.h"
#include "core/streams/Zorun_StreamReaderSharedMemory.h"

namespace P_ZorunStreamSources {

struct StreamRawReadingTraits {
    using Held = std::shared_ptr<Zorun::StreamRawReading>;
    static constexpr const char* name = "zlzorun.StreamRawReading";
    static constexpr unsigned flags = Py_TPFLAGS_DISALLOW_INSTANTIATION;
    static constexpr const char* doc = "An interface used to read data.\n\nNote: Not directly instantiable.\n";
    static void addSlots(std::vector<PyType_Slot>&) {}
};

using StreamRawReadingClass = P_Zorun::Class<StreamRawReadingTraits>;

PyObject* sourceRawReading(std::shared_ptr<Zorun::StreamRawReading> source) {
    return P_Zorun::guardObject([&] { return StreamRawReadingClass::wrap(std::move(source)); });
}

template <typename ClassType>
PyObject* sourceOffset(PyObject* self, PyObject*) {
    return P_Zorun::guardObject([&] { return P_Zorun::encodeUInt64(ClassType::source(self)->offset()); });
}

// The blob source reads the bytes of the blob value in place, so the object holds the
// source together with the value: the source pointer shares ownership of both, and
// every handle and reader made over it keeps the bytes alive with it.
struct BlobSourceBoxes {
    std::shared_ptr<Zorun::StreamReaderBlob> source;
    std::shared_ptr<Zorun::ValueBlob> blob;
};

struct StreamReaderBlobTraits {
    using Held = BlobSourceBoxes;
    static constexpr const char* name = "zlzorun.StreamReaderBlob";
    static constexpr unsigned flags = 0;
    static constexpr const char* doc = "StreamReaderBlob(blob)\n--\n\nA class used to read data from a blob.";
    static void addSlots(std::vector<PyType_Slot>& slots);
};

struct StreamReaderBlobClass : P_Zorun::Class<StreamReaderBlobTraits> {
    static const std::shared_ptr<Zorun::StreamReaderBlob>& source(PyObject* self) { return held(self).source; }
};

BlobSourceBoxes blobSourceOver(std::shared_ptr<Zorun::ValueBlob> blob) {
    struct Owner {
        std::shared_ptr<Zorun::ValueBlob> blob;
        std::shared_ptr<Zorun::StreamReaderBlob> source;
    };
    auto owner = std::make_shared<Owner>(Owner{blob, nullptr});
    owner->source = Zorun::StreamReaderBlob::make(owner->blob->blob());
    // The owner releases the source before the blob it reads.
    return {std::shared_ptr<Zorun::StreamReaderBlob>(owner, owner->source.get()), std::move(blob)};
}

PyObject* blobSourceConstruct(PyTypeObject* type, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"blob", nullptr};
    PyTypeObject* const blobType = P_Zorun_ValueBlob_type();
    if (blobType == nullptr) {
        PyErr_SetString(PyExc_RuntimeError, "the class zlzorun.ValueBlob is not registered");
        return nullptr;
    }
    PyObject* blob = nullptr;
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "O!", const_cast<char**>(keywords), blobType, &blob)) {
        return nullptr;
    }
    return StreamReaderBlobClass::construct(type, [&] { return blobSourceOver(P_Zorun_ValueBlob_held(blob)); });
}

PyObject* blobSourceBlob(PyObject* self, PyObject*) {
    return P_Zorun::guardObject([&] {
        return P_Zorun_ValueBlob_new(std::shared_ptr<Zorun::ValueBlob>(StreamReaderBlobClass::held(self).blob));
    });
}

PyObject* blobSourceRawReading(PyObject* self, PyObject*) {
    return sourceRawReading(StreamReaderBlobClass::source(self));
}

void StreamReaderBlobTraits::addSlots(std::vector<PyType_Slot>& slots) {
    slots.push_back({Py_tp_new, reinterpret_cast<void*>(&blobSourceConstruct)});
    P_Zorun::addMethodTable(
        slots, {P_Zorun::noArgumentMethod("blob", blobSourceBlob, "blob($self)\n--\n\nReturn the blob."),
                P_Zorun::noArgumentMethod("offset", sourceOffset<StreamReaderBlobClass>,
                                          "offset($self)\n--\n\nReturn the offset."),
                P_Zorun::noArgumentMethod("stream_raw_reading", blobSourceRawReading,
                                          "stream_raw_reading($self)\n--\n\nReturn the StreamRawReading interface.")});
}

struct StreamReaderFileTraits {
    using Held = std::shared_ptr<Zorun::StreamReaderFile>;
    static constexpr const char* name = "zlzorun.StreamReaderFile";
    static constexpr unsigned flags = 0;
    static constexpr const char* doc = "StreamReaderFile(path)\n--\n\nA class used to read data from a file.";
    static void addSlots(std::vector<PyType_Slot>& slots);
};

struct StreamReaderFileClass : P_Zorun::Class<StreamReaderFileTraits> {
    static const std::shared_ptr<Zorun::StreamReaderFile>& source(PyObject* self) { return held(self); }
};

PyObject* fileSourceConstruct(PyTypeObject* type, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"path", nullptr};
    const char* path = nullptr;
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "s", const_cast<char**>(keywords), &path)) {
        return nullptr;
    }
    return StreamReaderFileClass::construct(type, [&] { return Zorun::StreamReaderFile::make(path); });
}

PyObject* fileSourceClose(PyObject* self, PyObject*) {
    return P_Zorun::guardObject([&] {
        StreamReaderFileClass::source(self)->close();
        Py_RETURN_NONE;
    });
}

PyObject* fileSourceRawReading(PyObject* self, PyObject*) {
    return sourceRawReading(StreamReaderFileClass::source(self));
}

void StreamReaderFileTraits::addSlots(std::vector<PyType_Slot>& slots) {
    slots.push_back({Py_tp_new, reinterpret_cast<void*>(&fileSourceConstruct)});
    P_Zorun::addMethodTable(
        slots, {P_Zorun::noArgumentMethod("offset", sourceOffset<StreamReaderFileClass>,
                                          "offset($self)\n--\n\nReturn the offset."),
                P_Zorun::noArgumentMethod("close", fileSourceClose, "close($self)\n--\n\nClose the file."),
                P_Zorun::noArgumentMethod("stream_raw_reading", fileSourceRawReading,
                                          "stream_raw_reading($self)\n--\n\nReturn the StreamRawReading interface.")});
}

struct StreamReaderSharedMemoryTraits {
    using Held = std::shared_ptr<Zorun::StreamReaderSharedMemory>;
    static constexpr const char* name = "zlzorun.StreamReaderSharedMemory";
    static constexpr unsigned flags = 0;
    static constexpr const char* doc =
        "StreamReaderSharedMemory(shared_memory)\n--\n\nA class used to read data from a shared memory region.";
    static void addSlots(std::vector<PyType_Slot>& slots);
};

struct StreamReaderSharedMemoryClass : P_Zorun::Class<StreamReaderSharedMemoryTraits> {
    static const std::shared_ptr<Zorun::StreamReaderSharedMemory>& source(PyObject* self) { return held(self); }
};

PyObject* memorySourceConstruct(PyTypeObject* type, PyObject* args, PyObject* kwargs) {
    PyObject* const memory = P_Zorun::sharedMemoryArgument(args, kwargs);
    if (memory == nullptr) {
        return nullptr;
    }
    return StreamReaderSharedMemoryClass::construct(
        type, [&] { return Zorun::StreamReaderSharedMemory::make(P_Zorun_SharedMemory_held(memory)); });
}

PyObject* memorySourceRewind(PyObject* self, PyObject*) {
    StreamReaderSharedMemoryClass::source(self)->rewind();
    Py_RETURN_NONE;
}

PyObject* memorySourceRawReading(PyObject* self, PyObject*) {
    return sourceRawReading(StreamReaderSharedMemoryClass::source(self));
}

void StreamReaderSharedMemoryTraits::addSlots(std::vector<PyType_Slot>& slots) {
    slots.push_back({Py_tp_new, reinterpret_cast<void*>(&memorySourceConstruct)});
    P_Zorun::addMethodTable(
        slots, {P_Zorun::noArgumentMethod("offset", sourceOffset<StreamReaderSharedMemoryClass>,
                                          "offset($self)\n--\n\nReturn the offset."),
                P_Zorun::noArgumentMethod("rewind", memorySourceRewind, "rewind($self)\n--\n\nRewind the stream."),
                P_Zorun::noArgumentMethod("stream_raw_reading", memorySourceRawReading,
                                          "stream_raw_reading($self)\n--\n\nReturn the StreamRawReading interface.")});
}

}  // namespace P_ZorunStreamSources

using P_ZorunStreamSources::StreamRawReadingClass;

int P_Zorun_StreamRawReading_register(PyObject* module) { return StreamRawReadingClass::registerIn(module); }
int P_Zorun_StreamReaderBlob_register(PyObject* module) {
    return P_ZorunStreamSources::StreamReaderBlobClass::registerIn(module);
}
int P_Zorun_StreamReaderFile_register(PyObject* module) {
    return P_ZorunStreamSources::StreamReaderFileClass::registerIn(module);
}
int P_Zorun_StreamReaderSharedMemory_register(PyObject* module) {
    return P_ZorunStreamSources::StreamReaderSharedMemoryClass::registerIn(module);
}
PyTypeObject* P_Zorun_StreamRawReading_type() noexcept { return StreamRawReadingClass::type(); }
std::shared_ptr<Zorun::StreamRawReading> P_Zorun_StreamRawReading_held(PyObject* object) {
    return StreamRawReadingClass::held(object);
}
PyObject* P_Zorun_StreamRawReading_new(std::shared_ptr<Zorun::StreamRawReading>&& source) {
    return StreamRawReadingClass::wrap(std::move(source));
}
