// zlzorun.Type: the utility class of the type system as a whole. Its class attributes
// are the nineteen types without parameters; its static functions digest, size, test,
// write, read, encode and decode any type object.
#include "python/foundation/P_Zorun_Hashing.h"
#include "python/registry/P_Zorun_DefinitionsClasses.h"
#include "python/runtime/P_Zorun_Class.h"
#include "python/runtime/P_Zorun_ClassArgument.h"
#include "python/runtime/P_Zorun_Encoders.h"
#include "python/runtime/P_Zorun_Guard.h"
#include "python/runtime/P_Zorun_PyRef.h"
#include "python/runtime/P_Zorun_Registrations.h"
#include "python/runtime/P_Zorun_Wrapping.h"
#include "python/streams/P_Zorun_StreamClasses.h"
#include "python/types/P_Zorun_TypeClasses.h"
#include "python/values/P_Zorun_ValueBlob.h"

#include "core/blobs/Zorun_BlobIdCollection.h"
#include "core/foundation/Zorun_HashSHA1.h"
#include "core/streams/Zorun_StreamBinaryCodec.h"
#include "core/types/Zorun_TypeCodec.h"
#include "core/types/Zorun_TypeReader.h"
#include "core/types/Zorun_TypeSizer.h"
#include "core/types/Zorun_TypeWriter.h"

#include <utility>

namespace {

struct TypeUtilityTraits {
    using Held = void;
    static constexpr const char* name = "zlzorun.Type";
    static constexpr unsigned flags = Py_TPFLAGS_DISALLOW_INSTANTIATION;
    static constexpr const char* doc =
        "A utility class to handle type representation.\n\nNote: Not directly instantiable.\n";
    static void addSlots(std::vector<PyType_Slot>& slots);
    static int addConstants(PyObject* type);
};

using TypeUtilityClass = P_Zorun::Class<TypeUtilityTraits>;

// The class attributes in the order they are set (commit_id before blob_id).
const std::pair<const char*, std::shared_ptr<Zorun::Type> (*)()> TypeUtilityAttributes[] = {
    {"VOID", [] { return std::shared_ptr<Zorun::Type>(Zorun::TypeVoid::instance()); }},
    {"BOOL", [] { return std::shared_ptr<Zorun::Type>(Zorun::TypeBool::instance()); }},
    {"UINT8", [] { return std::shared_ptr<Zorun::Type>(Zorun::TypeUInt8::instance()); }},
    {"UINT16", [] { return std::shared_ptr<Zorun::Type>(Zorun::TypeUInt16::instance()); }},
    {"UINT32", [] { return std::shared_ptr<Zorun::Type>(Zorun::TypeUInt32::instance()); }},
    {"UINT64", [] { return std::shared_ptr<Zorun::Type>(Zorun::TypeUInt64::instance()); }},
    {"INT8", [] { return std::shared_ptr<Zorun::Type>(Zorun::TypeInt8::instance()); }},
    {"INT16", [] { return std::shared_ptr<Zorun::Type>(Zorun::TypeInt16::instance()); }},
    {"INT32", [] { return std::shared_ptr<Zorun::Type>(Zorun::TypeInt32::instance()); }},
    {"INT64", [] { return std::shared_ptr<Zorun::Type>(Zorun::TypeInt64::instance()); }},
    {"FLOAT", [] { return std::shared_ptr<Zorun::Type>(Zorun::TypeFloat::instance()); }},
    {"DOUBLE", [] { return std::shared_ptr<Zorun::Type>(Zorun::TypeDouble::instance()); }},
    {"COMMIT_ID", [] { return std::shared_ptr<Zorun::Type>(Zorun::TypeCommitId::instance()); }},
    {"BLOB_ID", [] { return std::shared_ptr<Zorun::Type>(Zorun::TypeBlobId::instance()); }},
    {"UUID", [] { return std::shared_ptr<Zorun::Type>(Zorun::TypeUUId::instance()); }},
    {"STRING", [] { return std::shared_ptr<Zorun::Type>(Zorun::TypeString::instance()); }},
    {"BLOB", [] { return std::shared_ptr<Zorun::Type>(Zorun::TypeBlob::instance()); }},
    {"ANY", [] { return std::shared_ptr<Zorun::Type>(Zorun::TypeAny::instance()); }},
    {"ANY_CONCEPT", [] { return std::shared_ptr<Zorun::Type>(Zorun::TypeAnyConcept::instance()); }},
};

// The arguments (type, one class argument): the format's leading "O" is the type, then
// the class argument's "O!". The type unwrapped, or null with the Python error set.
std::shared_ptr<Zorun::Type> typeUtilityTypeAnd(PyObject* args, PyObject* kwargs, const char* format,
                                                const char* const* keywords, P_Zorun::ClassArgument& argument) {
    PyObject* object = nullptr;
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, format, const_cast<char**>(keywords), &object,
                                     argument.parserClass(), argument.target()) ||
        !argument.usable()) {
        return nullptr;
    }
    return P_Zorun::unwrapType(object);
}

