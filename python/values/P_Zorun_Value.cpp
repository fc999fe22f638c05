// zlzorun.Value: the static front door of the value system. Each function parses its
// arguments, turns value and type objects into the core objects they hold, calls one
// core operation and hands the result back wrapped, native where possible, or as a
// blob.
#include "python/blobs/P_Zorun_BlobIdSources.h"
#include "python/foundation/P_Zorun_Hashing.h"
#include "python/paths/P_Zorun_OpcodeClasses.h"
#include "python/paths/P_Zorun_PathClasses.h"
#include "python/paths/P_Zorun_PathOperators.h"
#include "python/registry/P_Zorun_DefinitionsClasses.h"
#include "python/runtime/P_ZorunDecoder.h"
#include "python/runtime/P_ZorunDeepDecoder.h"
#include "python/runtime/P_ZorunEncoderDeep.h"
#include "python/runtime/P_Zorun_Checks.h"
#include "python/runtime/P_Zorun_Class.h"
#include "python/runtime/P_Zorun_ClassArgument.h"
#include "python/runtime/P_Zorun_Encoders.h"
#include "python/runtime/P_Zorun_Guard.h"
#include "python/runtime/P_Zorun_JsonTextString.h"
#include "python/runtime/P_Zorun_Registrations.h"
#include "python/runtime/P_Zorun_Wrapping.h"
#include "python/streams/P_Zorun_StreamClasses.h"
#include "python/types/P_Zorun_TypeClasses.h"
#include "python/values/P_Zorun_ValueBlob.h"
#include "python/values/P_Zorun_ValueClasses.h"
#include "python/values/P_Zorun_ValueProtocol.h"

#include "core/blobs/Zorun_BlobIdCollection.h"
#include "core/foundation/Zorun_HashSHA1.h"
#include "core/json/Zorun_JsonValueDecoder.h"
#include "core/json/Zorun_JsonValueEncoder.h"
#include "core/values/Zorun_ValueDecoder.h"
#include "core/values/Zorun_ValueEncoder.h"
#include "core/values/Zorun_ValueHasher.h"
#include "core/values/Zorun_ValueReader.h"
#include "core/values/Zorun_ValueWriter.h"
#include "core/valuetools/Zorun_Nexter.h"

#include <string>

