// The classes that offer the read family: the reading interface
// zlzorun.StreamReading, the decoder zlzorun.StreamDecoding, and the concrete readers
// zlzorun.StreamBinaryReader, zlzorun.StreamRawReader and
// zlzorun.StreamTokenBinaryReader over a byte source's handle. Each holds its core
// reader; every StreamReading handed out shares it, and with it the position.
#include "python/runtime/P_Zorun_Registrations.h"
#include "python/streams/P_Zorun_StreamClasses.h"
#include "python/streams/P_Zorun_StreamMethods.h"

#include "core/streams/Zorun_StreamBinaryReader.h"
#include "core/streams/Zorun_StreamDecoding.h"
#include "core/streams/Zorun_StreamRawReader.h"
#include "core/streams/Zorun_StreamTokenBinaryReader.h"

namespace P_ZorunStreamReaders {

struct StreamReadingTraits {
    using Held = std::shared_ptr<Zorun::StreamReading>;
    static constexpr const char* name = "zlzorun.StreamReading";
    static constexpr unsigned flags = Py_TPFLAGS_DISALLOW_INSTANTIATION;
    static constexpr const char* doc = "An interface used to read data.\n\nNote: Not directly instantiable.\n";
    static std::shared_ptr<Zorun::StreamReading> reader(PyObject* self);
    static void addSlots(std::vector<PyType_Slot>& slots) {
        std::vector<PyMethodDef> methods;
        P_Zorun::StreamReadMethods<StreamReadingTraits>::add(methods);
        P_Zorun::addMethodTable(slots, std::move(methods));
    }
};

using StreamReadingClass = P_Zorun::Class<StreamReadingTraits>;

std::shared_ptr<Zorun::StreamReading> StreamReadingTraits::reader(PyObject* self) {
    return StreamReadingClass::held(self);
}

// stream_reading(): a new zlzorun.StreamReading over the core reader.
PyObject* streamReadingOf(std::shared_ptr<Zorun::StreamReading> reader) {
    return P_Zorun::guardObject([&] { return P_Zorun_StreamReading_new(std::move(reader)); });
}

// A decoder reads its blob in place, so what the object holds is the decoder together
// with the blob value: the decoder pointer shares ownership of both, and every reading
// interface handed out keeps the bytes alive with it.
struct DecodingBoxes {
    std::shared_ptr<Zorun::StreamDecoding> decoder;
    std::shared_ptr<Zorun::ValueBlob> blob;
};

struct StreamDecodingTraits {
    using Held = DecodingBoxes;
    static constexpr const char* name = "zlzorun.StreamDecoding";
    static constexpr unsigned flags = Py_TPFLAGS_DISALLOW_INSTANTIATION;
    static constexpr const char* doc =
        "An interface used to read data from a blob.\n\nNote: Not directly instantiable.\n";
    static std::shared_ptr<Zorun::StreamReading> reader(PyObject* self);
    static const char* readSentence(std::string_view method) {
        return method == "read_string" ? "Read a return a Python str." : nullptr;
    }
    static void addSlots(std::vector<PyType_Slot>& slots);
};

using StreamDecodingClass = P_Zorun::Class<StreamDecodingTraits>;

const std::shared_ptr<Zorun::StreamDecoding>& heldDecoder(PyObject* self) {
    return StreamDecodingClass::held(self).decoder;
}

std::shared_ptr<Zorun::StreamReading> StreamDecodingTraits::reader(PyObject* self) { return heldDecoder(self); }

PyObject* decodingOffset(PyObject* self, PyObject*) {
    return P_Zorun::guardObject([&] { return P_Zorun::encodeUInt64(heldDecoder(self)->offset()); });
}

PyObject* decodingHasMore(PyObject* self, PyObject*) {
    return P_Zorun::guardObject([&] { return P_Zorun::encodeBool(heldDecoder(self)->hasMore()); });
}

PyObject* decodingBlob(PyObject* self, PyObject*) {
    return P_Zorun::guardObject([&] {
        return P_Zorun_ValueBlob_new(std::shared_ptr<Zorun::ValueBlob>(StreamDecodingClass::held(self).blob));
    });
}

PyObject* decodingRewind(PyObject* self, PyObject*) {
    return P_Zorun::guardObject([&] {
        heldDecoder(self)->rewind();
        Py_RETURN_NONE;
    });
}

PyObject* decodingStreamReading(PyObject* self, PyObject*) { return streamReadingOf(heldDecoder(self)); }

void StreamDecodingTraits::addSlots(std::vector<PyType_Slot>& slots) {
    std::vector<PyMethodDef> methods = {
        P_Zorun::noArgumentMethod("offset", decodingOffset, "offset($self)\n--\n\nRead the offset in the stream."),
        P_Zorun::noArgumentMethod("has_more", decodingHasMore,
                                  "has_more($self)\n--\n\nReturn True if there is something to read."),
        P_Zorun::noArgumentMethod("blob", decodingBlob, "blob($self)\n--\n\nReturn the blob."),
    };
    P_Zorun::StreamReadMethods<StreamDecodingTraits>::add(methods);
    methods.push_back(P_Zorun::noArgumentMethod("rewind", decodingRewind, "rewind($self)\n--\n\nRewind the stream."));
    methods.push_back(P_Zorun::noArgumentMethod("stream_reading", decodingStreamReading,
                                                "stream_reading($self)\n--\n\nReturn the StreamReading interface."));
    P_Zorun::addMethodTable(slots, std::move(methods));
}

// The concrete readers differ in their core reader, name and documentation only.
template <typename Core, const char* Name, const char* Doc, const char* FloatSentence, const char* UUIdSentence,
          const char* DoublesSentence>
struct ConcreteReaderTraits {
    using Held = std::shared_ptr<Core>;
    static constexpr const char* name = Name;
    static constexpr unsigned flags = 0;
    static constexpr const char* doc = Doc;
    using ClassType = P_Zorun::Class<ConcreteReaderTraits>;