bool typeUtilityUsable(std::initializer_list<const P_Zorun::ClassArgument*> arguments) {
    for (const P_Zorun::ClassArgument* argument : arguments) {
        if (!argument->usable()) {
            return false;
        }
    }
    return true;
}

P_Zorun::ClassArgument typeUtilityCodecArgument() {
    return {P_Zorun_StreamCodecInstancing_type(), "zlzorun.StreamCodecInstancing"};
}

P_Zorun::ClassArgument typeUtilityDefinitionsArgument() {
    return {P_Zorun_DefinitionsConst_type(), "zlzorun.DefinitionsConst"};
}

// The given codec, or the process-wide binary codec when the argument was left out.
std::shared_ptr<Zorun::StreamCodecInstancing> typeUtilityCodec(const P_Zorun::ClassArgument& codec) {
    if (codec.object() == nullptr) {
        return Zorun::StreamBinaryCodec::instance();
    }
    return P_Zorun_StreamCodecInstancing_held(codec.object());
}

PyObject* typeUtilityHexdigest(PyObject*, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"type", "hashing", nullptr};
    P_Zorun::ClassArgument hashing(P_Zorun_Hashing_type(), "zlzorun.Hashing");
    const std::shared_ptr<Zorun::Type> type = typeUtilityTypeAnd(args, kwargs, "O|$O!", keywords, hashing);
    if (!type) {
        return nullptr;
    }
    return P_Zorun::guardObject([&] {
        const std::shared_ptr<Zorun::Hashing> hasher = hashing.object() != nullptr
                                                           ? P_Zorun_Hashing_held(hashing.object())
                                                           : std::shared_ptr<Zorun::Hashing>(Zorun::HashSHA1::make());
        const Zorun::UUId::Bytes bytes = type->runtimeId().bytes();
        hasher->reset();
        hasher->update(bytes.data(), bytes.size());
        return P_Zorun::encodeString(hasher->hexdigest());
    });
}

PyObject* typeUtilitySizeOf(PyObject*, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"type", "stream_sizing", nullptr};
    P_Zorun::ClassArgument sizing(P_Zorun_StreamSizing_type(), "zlzorun.StreamSizing");
    const std::shared_ptr<Zorun::Type> type = typeUtilityTypeAnd(args, kwargs, "OO!", keywords, sizing);
    if (!type) {
        return nullptr;
    }
    return P_Zorun::guardObject([&] {
        return P_Zorun::encodeUInt64(Zorun::TypeSizer::sizeOf(type, P_Zorun_StreamSizing_held(sizing.object())));
    });
}

// is_sized and use_blob_id: one type, one test.
template <bool (*Test)(const std::shared_ptr<Zorun::Type>&)>
PyObject* typeUtilityTest(PyObject*, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"type", nullptr};
    PyObject* object = nullptr;
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "O", const_cast<char**>(keywords), &object)) {
        return nullptr;
    }
    const std::shared_ptr<Zorun::Type> type = P_Zorun::unwrapType(object);
    if (!type) {
        return nullptr;
    }
    return P_Zorun::guardObject([&] { return P_Zorun::encodeBool(Test(type)); });
}

bool typeUtilityIsSized(const std::shared_ptr<Zorun::Type>& type) { return Zorun::TypeSizer::isSized(type); }
bool typeUtilityUsesBlobId(const std::shared_ptr<Zorun::Type>& type) { return Zorun::useBlobId(*type); }

PyObject* typeUtilityWrite(PyObject*, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"type", "stream_writing", nullptr};
    P_Zorun::ClassArgument writing(P_Zorun_StreamWriting_type(), "zlzorun.StreamWriting");
    const std::shared_ptr<Zorun::Type> type = typeUtilityTypeAnd(args, kwargs, "OO!", keywords, writing);
    if (!type) {
        return nullptr;
    }
    return P_Zorun::guardObject([&] {
        Zorun::TypeWriter::write(type, P_Zorun_StreamWriting_held(writing.object()));
        Py_RETURN_NONE;
    });
}

PyObject* typeUtilityRead(PyObject*, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"stream_reading", "definitions", nullptr};
    P_Zorun::ClassArgument reading(P_Zorun_StreamReading_type(), "zlzorun.StreamReading");
    P_Zorun::ClassArgument definitions = typeUtilityDefinitionsArgument();
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "O!O!", const_cast<char**>(keywords), reading.parserClass(),
                                     reading.target(), definitions.parserClass(), definitions.target()) ||
        !typeUtilityUsable({&reading, &definitions})) {
        return nullptr;
    }
    return P_Zorun::guardObject([&] {
        return P_Zorun::wrapType(Zorun::TypeReader::read(P_Zorun_StreamReading_held(reading.object()),
                                                         P_Zorun_DefinitionsConst_held(definitions.object())));
    });
}

