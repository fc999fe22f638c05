#pragma once

#include "python/runtime/P_Zorun_PyRef.h"
#include "python/runtime/P_Zorun_Python.h"

#include "core/foundation/Zorun_Blob.h"
#include "core/foundation/Zorun_BlobId.h"
#include "core/foundation/Zorun_CommitId.h"
#include "core/foundation/Zorun_UUId.h"
#include "core/paths/Zorun_ValueOpcodeKey.h"
#include "core/types/Zorun_NameSpace.h"
#include "core/types/Zorun_TypeCode.h"
#include "core/types/Zorun_TypeName.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

namespace Zorun {
class Attachment;
class TypeClub;
class TypeConcept;
class TypeEnumeration;
class TypeStructure;
class Value;
class ValueMat;
class ValueVec;
}  // namespace Zorun

// The Python results made from core data, one fixed form per kind of result. Each
// returns a new reference, or null with the Python error set (memory exhausted, a text
// that is not valid UTF-8, a class not registered); a list or set encoder that fails
// on an element releases what it built. None throws but the panics named below, whose
// component is "P_ZorunEncoder".
namespace P_Zorun {

// A new list of encode(item) for each item, in order; null when one cannot be made.
template <typename Items, typename Encode>
PyObject* encodeList(const Items& items, Encode&& encode) {
    PyRef list(PyList_New(static_cast<Py_ssize_t>(items.size())));
    if (!list) {
        return nullptr;
    }
    Py_ssize_t index = 0;
    for (const auto& item : items) {
        PyObject* object = encode(item);
        if (object == nullptr) {
            return nullptr;
        }
        PyList_SET_ITEM(list.get(), index++, object);
    }
    return list.release();
}

// The hash of tp_hash: the 64 bits read as a signed number, except the all-ones value
// (Python's error mark -1), which becomes 1.
Py_hash_t encodeHash(std::uint64_t hash) noexcept;
// The same number as an int, for the hash() methods.
PyObject* encodeHashInt(std::uint64_t hash);

// The keyword of the type code ("void" ... "any_concept"), "???" for any other code.
PyObject* encodeTypeCode(Zorun::TypeCode code);

PyObject* encodeBool(bool value);
PyObject* encodeUInt8(std::uint8_t number);
PyObject* encodeUInt16(std::uint16_t number);
PyObject* encodeUInt32(std::uint32_t number);
PyObject* encodeUInt64(std::uint64_t number);
PyObject* encodeInt8(std::int8_t number);
PyObject* encodeInt16(std::int16_t number);
PyObject* encodeInt32(std::int32_t number);
PyObject* encodeInt64(std::int64_t number);
// A float of the single-precision number, widened exactly.
PyObject* encodeFloat(float number);
PyObject* encodeDouble(double number);
// An int of an unsigned 64-bit size, count, offset or index.
PyObject* encodeSize(std::uint64_t size);
// The number, or None when there is none.
PyObject* encodeOptionalUInt64(const std::optional<std::uint64_t>& number);

// A str of the text up to its first NUL byte, decoded as strict UTF-8.
PyObject* encodeString(const std::string& text);
// The same for a text given by its first byte and length.
PyObject* encodeStringView(const char* text, std::size_t length);
// A list of str, each made as by encodeString, in order.
PyObject* encodeStrings(const std::vector<std::string>& texts);
// A set of str made as by encodeString.
PyObject* encodeStringSet(const std::set<std::string>& texts);

// New zlzorun.ValueUUId, zlzorun.ValueBlobId and zlzorun.ValueCommitId objects holding
// new core values of the ids.
PyObject* encodeUUId(const Zorun::UUId& id);
PyObject* encodeBlobId(const Zorun::BlobId& id);
PyObject* encodeCommitId(const Zorun::CommitId& id);
// A new zlzorun.ValueBlob holding the bytes, which are taken over (the caller's
// vector is left empty).
PyObject* encodeBlob(Zorun::Blob&& bytes);
// The id's object, or None when there is none.
PyObject* encodeOptionalUUId(const std::optional<Zorun::UUId>& id);
PyObject* encodeOptionalCommitId(const std::optional<Zorun::CommitId>& id);
// Lists and sets of id objects, in the order of the core container.
PyObject* encodeUUIds(const std::vector<Zorun::UUId>& ids);
PyObject* encodeCommitIds(const std::vector<Zorun::CommitId>& ids);
PyObject* encodeUUIdSet(const std::set<Zorun::UUId>& ids);
PyObject* encodeBlobIdSet(const std::set<Zorun::BlobId>& ids);
PyObject* encodeCommitIdSet(const std::set<Zorun::CommitId>& ids);

// Lists of objects of the definition type classes, each sharing its core type.
PyObject* encodeTypeConcepts(const std::vector<std::shared_ptr<Zorun::TypeConcept>>& types);
PyObject* encodeTypeClubs(const std::vector<std::shared_ptr<Zorun::TypeClub>>& types);
PyObject* encodeTypeEnumerations(const std::vector<std::shared_ptr<Zorun::TypeEnumeration>>& types);
PyObject* encodeTypeStructures(const std::vector<std::shared_ptr<Zorun::TypeStructure>>& types);
// A list of zlzorun.Attachment objects, each sharing its core attachment.
PyObject* encodeAttachments(const std::vector<std::shared_ptr<Zorun::Attachment>>& attachments);
// A new zlzorun.TypeName holding a copy of the name; a set of them.
PyObject* encodeTypeName(const Zorun::TypeName& typeName);
PyObject* encodeTypeNameSet(const std::set<Zorun::TypeName>& typeNames);
// A set of new zlzorun.NameSpace objects, each holding a copy.
PyObject* encodeNameSpaceSet(const std::set<Zorun::NameSpace>& nameSpaces);

// A set of new zlzorun.ValueOpcodeKey objects, each holding a copy.
PyObject* encodeOpcodeKeySet(const std::unordered_set<Zorun::ValueOpcodeKey>& keys);

// The native Python object of a value of a scalar kind (codes 0-15): None, bool, int,
// float, the 40 or 36 lower-case characters of an id, the text of a string as by
// encodeString. PanicErrors code 0 "Panic: unhandled type <type> [encodeScalarValue]."
// for any other kind.
PyObject* encodeScalarValue(const Zorun::Value& value);
// The numbers of a vec as a tuple, in order.
PyObject* encodeTupleVec(const Zorun::ValueVec& vec);
// The numbers of a mat as a tuple of its columns, each a tuple of its rows' numbers.
PyObject* encodeTupleMat(const Zorun::ValueMat& mat);
// The numbers of one column of a mat; the column must be below the column count.
PyObject* encodeTupleMatColumn(const Zorun::ValueMat& mat, std::uint64_t column);
// The result form of a value handed back to Python: the native object for void, bool,
// the numbers and string, a new object of the value's class (sharing the value) for
// every other kind. PanicErrors code 0 "Panic: unhandled type <type>
// [encodeOrWrapValue]." for the codes without values (30 and above).
PyObject* encodeOrWrapValue(const std::shared_ptr<Zorun::Value>& value);
// encodeOrWrapValue as it applies to every value of a type of the code: for bool and
// the numbers a function that reads the value as one of that code without asking its
// code (it may only be given values of that code), else encodeOrWrapValue itself. For
// the walks over the elements of a container of one element type.
using ValueEncoder = PyObject* (*)(const std::shared_ptr<Zorun::Value>& value);
ValueEncoder valueEncoderFor(Zorun::TypeCode code) noexcept;
// The same operation, for the results of calls and decodes.
inline PyObject* encodeValue(const std::shared_ptr<Zorun::Value>& value) { return encodeOrWrapValue(value); }

// The buffer format character of a blob data type (0 uchar ... 10 double): "B", "H",
// "I", "Q", "b", "h", "i", "q", "H" for half (its 16-bit pattern), "f", "d"; "b" for
// any other data type.
const char* bufferFormat(std::uint8_t dataType) noexcept;

}  // namespace P_Zorun
