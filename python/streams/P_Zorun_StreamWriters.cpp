// The classes that offer the write family: the writing interface
// zlzorun.StreamWriting, the encoder zlzorun.StreamEncoding, and the concrete writers
// zlzorun.StreamBinaryWriter, zlzorun.StreamRawWriter and
// zlzorun.StreamTokenBinaryWriter over a byte sink's handle. Each holds its core
// writer; every StreamWriting handed out shares it.
#include "python/runtime/P_Zorun_Registrations.h"
#include "python/streams/P_Zorun_StreamClasses.h"
#include "python/streams/P_Zorun_StreamMethods.h"

#include "core/streams/Zorun_StreamBinaryWriter.h"
#include "core/streams/Zorun_StreamEncoding.h"
#include "core/streams/Zorun_StreamRawWriter.h"
#include "core/streams/Zorun_StreamTokenBinaryWriter.h"

namespace P_ZorunStreamWriters {

struct StreamWritingTraits {
    using Held = std::shared_ptr<Zorun::StreamWriting>;
    static constexpr const char* name = "zlzorun.StreamWriting";
    static constexpr unsigned flags = Py_TPFLAGS_DISALLOW_INSTANTIATION;
    static constexpr const char* doc = "An interface used to write data.\n\nNote: Not directly instantiable.\n";
    static std::shared_ptr<Zorun::StreamWriting> writer(PyObject* self);
    static void addSlots(std::vector<PyType_Slot>& slots) {
        std::vector<PyMethodDef> methods;
        P_Zorun::StreamWriteMethods<StreamWritingTraits>::add(methods);
        P_Zorun::addMethodTable(slots, std::move(methods));
    }
};

using StreamWritingClass = P_Zorun::Class<StreamWritingTraits>;

std::shared_ptr<Zorun::StreamWriting> StreamWritingTraits::writer(PyObject* self) {
    return StreamWritingClass::held(self);
}

// stream_writing(): a new zlzorun.StreamWriting over the class's core writer.
template <typename ClassType>
PyObject* streamWritingOf(PyObject* self, PyObject*) {
    return P_Zorun::guardObject([&] {
        return P_Zorun_StreamWriting_new(std::shared_ptr<Zorun::StreamWriting>(ClassType::held(self)));
    });
}

struct StreamEncodingTraits {
    using Held = std::shared_ptr<Zorun::StreamEncoding>;
    static constexpr const char* name = "zlzorun.StreamEncoding";
    static constexpr unsigned flags = Py_TPFLAGS_DISALLOW_INSTANTIATION;
    static constexpr const char* doc =
        "An interface used to write data to a blob.\n\nNote: Not directly instantiable.\n";
    static std::shared_ptr<Zorun::StreamWriting> writer(PyObject* self);
    static void addSlots(std::vector<PyType_Slot>& slots);
};

using StreamEncodingClass = P_Zorun::Class<StreamEncodingTraits>;

std::shared_ptr<Zorun::StreamWriting> StreamEncodingTraits::writer(PyObject* self) {
    return StreamEncodingClass::held(self);
}

PyObject* encodingIsEnded(PyObject* self, PyObject*) {
    return P_Zorun::guardObject([&] { return P_Zorun::encodeBool(StreamEncodingClass::held(self)->isEnded()); });
}

PyObject* encodingEnd(PyObject* self, PyObject*) {
    return P_Zorun::guardObject([&] { return P_Zorun::encodeBlob(StreamEncodingClass::held(self)->endEncoding()); });
}

void StreamEncodingTraits::addSlots(std::vector<PyType_Slot>& slots) {
    std::vector<PyMethodDef> methods = {P_Zorun::noArgumentMethod(
        "is_ended", encodingIsEnded, "is_ended($self)\n--\n\nReturn True if the stream is ended.")};
    P_Zorun::StreamWriteMethods<StreamEncodingTraits>::add(methods);
    methods.push_back(P_Zorun::noArgumentMethod("end_encoding", encodingEnd,
                                                "end_encoding($self)\n--\n\nReturn the blob and set the flag ended "
                                                "to True."));
    methods.push_back(P_Zorun::noArgumentMethod("stream_writing", streamWritingOf<StreamEncodingClass>,
                                                "stream_writing($self)\n--\n\nReturn a StreamWriting interface."));
    P_Zorun::addMethodTable(slots, std::move(methods));
}

// The concrete writers differ in their core writer, name and documentation only.
template <typename Core, const char* Name, const char* Doc>
struct ConcreteWriterTraits {
    using Held = std::shared_ptr<Core>;
    static constexpr const char* name = Name;
    static constexpr unsigned flags = 0;
    static constexpr const char* doc = Doc;
    using ClassType = P_Zorun::Class<ConcreteWriterTraits>;