    static std::shared_ptr<Zorun::StreamReading> reader(PyObject* self) { return ClassType::held(self); }

    static const char* readSentence(std::string_view method) {
        const char* sentence = nullptr;
        if (method == "read_float") {
            sentence = FloatSentence;
        } else if (method == "read_uuid") {
            sentence = UUIdSentence;
        } else if (method == "read_doubles") {
            sentence = DoublesSentence;
        }
        return sentence != nullptr && *sentence != '\0' ? sentence : nullptr;
    }

    static PyObject* construct(PyTypeObject* type, PyObject* args, PyObject* kwargs) {
        static const char* keywords[] = {"stream_raw_reading", nullptr};
        PyTypeObject* const handleType = P_Zorun_StreamRawReading_type();
        if (handleType == nullptr) {
            PyErr_SetString(PyExc_RuntimeError, "the class zlzorun.StreamRawReading is not registered");
            return nullptr;
        }
        PyObject* handle = nullptr;
        if (!PyArg_ParseTupleAndKeywords(args, kwargs, "O!", const_cast<char**>(keywords), handleType, &handle)) {
            return nullptr;
        }
        return ClassType::construct(type, [&] { return Core::make(P_Zorun_StreamRawReading_held(handle)); });
    }

    static PyObject* streamReading(PyObject* self, PyObject*) { return streamReadingOf(ClassType::held(self)); }