PyObject* typeUtilityEncode(PyObject*, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"type", "stream_codec_instancing", nullptr};
    P_Zorun::ClassArgument codec = typeUtilityCodecArgument();
    const std::shared_ptr<Zorun::Type> type = typeUtilityTypeAnd(args, kwargs, "O|$O!", keywords, codec);
    if (!type) {
        return nullptr;
    }
    return P_Zorun::guardObject([&] { return P_Zorun::encodeBlob(Zorun::encodeType(type, typeUtilityCodec(codec))); });
}

PyObject* typeUtilityDecode(PyObject*, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"blob", "definitions", "stream_codec_instancing", nullptr};
    P_Zorun::ClassArgument blob(P_Zorun_ValueBlob_type(), "zlzorun.ValueBlob");
    P_Zorun::ClassArgument definitions = typeUtilityDefinitionsArgument();
    P_Zorun::ClassArgument codec = typeUtilityCodecArgument();
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "O!O!|$O!", const_cast<char**>(keywords), blob.parserClass(),
                                     blob.target(), definitions.parserClass(), definitions.target(),
                                     codec.parserClass(), codec.target()) ||
        !typeUtilityUsable({&blob, &definitions, &codec})) {
        return nullptr;
    }
    return P_Zorun::guardObject([&] {
        const std::span<const std::uint8_t> bytes = P_Zorun_ValueBlob_bytes(blob.object());
        return P_Zorun::wrapType(Zorun::decodeType(Zorun::Blob(bytes.begin(), bytes.end()), typeUtilityCodec(codec),
                                                   P_Zorun_DefinitionsConst_held(definitions.object())));
    });
}

void TypeUtilityTraits::addSlots(std::vector<PyType_Slot>& slots) {
    constexpr int flags = METH_VARARGS | METH_KEYWORDS | METH_STATIC;
    static PyMethodDef methods[] = {
        {"hexdigest", P_Zorun::withKeywords(typeUtilityHexdigest), flags,
         "hexdigest($module, type, *, hashing=None)\n--\n\nReturn the hexa digest of the type computed with the "
         "hashing interface\nif specified else use SHA1."},
        {"size_of", P_Zorun::withKeywords(typeUtilitySizeOf), flags,
         "size_of($module, type, stream_sizing)\n--\n\nReturn the fixed size of the type or raise."},
        {"is_sized", P_Zorun::withKeywords(typeUtilityTest<typeUtilityIsSized>), flags,
         "is_sized($module, type)\n--\n\nReturn True if the type has a fixed size."},
        {"use_blob_id", P_Zorun::withKeywords(typeUtilityTest<typeUtilityUsesBlobId>), flags,
         "use_blob_id($module, type)\n--\n\nReturn True if the type uses the type blob_id."},
        {"write", P_Zorun::withKeywords(typeUtilityWrite), flags,
         "write($module, type, stream_writing)\n--\n\nWrite a type."},
        {"read", P_Zorun::withKeywords(typeUtilityRead), flags,
         "read($module, stream_reading, definitions)\n--\n\nRead and return a type."},
        {"encode", P_Zorun::withKeywords(typeUtilityEncode), flags,
         "encode($module, type, *, stream_codec_instancing=None)\n--\n\nReturn a blob that encodes the type with a "
         "StreamBinaryCodec if not\nspecified."},
        {"decode", P_Zorun::withKeywords(typeUtilityDecode), flags,
         "decode($module, blob, definitions, *, stream_codec_instancing=None)\n--\n\nReturn a type by decoding the "
         "blob with a StreamBinaryCodec if not\nspecified."},
        {nullptr, nullptr, 0, nullptr}};
    slots.push_back({Py_tp_methods, methods});
}

// A failed attribute (its class missing, memory exhausted) fails the registration with
// its error pending, so that the initialiser reports it.
int TypeUtilityTraits::addConstants(PyObject* type) {
    for (const auto& [attribute, instance] : TypeUtilityAttributes) {
        // A copy of the binding: clang 14 takes no structured binding into a lambda.
        const P_Zorun::PyRef object(P_Zorun::guardObject([make = instance] { return P_Zorun::wrapType(make()); }));
        if (!object || PyObject_SetAttrString(type, attribute, object.get()) != 0) {
            return 0;
        }
    }
    return 1;
}

}  // namespace

int P_Zorun_Type_register(PyObject* module) { return TypeUtilityClass::registerIn(module); }

int P_Zorun_TypeClasses_adopt(PyObject* module) {
#define P_ZORUN_ADOPT_TYPE_CLASS(Kind, Holding)                                              \
    {                                                                                        \
        const P_Zorun::PyRef type(PyObject_GetAttrString(module, "Type" #Kind));             \
        if (!type) {                                                                         \
            return 0;                                                                        \
        }                                                                                    \
        P_Zorun_Type##Kind##_adopt(type.get());                                              \
    }
    P_ZORUN_TYPE_CLASSES(P_ZORUN_ADOPT_TYPE_CLASS)
#undef P_ZORUN_ADOPT_TYPE_CLASS
    return 1;
}