    static std::shared_ptr<Zorun::StreamWriting> writer(PyObject* self) { return ClassType::held(self); }

    static PyObject* construct(PyTypeObject* type, PyObject* args, PyObject* kwargs) {
        static const char* keywords[] = {"stream_raw_writing", nullptr};
        PyTypeObject* const handleType = P_Zorun_StreamRawWriting_type();
        if (handleType == nullptr) {
            PyErr_SetString(PyExc_RuntimeError, "the class zlzorun.StreamRawWriting is not registered");
            return nullptr;
        }
        PyObject* handle = nullptr;
        if (!PyArg_ParseTupleAndKeywords(args, kwargs, "O!", const_cast<char**>(keywords), handleType, &handle)) {
            return nullptr;
        }
        return ClassType::construct(type, [&] { return Core::make(P_Zorun_StreamRawWriting_held(handle)); });
    }

    static void addSlots(std::vector<PyType_Slot>& slots) {
        slots.push_back({Py_tp_new, reinterpret_cast<void*>(&construct)});
        std::vector<PyMethodDef> methods;
        P_Zorun::StreamWriteMethods<ConcreteWriterTraits>::add(methods);
        methods.push_back(P_Zorun::noArgumentMethod("stream_writing", streamWritingOf<ClassType>,
                                                    "stream_writing($self)\n--\n\nReturn the StreamWriting "
                                                    "interface."));
        P_Zorun::addMethodTable(slots, std::move(methods));
    }
};

constexpr char binaryWriterName[] = "zlzorun.StreamBinaryWriter";
constexpr char binaryWriterDoc[] =
    "StreamBinaryWriter(stream_raw_writing)\n--\n\nA class used to write data through the StreamRawWriting "
    "interface\n(handle endianness).";
constexpr char rawWriterName[] = "zlzorun.StreamRawWriter";
constexpr char rawWriterDoc[] =
    "StreamRawWriter(stream_raw_writing)\n--\n\nA class used to write data through the StreamRawWriting interface.";
constexpr char tokenBinaryWriterName[] = "zlzorun.StreamTokenBinaryWriter";
constexpr char tokenBinaryWriterDoc[] =
    "StreamTokenBinaryWriter(stream_raw_writing)\n--\n\nA class used to write through the StreamRawWriting "
    "interface\n(handle endianness).";

using StreamBinaryWriterClass =
    P_Zorun::Class<ConcreteWriterTraits<Zorun::StreamBinaryWriter, binaryWriterName, binaryWriterDoc>>;
using StreamRawWriterClass = P_Zorun::Class<ConcreteWriterTraits<Zorun::StreamRawWriter, rawWriterName, rawWriterDoc>>;
using StreamTokenBinaryWriterClass =
    P_Zorun::Class<ConcreteWriterTraits<Zorun::StreamTokenBinaryWriter, tokenBinaryWriterName, tokenBinaryWriterDoc>>;

}  // namespace P_ZorunStreamWriters

using P_ZorunStreamWriters::StreamEncodingClass;
using P_ZorunStreamWriters::StreamWritingClass;

int P_Zorun_StreamWriting_register(PyObject* module) { return StreamWritingClass::registerIn(module); }
int P_Zorun_StreamEncoding_register(PyObject* module) { return StreamEncodingClass::registerIn(module); }
int P_Zorun_StreamBinaryWriter_register(PyObject* module) {
    return P_ZorunStreamWriters::StreamBinaryWriterClass::registerIn(module);
}
int P_Zorun_StreamRawWriter_register(PyObject* module) {
    return P_ZorunStreamWriters::StreamRawWriterClass::registerIn(module);
}
int P_Zorun_StreamTokenBinaryWriter_register(PyObject* module) {
    return P_ZorunStreamWriters::StreamTokenBinaryWriterClass::registerIn(module);
}

PyTypeObject* P_Zorun_StreamWriting_type() noexcept { return StreamWritingClass::type(); }
std::shared_ptr<Zorun::StreamWriting> P_Zorun_StreamWriting_held(PyObject* object) {
    return StreamWritingClass::held(object);
}
PyObject* P_Zorun_StreamWriting_new(std::shared_ptr<Zorun::StreamWriting>&& writer) {
    return StreamWritingClass::wrap(std::move(writer));
}
PyObject* P_Zorun_StreamEncoding_new(std::shared_ptr<Zorun::StreamEncoding>&& encoder) {
    return StreamEncodingClass::wrap(std::move(encoder));
}