namespace P_ZorunValue {

// Gathers static functions on a class that cannot be instantiated, entered in one method table
// that addSlots hands over. A call runs in two stages. Argument parsing comes first, outside
// guardObject, and a failure returns null with the Python error pending. The core work then runs
// in a lambda given to guardObject, because valueOf and typeOf report failure by throwing, and a
// C++ exception must not unwind into the interpreter. The functions keep no state between calls;
// objects they parse are borrowed from the caller's arguments and are not released here.
struct ValueTraits {
    using Held = void;
    // When a type is made from a spec, the part before the last dot becomes __module__ and the
    // rest becomes __name__.
    static constexpr const char* name = "zlzorun.Value";
    // With this flag, calling the class raises TypeError, while its static functions stay
    // reachable on the class itself.
    static constexpr unsigned flags = Py_TPFLAGS_DISALLOW_INSTANTIATION;
    static constexpr const char* doc =
        "A utility class to handle value instantiation and representation.\n\nNote: Not directly instantiable.";
    // Defined below the functions, because its table takes their addresses.
    static void addSlots(std::vector<PyType_Slot>& slots);
};

using Keywords = const char* const[];

// Targets pass through C varargs, so the compiler does not check them against the format: O needs
// a PyObject**, p and i an int*, s a const char**, and O! takes two entries, the class and then a
// PyObject**. The target of an omitted optional argument is left untouched, which is why callers
// initialise theirs. The const_cast only meets the API's older signature.
bool parse(PyObject* args, PyObject* kwargs, const char* format, Keywords keywords, auto*... targets) {
    return PyArg_ParseTupleAndKeywords(args, kwargs, format, const_cast<char**>(keywords), targets...) != 0;
}

// The registry argument of the decoding functions.
P_Zorun::ClassArgument definitionsArgument() {
    // Built afresh in each call, since the argument also stores the object the parser writes
    // through target().
    return {P_Zorun_DefinitionsConst_type(), "zlzorun.DefinitionsConst"};
}

// The class pointer is fetched on each call and not kept in a static, because it is null until
// zlzorun.ValueBlob is registered.
P_Zorun::ClassArgument blobArgument() { return {P_Zorun_ValueBlob_type(), "zlzorun.ValueBlob"}; }

// To be called only after parsing has succeeded and usable() has returned true, since it reads the
// parsed object without testing it.
Zorun::DefinitionsConst definitionsOf(const P_Zorun::ClassArgument& definitions) {
    return P_Zorun_DefinitionsConst_held(definitions.object());
}

// Returns a reference to bytes owned by the blob value and copies nothing. It stays good because
// the caller's arguments keep the Python object alive for the length of the call.
const Zorun::Blob& bytesOf(const P_Zorun::ClassArgument& blob) { return P_Zorun_ValueBlob_held(blob.object())->blob(); }

// The value or type an argument holds, or a RuntimeError thrown as a pending Python error.
std::shared_ptr<Zorun::Value> valueOf(PyObject* object) {
    // A null result means the object was refused and the Python error is already set.
    std::shared_ptr<Zorun::Value> value = P_Zorun::unwrapValue(object);
    if (!value) {
        // The exception carries no message of its own; it only unwinds to guardObject, so this
        // function must run inside a guarded lambda.
        throw P_Zorun::PythonErrorRaised{};
    }
    return value;
}

// The counterpart of valueOf for type objects, with the same contract: it never returns null, and
// it must be called under guardObject.
std::shared_ptr<Zorun::Type> typeOf(PyObject* object) {
    std::shared_ptr<Zorun::Type> type = P_Zorun::unwrapType(object);
    if (!type) {
        throw P_Zorun::PythonErrorRaised{};
    }
    return type;
}

// The functions of one value argument, keyword "value", whose result is made from the
// core value by Convert.
template <PyObject* (*Convert)(const std::shared_ptr<Zorun::Value>&)>
PyObject* overValue(PyObject* args, PyObject* kwargs, const char* format) {
    // The parser needs the null entry to find the end of the names, and their order must match the
    // order of the format units.
    static Keywords keywords = {"value", nullptr};
    PyObject* object = nullptr;
    // Each caller passes its own format because the text after the colon is the function name
    // shown in argument errors.
    if (!parse(args, kwargs, format, keywords, &object)) {
        return nullptr;
    }
    // Convert is a template argument, so it is bound at compile time. The unwrapping happens
    // inside the lambda, so a refused object ends as a Python error.
    return P_Zorun::guardObject([&] { return Convert(valueOf(object)); });
}

// Makes no check of the value's type here, so a value without a successor is left to Nexter::next
// to deal with.
PyObject* wrapSuccessor(const std::shared_ptr<Zorun::Value>& value) {
    return P_Zorun::wrapValue(Zorun::Nexter::next(value));
}

// Has the same signature as wrapSuccessor, so that both fit the Convert parameter of overValue.
PyObject* wrapCopy(const std::shared_ptr<Zorun::Value>& value) { return P_Zorun::wrapValue(Zorun::Value::copy(value)); }

// Takes any Python object and no type, so it does not go through valueOf: deduceValue has to find
// the type from the object itself. That sets it apart from create and loads, where the caller
// names the type.
PyObject* valueDeduce(PyObject*, PyObject* args, PyObject* kwargs) {
    static Keywords keywords = {"value", nullptr};
    PyObject* object = nullptr;
    if (!parse(args, kwargs, "O:deduce", keywords, &object)) {
        return nullptr;
    }
    return P_Zorun::guardObject([&] {
        P_ZorunDecoder::Path path;
        return P_Zorun::wrapValue(P_Zorun::deduceValue(path, object));
    });
}

// A key type's value: the default key, or the key of the element concept with the
// instance id the initial value gives; TypeError for a key of a club or any_concept.
PyObject* createKey(const std::shared_ptr<Zorun::TypeKey>& typeKey, PyObject* initial) {
    // Tested before the initial value is looked at, so a key type whose element is not a concept
    // fails even when no initial value is given.
    if (!typeKey->isConcept()) {
        // The strings behind both c_str() calls are temporaries that live to the end of this
        // statement, long enough because PyErr_Format copies their text into the message.
        PyErr_Format(PyExc_TypeError, "%s is not a concept in %s", typeKey->elementType()->representation().c_str(),
                     typeKey->representation().c_str());
        // Null with the error set is passed back through the guarded lambda of valueCreate as an
        // ordinary failure.
        return nullptr;
    }
    // Null means the argument was left out and Py_None that it was given as None; both ask for the
    // default key.
    if (initial == nullptr || initial == Py_None) {
        return P_Zorun_ValueKey_new(Zorun::ValueKey::make(typeKey));
    }
    // The instance id comes from the initial value and the concept from typeKey, so the caller
    // never passes a concept separately.
    return P_Zorun_ValueKey_new(Zorun::ValueKey::make(typeKey, P_Zorun::checkUUId(initial)));
}

// Chooses among four results. A key type goes to createKey whatever the initial value; without an
// initial value a vector type gives a vector made for appends and another type its default value;
// with one, the initial value is decoded as the type. So create(t) and create(t, None) give the
// same result.
PyObject* valueCreate(PyObject*, PyObject* args, PyObject* kwargs) {
    static Keywords keywords = {"type", "initial_value", nullptr};
    PyObject* typeObject = nullptr;
    PyObject* initial = nullptr;
    if (!parse(args, kwargs, "O|O:create", keywords, &typeObject, &initial)) {
        return nullptr;
    }
    return P_Zorun::guardObject([&]() -> PyObject* {
        // Unwrapped first, since the branches below depend on the type code.
        const std::shared_ptr<Zorun::Type> type = typeOf(typeObject);
        // Keys must be taken out before the general branches, because their initial value is read
        // as an instance id and not decoded as a whole key.
        if (type->typeCode() == Zorun::TypeCode::Key) {
            // The static cast makes no check of its own and is right only because the type code
            // was tested just above.
            return createKey(std::static_pointer_cast<Zorun::TypeKey>(type), initial);
        }
        // None stands for "no initial value" with every type, so it never reaches the decoder from
        // here.
        if (initial == nullptr || initial == Py_None) {
            // A vector made to be appended to keeps appended numbers in runs.
            if (type->typeCode() == Zorun::TypeCode::Vector) {
                return P_Zorun::wrapValue(Zorun::ValueVector::makeForAppends(Zorun::TypeVector::cast(type)));
            }
            return P_Zorun::wrapValue(Zorun::Value::create(type));
        }
        // The path starts with the label "create", where deduce and loads start from an empty one.
        P_ZorunDecoder::Path path{"create"};
        return P_Zorun::wrapValue(P_ZorunDecoder::decode(path, initial, type));
    });
}

// Differs from create with an initial value in using the deep decoder, which is also given a
// definitions registry.
PyObject* valueLoads(PyObject*, PyObject* args, PyObject* kwargs) {
    static Keywords keywords = {"object", "type", "definitions", nullptr};
    PyObject* object = nullptr;
    PyObject* typeObject = nullptr;
    P_Zorun::ClassArgument definitions = definitionsArgument();
    // The single O! takes two varargs, the class to check against and the place to store the
    // object. The || runs usable() only once parsing has succeeded, so it never judges an argument
    // that was not filled.
    if (!parse(args, kwargs, "OOO!:loads", keywords, &object, &typeObject, definitions.parserClass(),
               definitions.target()) ||
        !definitions.usable()) {
        return nullptr;
    }
    return P_Zorun::guardObject([&] {
        // Unwrapped before decoding starts, so a wrong type argument is reported ahead of any
        // trouble in the object.
        const std::shared_ptr<Zorun::Type> type = typeOf(typeObject);
        P_ZorunDecoder::Path path;
        return P_Zorun::wrapValue(P_ZorunDeepDecoder::decode(path, object, type, definitionsOf(definitions)));
    });
}

// Goes the opposite way to loads, from a core value to plain Python objects, so its result is not
// wrapped.
PyObject* valueDumps(PyObject*, PyObject* args, PyObject* kwargs) {
    static Keywords keywords = {"value", "json", nullptr};
    PyObject* object = nullptr;
    // The p unit stores a C int, so a bool variable would be the wrong size here. Zero is the
    // default when json is left out.
    int json = 0;
    // The $ makes json keyword-only: dumps(v, json=True) is accepted and dumps(v, True) raises
    // TypeError.
    if (!parse(args, kwargs, "O|$p:dumps", keywords, &object, &json)) {
        return nullptr;
    }
    return P_Zorun::guardObject([&] { return P_ZorunEncoderDeep::encode(valueOf(object), json != 0); });
}

// Gives the value's encoded bytes as a blob. Only the bytes come back, so decode has to be told
// the type again.
PyObject* valueEncode(PyObject*, PyObject* args, PyObject* kwargs) {
    static Keywords keywords = {"value", "stream_codec_instancing", nullptr};
    PyObject* object = nullptr;
    P_Zorun::ClassArgument codec = P_Zorun::pathCodecArgument();
    // usable() is asked also when the codec was left out, so it has to accept an optional argument
    // that was never filled.
    if (!parse(args, kwargs, "O|$O!:encode", keywords, &object, codec.parserClass(), codec.target()) ||
        !codec.usable()) {
        return nullptr;
    }
    return P_Zorun::guardObject([&] {
        const std::shared_ptr<Zorun::Value> value = valueOf(object);
        // pathCodec is called whether or not a codec was given, so the default is settled there.
        // decode uses the same helper, and the two must keep agreeing or a blob written with the
        // default could not be read back with it.
        return P_Zorun::encodeBlob(Zorun::ValueEncoder::encode(value, P_Zorun::pathCodec(codec)));
    });
}

// The inverse of encode. The caller must supply the type, and a codec that matches the one used to
// write the blob.
PyObject* valueDecode(PyObject*, PyObject* args, PyObject* kwargs) {
    static Keywords keywords = {"blob", "type", "definitions", "stream_codec_instancing", "pack_sized", nullptr};
    P_Zorun::ClassArgument blob = blobArgument();
    PyObject* typeObject = nullptr;
    P_Zorun::ClassArgument definitions = definitionsArgument();
    P_Zorun::ClassArgument codec = P_Zorun::pathCodecArgument();
    int packSized = 0;
    // The varargs follow the format unit by unit: class and target for the blob, one target for
    // the type, two for definitions, two for the codec and one int. Adding or moving an argument
    // means changing the keywords, the format and this list together. The last two are
    // keyword-only.
    if (!parse(args, kwargs, "O!OO!|$O!p:decode", keywords, blob.parserClass(), blob.target(), &typeObject,
               definitions.parserClass(), definitions.target(), codec.parserClass(), codec.target(), &packSized) ||
        !blob.usable() || !definitions.usable() || !codec.usable()) {
        return nullptr;
    }
    // encodeOrWrapValue gives a native Python object where it can, whereas read and loads wrap
    // their result. A caller of decode may therefore receive a plain object with no value methods.
    return P_Zorun::guardObject([&] {
        const std::shared_ptr<Zorun::Type> type = typeOf(typeObject);
        return P_Zorun::encodeOrWrapValue(Zorun::ValueDecoder::decode(
            bytesOf(blob), P_Zorun::pathCodec(codec), type, definitionsOf(definitions), packSized != 0));
    });
}

// Appends to a stream the caller owns, so its result is the change to that stream and Python
// receives None.
PyObject* valueWrite(PyObject*, PyObject* args, PyObject* kwargs) {
    static Keywords keywords = {"value", "stream_writing", nullptr};
    PyObject* object = nullptr;
    P_Zorun::ClassArgument writing(P_Zorun_StreamWriting_type(), "zlzorun.StreamWriting");
    if (!parse(args, kwargs, "OO!:write", keywords, &object, writing.parserClass(), writing.target()) ||
        !writing.usable()) {
        return nullptr;
    }
    return P_Zorun::guardObject([&] {
        // The value is unwrapped before the stream is touched, so an object that is not a value
        // leaves the stream as it was.
        const std::shared_ptr<Zorun::Value> value = valueOf(object);
        Zorun::ValueWriter::write(value, P_Zorun_StreamWriting_held(writing.object()));
        // The macro returns from the lambda, not from valueWrite, and guardObject passes the None
        // on.
        Py_RETURN_NONE;
    });
}

// Takes the type first and the source second, the reverse of decode. The codec is not an argument
// here; it has to come with the stream.
PyObject* valueRead(PyObject*, PyObject* args, PyObject* kwargs) {
    static Keywords keywords = {"type", "stream_reading", "definitions", "pack_sized", nullptr};
    PyObject* typeObject = nullptr;
    P_Zorun::ClassArgument reading(P_Zorun_StreamReading_type(), "zlzorun.StreamReading");
    P_Zorun::ClassArgument definitions = definitionsArgument();
    int packSized = 0;
    if (!parse(args, kwargs, "OO!O!|$p:read", keywords, &typeObject, reading.parserClass(), reading.target(),
               definitions.parserClass(), definitions.target(), &packSized) ||
        !reading.usable() || !definitions.usable()) {
        return nullptr;
    }
    return P_Zorun::guardObject([&] {
        // Resolved before any reading, so a wrong type object fails without moving the stream's
        // position.
        const std::shared_ptr<Zorun::Type> type = typeOf(typeObject);
        return P_Zorun::wrapValue(Zorun::ValueReader::read(type, P_Zorun_StreamReading_held(reading.object()),
                                                           definitionsOf(definitions), packSized != 0));
    });
}

// Produces text and not a blob, with the string built by an encoder that writes straight into a
// JsonTextString.
PyObject* valueJsonEncode(PyObject*, PyObject* args, PyObject* kwargs) {
    static Keywords keywords = {"value", "indent", nullptr};
    PyObject* object = nullptr;
    // Kept when indent is left out, and passed to the encoder as it is. Unlike the options of
    // dumps and encode, indent may also be given by position.
    int indent = -1;
    if (!parse(args, kwargs, "O|i:json_encode", keywords, &object, &indent)) {
        return nullptr;
    }
    return P_Zorun::guardObject([&] {
        // Local to the lambda, so its destructor runs if unwrapping or encoding throws.
        P_Zorun::JsonTextString string;
        const Zorun::JsonValueWriter::Written text = Zorun::JsonValueEncoder::jsonEncode(valueOf(object), indent, string);
        // Must follow the encoding, since the written size is known only then and take needs it to
        // fix the length of the result.
        return string.take(text.size);
    });
}

// The inverse of json_encode for a known type. Like decode it returns a native object where
// possible.
PyObject* valueJsonDecode(PyObject*, PyObject* args, PyObject* kwargs) {
    static Keywords keywords = {"string", "type", "definitions", nullptr};
    // The s unit points this at UTF-8 text owned by the Python string, so it must not be freed or
    // kept after the call. A string with an embedded null character is refused with ValueError,
    // which lets the text travel on without a length.
    const char* text = nullptr;
    PyObject* typeObject = nullptr;
    P_Zorun::ClassArgument definitions = definitionsArgument();
    if (!parse(args, kwargs, "sOO!:json_decode", keywords, &text, &typeObject, definitions.parserClass(),
               definitions.target()) ||
        !definitions.usable()) {
        return nullptr;
    }
    return P_Zorun::guardObject([&] {
        const std::shared_ptr<Zorun::Type> type = typeOf(typeObject);
        return P_Zorun::encodeOrWrapValue(
            Zorun::JsonValueDecoder::jsonDecode(text, type, definitionsOf(definitions)));
    });
}

// Accepts only structures, unlike json_encode, so it uses a class check in place of valueOf.
PyObject* valueBsonEncode(PyObject*, PyObject* args, PyObject* kwargs) {
    static Keywords keywords = {"value", nullptr};
    PyObject* object = nullptr;
    // The order matters: requireInstance may look at object only after parsing has filled it, and
    // the held accessor below relies on the check having passed.
    if (!parse(args, kwargs, "O:bson_encode", keywords, &object) ||
        !P_Zorun::requireInstance(object, P_Zorun_ValueStructure_check, "zlzorun.ValueStructure", "bson_encode",
                                  "value")) {
        return nullptr;
    }
    return P_Zorun::guardObject([&] {
        return P_Zorun::encodeBlob(Zorun::JsonValueEncoder::bsonEncode(P_Zorun_ValueStructure_held(object)));
    });
}

// The structure type is checked by hand with requireInstance because the format reads it as a
// plain O; the blob and the definitions are checked through O!.
PyObject* valueBsonDecode(PyObject*, PyObject* args, PyObject* kwargs) {
    static Keywords keywords = {"blob", "type_structure", "definitions", nullptr};
    P_Zorun::ClassArgument blob = blobArgument();
    PyObject* typeObject = nullptr;
    P_Zorun::ClassArgument definitions = definitionsArgument();
    if (!parse(args, kwargs, "O!OO!:bson_decode", keywords, blob.parserClass(), blob.target(), &typeObject,
               definitions.parserClass(), definitions.target()) ||
        !blob.usable() || !definitions.usable() ||
        !P_Zorun::requireInstance(typeObject, P_Zorun_TypeStructure_check, "zlzorun.TypeStructure", "bson_decode",
                                  "type_structure")) {
        return nullptr;
    }
    return P_Zorun::guardObject([&] {
        // Wrapped and never turned into a native object, as the type asked for is a structure.
        return P_Zorun::wrapValue(Zorun::JsonValueDecoder::bsonDecode(
            bytesOf(blob), P_Zorun_TypeStructure_held(typeObject), definitionsOf(definitions)));
    });
}

PyObject* valueSucc(PyObject*, PyObject* args, PyObject* kwargs) {
    // The template argument selects the operation, while the format supplies only the name used in
    // argument errors.
    return overValue<wrapSuccessor>(args, kwargs, "O:succ");
}

PyObject* valueCopy(PyObject*, PyObject* args, PyObject* kwargs) { return overValue<wrapCopy>(args, kwargs, "O:copy"); }

// The blob ids of a path, a program, a commit state or a value, tested in that order.
Zorun::BlobIds blobIdsOf(PyObject* object) {
    // Each check must come before its accessor, because the accessor is meant for that one class.
    if (P_Zorun::isInstance(P_Zorun_Path_check(object))) {
        return Zorun::collectBlobIds(P_Zorun_Path_held(object));
    }
    if (P_Zorun::isInstance(P_Zorun_ValueProgram_check(object))) {
        return Zorun::collectBlobIds(P_Zorun_ValueProgram_held(object));
    }
    // The two commit state classes supply their blob ids through their own functions, where the
    // cases above collect from the held core object.
    if (P_Zorun::isInstance(P_Zorun_CommitState_check(object))) {
        return P_Zorun_CommitState_blobIds(object);
    }
    if (P_Zorun::isInstance(P_Zorun_CommitMutableState_check(object))) {
        return P_Zorun_CommitMutableState_blobIds(object);
    }
    // What is left must be a value. For another object valueOf throws, so blobIdsOf may run only
    // under guardObject.
    return Zorun::collectBlobIds(valueOf(object));
}

// Parses the argument as a bare object, because several unrelated classes are accepted and
// blobIdsOf sorts them out.
PyObject* valueCollectBlobIds(PyObject*, PyObject* args, PyObject* kwargs) {
    static Keywords keywords = {"object", nullptr};
    PyObject* object = nullptr;
    if (!parse(args, kwargs, "O:collect_blob_ids", keywords, &object)) {
        return nullptr;
    }
    return P_Zorun::guardObject([&] { return P_Zorun::encodeBlobIdSet(blobIdsOf(object)); });
}

// Feeds the value to a hashing object and returns the digest as hexadecimal text.
PyObject* valueHexdigest(PyObject*, PyObject* args, PyObject* kwargs) {
    static Keywords keywords = {"value", "hashing", nullptr};
    PyObject* object = nullptr;
    P_Zorun::ClassArgument hashingObject(P_Zorun_Hashing_type(), "zlzorun.Hashing");
    if (!parse(args, kwargs, "O|$O!:hexdigest", keywords, &object, hashingObject.parserClass(),
               hashingObject.target()) ||
        !hashingObject.usable()) {
        return nullptr;
    }
    return P_Zorun::guardObject([&] {
        const std::shared_ptr<Zorun::Value> value = valueOf(object);
        // A null object means that no hashing was given, and a new SHA1 is then made for this call
        // alone. The explicit conversion brings both branches to the same pointer type.
        const std::shared_ptr<Zorun::Hashing> hashing = hashingObject.object() != nullptr
                                                            ? P_Zorun_Hashing_held(hashingObject.object())
                                                            : std::shared_ptr<Zorun::Hashing>(Zorun::HashSHA1::make());
        // Has to run before hexdigest(), which reports what the hashing has taken in so far.
        Zorun::ValueHasher::hash(value, hashing);
        return P_Zorun::encodeString(hashing->hexdigest());
    });
}

void ValueTraits::addSlots(std::vector<PyType_Slot>& slots) {
    // With METH_STATIC the interpreter passes null as the first argument, which is why the
    // functions above leave it unnamed.
    constexpr int flags = METH_VARARGS | METH_KEYWORDS | METH_STATIC;
    // Static because the type's method objects keep pointing into this array after addSlots has
    // returned. The interpreter splits each doc string at the "--" line, the first part becoming
    // the text signature and the rest the doc, so that layout must be kept. The null entry ends
    // the table.
    static PyMethodDef methods[] = {
        {"deduce", P_Zorun::withKeywords(valueDeduce), flags,
         "deduce($module, value)\n--\n\nReturn a strong typed conversion of a Python object."},
        {"loads", P_Zorun::withKeywords(valueLoads), flags,
         "loads($module, object, type, definitions)\n--\n\nReturn a value by decoding the Python object."},
        {"dumps", P_Zorun::withKeywords(valueDumps), flags,
         "dumps($module, value, *, json=False)\n--\n\nReturn a projection to Python objects of the strong typed "
         "value.\nIf json is True then:\n- a set is converted to a list.\n- a map is converted to a list of (key, "
         "value)."},
        {"encode", P_Zorun::withKeywords(valueEncode), flags,
         "encode($module, value, *, stream_codec_instancing=None)\n--\n\nReturn a blob that encodes the value with "
         "a StreamBinaryCodec if not\nspecified."},
        {"decode", P_Zorun::withKeywords(valueDecode), flags,
         "decode($module, blob, type, definitions, *, stream_codec_instancing=None, pack_sized=False)\n--\n\n"
         "Return a Value by decoding the blob with a StreamBinaryCodec if not\nspecified.\n\nIf pack_sized is "
         "True, then the vector<T> where T is a Sized type keeps\nan element in the binary encoded representation. "
         "This feature is only\nused for decoding huge immutable resource by deferred the decoding cost\nto the "
         "method ValueVector.at(index)."},
        {"write", P_Zorun::withKeywords(valueWrite), flags,
         "write($module, value, stream_writing)\n--\n\nWrite the value to the stream."},
        {"read", P_Zorun::withKeywords(valueRead), flags,
         "read($module, type, stream_reading, definitions, *, pack_sized=False)\n--\n\nRead the value from the "
         "stream."},
        {"json_encode", P_Zorun::withKeywords(valueJsonEncode), flags,
         "json_encode($module, value, indent=-1)\n--\n\nReturn the JSON encoded string for the value."},
        {"json_decode", P_Zorun::withKeywords(valueJsonDecode), flags,
         "json_decode($module, string, type, definitions)\n--\n\nReturn a value by decoding the json encoded "
         "string."},
        {"bson_encode", P_Zorun::withKeywords(valueBsonEncode), flags,
         "bson_encode($module, value)\n--\n\nReturn the bson encoded blob of the value."},
        {"bson_decode", P_Zorun::withKeywords(valueBsonDecode), flags,
         "bson_decode($module, blob, type_structure, definitions)\n--\n\nReturn a value by decoding the bson "
         "encoded blob of a structure."},
        {"succ", P_Zorun::withKeywords(valueSucc), flags, "succ($module, value)\n--\n\nReturn the successor of a value."},
        {"create", P_Zorun::withKeywords(valueCreate), flags,
         "create($module, type [, initial_value])\n--\n\nReturn an initialized value from the type."},
        {"copy", P_Zorun::withKeywords(valueCopy), flags,
         "copy($module, value)\n--\n\nReturn a copy of a value (deepcopy)."},
        {"collect_blob_ids", P_Zorun::withKeywords(valueCollectBlobIds), flags,
         "collect_blob_ids($module, object)\n--\n\nReturn the set of blob_id of all referenced blob_id by the "
         "object,\nwhere object must be a Value, a Path, a CommitState,\na CommitMutableState or a ValueProgram."},
        {"hexdigest", P_Zorun::withKeywords(valueHexdigest), flags,
         "hexdigest($module, value, *, hashing=None)\n--\n\nHash the value with the hashing interface if specified "
         "else use SHA1."},
        {nullptr, nullptr, 0, nullptr}};
    // Stores only the address of the table, so entries are not copied here.
    slots.push_back({Py_tp_methods, methods});
}

}  // namespace P_ZorunValue

// The traits are passed as a type, and all their members are static, so no ValueTraits object is
// ever made.
int P_Zorun_Value_register(PyObject* module) { return P_Zorun::Class<P_ZorunValue::ValueTraits>::registerIn(module); }