    static void addSlots(std::vector<PyType_Slot>& slots) {
        slots.push_back({Py_tp_new, reinterpret_cast<void*>(&construct)});
        std::vector<PyMethodDef> methods;
        P_Zorun::StreamReadMethods<ConcreteReaderTraits>::add(methods);
        methods.push_back(P_Zorun::noArgumentMethod(
            "stream_reading", streamReading, "stream_reading($self)\n--\n\nReturn the StreamReading interface."));
        P_Zorun::addMethodTable(slots, std::move(methods));
    }
};

constexpr char commonSentence[] = "";
constexpr char binaryReaderName[] = "zlzorun.StreamBinaryReader";
constexpr char binaryReaderDoc[] =
    "StreamBinaryReader(stream_raw_reading)\n--\n\nA class used to read data through the StreamRawReading "
    "interface\n(handle endianness).";
constexpr char binaryReaderFloat[] = "Read and return a Python float.";
constexpr char binaryReaderUUId[] = "Read and return uuid.";
constexpr char rawReaderName[] = "zlzorun.StreamRawReader";
constexpr char rawReaderDoc[] =
    "StreamRawReader(stream_raw_reading)\n--\n\nAn class used to read data through the StreamRawReading interface.";
constexpr char tokenBinaryReaderName[] = "zlzorun.StreamTokenBinaryReader";
constexpr char tokenBinaryReaderDoc[] =
    "StreamTokenBinaryReader(stream_raw_reading)\n--\n\nA class used to read through the StreamRawReading "
    "interface\n(handle endianness).";
constexpr char tokenBinaryReaderFloat[] = "Read aan return a float.";
constexpr char tokenBinaryReaderDoubles[] = "Read an array of double and return a vec<double, size>.";

using StreamBinaryReaderClass =
    P_Zorun::Class<ConcreteReaderTraits<Zorun::StreamBinaryReader, binaryReaderName, binaryReaderDoc,
                                        binaryReaderFloat, binaryReaderUUId, commonSentence>>;
using StreamRawReaderClass = P_Zorun::Class<ConcreteReaderTraits<Zorun::StreamRawReader, rawReaderName, rawReaderDoc,
                                                                 commonSentence, commonSentence, commonSentence>>;
using StreamTokenBinaryReaderClass =
    P_Zorun::Class<ConcreteReaderTraits<Zorun::StreamTokenBinaryReader, tokenBinaryReaderName, tokenBinaryReaderDoc,
                                        tokenBinaryReaderFloat, commonSentence, tokenBinaryReaderDoubles>>;

}  // namespace P_ZorunStreamReaders

using P_ZorunStreamReaders::StreamDecodingClass;
using P_ZorunStreamReaders::StreamReadingClass;

int P_Zorun_StreamReading_register(PyObject* module) { return StreamReadingClass::registerIn(module); }
int P_Zorun_StreamDecoding_register(PyObject* module) { return StreamDecodingClass::registerIn(module); }
int P_Zorun_StreamBinaryReader_register(PyObject* module) {
    return P_ZorunStreamReaders::StreamBinaryReaderClass::registerIn(module);
}
int P_Zorun_StreamRawReader_register(PyObject* module) {
    return P_ZorunStreamReaders::StreamRawReaderClass::registerIn(module);
}
int P_Zorun_StreamTokenBinaryReader_register(PyObject* module) {
    return P_ZorunStreamReaders::StreamTokenBinaryReaderClass::registerIn(module);
}

PyTypeObject* P_Zorun_StreamReading_type() noexcept { return StreamReadingClass::type(); }
std::shared_ptr<Zorun::StreamReading> P_Zorun_StreamReading_held(PyObject* object) {
    return StreamReadingClass::held(object);
}
PyObject* P_Zorun_StreamReading_new(std::shared_ptr<Zorun::StreamReading>&& reader) {
    return StreamReadingClass::wrap(std::move(reader));
}

PyObject* P_Zorun_StreamDecoding_new(std::shared_ptr<Zorun::StreamDecoding>&& decoder,
                                     std::shared_ptr<Zorun::ValueBlob>&& blob) {
    struct Owner {
        std::shared_ptr<Zorun::ValueBlob> blob;
        std::shared_ptr<Zorun::StreamDecoding> decoder;
    };
    // The owner releases the decoder before the blob it reads.
    auto owner = std::make_shared<Owner>(Owner{blob, std::move(decoder)});
    std::shared_ptr<Zorun::StreamDecoding> sharing(owner, owner->decoder.get());
    return StreamDecodingClass::wrap(P_ZorunStreamReaders::DecodingBoxes{std::move(sharing), std::move(blob)});
}
