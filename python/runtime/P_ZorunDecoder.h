#pragma once

#include "python/runtime/P_Zorun_Python.h"
#include "python/types/P_Zorun_TypeClasses.h"
#include "python/values/P_Zorun_ValueClasses.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Zorun {
class StreamCodecInstancing;
}  // namespace Zorun

// The typed decoder: a Python object turned into a core value of exactly the expected
// type. It accepts the module's wrapped value of the expected kind (shared, not copied;
// of the expected type for the kinds with type parameters) and the native Python
// forms of each kind. Every function runs with the interpreter lock held, borrows the
// object and throws on failure: the decode errors of "P_ZorunDecoderErrors", core
// errors (type mismatch, id parse errors, ...), or PythonErrorRaised when the
// interpreter raised (an item that could not be read, the recursion limit) and its
// error is pending. Each level appends its steps to the decode path and removes them
// again, on success and on failure.
namespace P_ZorunDecoder {

// The decode path: the steps from the outermost to the innermost.
using Path = std::vector<std::string>;

// The steps joined with ".".
std::string joinPath(const Path& path);

// Returns when the actual type is the expected one (one object, or the same code and
// runtime id); else TypeErrors code 110 "expected <expected>, got <actual> [<context>]."
// with the component.
void checkSameType(const std::string& component, const std::string& context,
                   const std::shared_ptr<Zorun::Type>& expected, const std::shared_ptr<Zorun::Type>& actual);

// Number converters: an int or an instance of an int subclass (bool included) in the
// range of the width. Not an int: expectedType with "long"; outside the 64-bit
// conversion (for the unsigned ones any negative number too): conversionFailed
// "UnsignedLongLong" or "LongLong"; outside the width: valueNotInRange with the
// width's name. The path is not changed.
std::uint8_t asUInt8(const Path& path, PyObject* object);
std::uint16_t asUInt16(const Path& path, PyObject* object);
std::uint32_t asUInt32(const Path& path, PyObject* object);
std::uint64_t asUInt64(const Path& path, PyObject* object);
std::int8_t asInt8(const Path& path, PyObject* object);
std::int16_t asInt16(const Path& path, PyObject* object);
std::int32_t asInt32(const Path& path, PyObject* object);
std::int64_t asInt64(const Path& path, PyObject* object);
// An object whose type is exactly float or exactly int: expectedType with "float"
// otherwise; conversionFailed "double" for an int too large for a double. asFloat
// also refuses a finite number beyond the single-precision range (valueNotInRange
// "float") and rounds the others.
double asDouble(const Path& path, PyObject* object);
float asFloat(const Path& path, PyObject* object);

// Scalar value decoders: the wrapped value of the kind, or its native form. Their
// steps: none for void, bool and uint8, else the kind's name ("uint16" ...
// "commit_id", "uuid", "string", "blob").
std::shared_ptr<Zorun::ValueVoid> decodeVoid(Path& path, PyObject* object);
std::shared_ptr<Zorun::ValueBool> decodeBool(Path& path, PyObject* object);
std::shared_ptr<Zorun::ValueUInt8> decodeUInt8(Path& path, PyObject* object);
std::shared_ptr<Zorun::ValueUInt16> decodeUInt16(Path& path, PyObject* object);
std::shared_ptr<Zorun::ValueUInt32> decodeUInt32(Path& path, PyObject* object);
std::shared_ptr<Zorun::ValueUInt64> decodeUInt64(Path& path, PyObject* object);
std::shared_ptr<Zorun::ValueInt8> decodeInt8(Path& path, PyObject* object);
std::shared_ptr<Zorun::ValueInt16> decodeInt16(Path& path, PyObject* object);
std::shared_ptr<Zorun::ValueInt32> decodeInt32(Path& path, PyObject* object);
std::shared_ptr<Zorun::ValueInt64> decodeInt64(Path& path, PyObject* object);
std::shared_ptr<Zorun::ValueFloat> decodeFloat(Path& path, PyObject* object);
std::shared_ptr<Zorun::ValueDouble> decodeDouble(Path& path, PyObject* object);
// A str (or subclass instance) parsed as an id: expectedType "str or blob_id",
// "str or commit_id" or "str"; the core's parse errors for a malformed text.
std::shared_ptr<Zorun::ValueBlobId> decodeBlobId(Path& path, PyObject* object);
std::shared_ptr<Zorun::ValueCommitId> decodeCommitId(Path& path, PyObject* object);
std::shared_ptr<Zorun::ValueUUId> decodeUUId(Path& path, PyObject* object);
// A str (or subclass instance) as its UTF-8 text; expectedType "str" otherwise.
std::shared_ptr<Zorun::ValueString> decodeString(Path& path, PyObject* object);
// A str of exactly the str class as base64 text, any other object lending a buffer as
// its bytes; expectedType "buffer|str(base64)" otherwise.
std::shared_ptr<Zorun::ValueBlob> decodeBlob(Path& path, PyObject* object);
// The bytes of a base64 text (the base64 decoder's errors for a malformed one); no step.
std::shared_ptr<Zorun::ValueBlob> decodeBlobFromBase64(Path& path, PyObject* object);
// A copy of the bytes of the object's C-contiguous buffer, whatever its item format;
// step "blob"; requireBuffer when no such buffer is lent.
std::shared_ptr<Zorun::ValueBlob> decodeBlobFromBuffer(Path& path, PyObject* object);

// The texts of a str: its whole UTF-8 form. A str without one (lone surrogates) or
// holding a NUL character fails with conversionFailed "UTF8", since the core's texts of
// identifiers, names and strings stop at the first NUL on their way back to Python.
std::string utf8Text(const Path& path, PyObject* object);

// The value that the decoder of a scalar kind (bool, the numbers) gives for an object of
// exactly the class bool, int or float that converts without an error; null for any
// other object or kind, and when the conversion fails (no Python error is left set),
// so that the decoder then decides and raises. It builds no decode path.
std::shared_ptr<Zorun::Value> decodeNativeScalar(PyObject* object, Zorun::TypeCode code);

// The value of exactly the type: dispatches on its code to the decoder of the kind.
// PanicErrors code 0 "Panic: unhandled type <type> [<path>]." (component
// "P_Zorun.P_ZorunDecoder") for concept, club and any_concept. Each level counts
// against the interpreter's recursion limit (RecursionError, pending).
std::shared_ptr<Zorun::Value> decode(Path& path, PyObject* object, const std::shared_ptr<Zorun::Type>& type);

// Kind decoders, callable with a root of their own (the value class constructors).
// A wrapped any is returned as it is; any other object is deduced (deduceValue) and
// put into a new any.
std::shared_ptr<Zorun::ValueAny> decodeAny(Path& path, PyObject* object);
// Only a wrapped key of the type; expectedType "Key" otherwise.
std::shared_ptr<Zorun::ValueKey> decodeKey(Path& path, PyObject* object, const std::shared_ptr<Zorun::TypeKey>& type);
// A wrapped value of the type, a str naming a case ("Red", "<representation>.Red") or
// an int giving its index; step "enum('<representation>')".
std::shared_ptr<Zorun::ValueEnumeration> decodeEnumeration(Path& path, PyObject* object,
                                                           const std::shared_ptr<Zorun::TypeEnumeration>& type);
// A sequence of exactly the vec's size; steps "vec", "at(<i>)".
std::shared_ptr<Zorun::ValueVec> decodeVec(Path& path, PyObject* object, const std::shared_ptr<Zorun::TypeVec>& type);
// A sequence of the columns, each of the rows' items; steps "mat", "at(<column>,<row>)".
std::shared_ptr<Zorun::ValueMat> decodeMat(Path& path, PyObject* object, const std::shared_ptr<Zorun::TypeMat>& type);
// A sequence of one item per member; steps "tuple", "at(<i>)".
std::shared_ptr<Zorun::ValueTuple> decodeTuple(Path& path, PyObject* object,
                                               const std::shared_ptr<Zorun::TypeTuple>& type);
// None for the empty optional, else the element; step "optional" but for None.
std::shared_ptr<Zorun::ValueOptional> decodeOptional(Path& path, PyObject* object,
                                                     const std::shared_ptr<Zorun::TypeOptional>& type);
// A sequence; the vector is made with the pack-sized flag and the codec; steps
// "vector", "at(<i>)".
std::shared_ptr<Zorun::ValueVector> decodeVector(Path& path, PyObject* object,
                                                 const std::shared_ptr<Zorun::TypeVector>& type, bool packSized,
                                                 const std::shared_ptr<Zorun::StreamCodecInstancing>& codec);
// Any iterable; equal elements collapse; steps "set", "at(<i>)".
std::shared_ptr<Zorun::ValueSet> decodeSet(Path& path, PyObject* object, const std::shared_ptr<Zorun::TypeSet>& type);
// A dict (or subclass instance); steps "map", "at(<i>)", "key" / "value".
std::shared_ptr<Zorun::ValueMap> decodeMap(Path& path, PyObject* object, const std::shared_ptr<Zorun::TypeMap>& type);
// A sequence, each element appended at a new position; steps "xarray", "at(<i>)".
std::shared_ptr<Zorun::ValueXArray> decodeXArray(Path& path, PyObject* object,
                                                 const std::shared_ptr<Zorun::TypeXArray>& type);
// The first alternative, in ascending type-code order, that takes the object;
// expectedType with the variant's representation when none does; step "variant".
std::shared_ptr<Zorun::ValueVariant> decodeVariant(Path& path, PyObject* object,
                                                   const std::shared_ptr<Zorun::TypeVariant>& type);
// A mapping from field names to values; fields it does not name keep their defaults;
// steps "struct('<representation>')", "at(<i>)" while a name is read, the field name.
std::shared_ptr<Zorun::ValueStructure> decodeStructure(Path& path, PyObject* object,
                                                       const std::shared_ptr<Zorun::TypeStructure>& type);

}  // namespace P_ZorunDecoder

namespace P_Zorun {

// A value whose type follows from the Python object: a wrapped value as it is, None
// void, bool, int int64, float (and instances of float subclasses) double, str string,
// a buffer blob, tuple a tuple of the items' own types, list vector, set set and dict
// map of their elements' common type (one variant over the distinct types, in the order
// of their texts, when they differ). Steps: "List" and "at(<i>)" per element for a
// list, "Tuple" and "at(<i>)" for a tuple, "at(<i>)" with "key" / "value" per dict
// item, none for a set. unhandledPythonType for any other object; each container level
// counts against the interpreter's recursion limit (RecursionError, pending).
std::shared_ptr<Zorun::Value> deduceValue(P_ZorunDecoder::Path& path, PyObject* object);

}  // namespace P_Zorun
