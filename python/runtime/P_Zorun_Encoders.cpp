/*
 * Turns core values into Python objects. Numbers share one template, text goes through
 * encodeString, containers are filled item by item with an element encoder, and ids, types and
 * attachments are handed to the maker of their Python class. For a value, encodeOrWrapValue
 * chooses between a plain Python object and a wrapper, while valueEncoderFor picks the function
 * beforehand from a type code. Failure has two forms that callers must both expect: null with a
 * Python error pending, or a thrown panic for a type that has no case.
 */
#include "python/runtime/P_Zorun_Encoders.h"

#include "python/attachments/P_Zorun_AttachmentClasses.h"
#include "python/paths/P_Zorun_OpcodeClasses.h"
#include "python/runtime/P_Zorun_PyRef.h"
#include "python/types/P_Zorun_NameClasses.h"
#include "python/types/P_Zorun_TypeClasses.h"
#include "python/values/P_Zorun_ValueClasses.h"

#include "core/foundation/Zorun_Formatting.h"
#include "core/foundation/Zorun_PanicErrors.h"
#include "core/values/Zorun_NumericArray.h"

#include <cstring>
#include <utility>

namespace P_Zorun {

namespace {

const std::string EncoderComponent = "P_ZorunEncoder";

// A set of the items' objects; null when one cannot be made or added.
template <typename Items, typename Encode>
PyObject* encoderSet(const Items& items, Encode&& encode) {
    // PyRef owns the set until release(), so an early return or an exception from encode frees the
    // partly filled set.
    PyRef set(PySet_New(nullptr));
    if (!set) {
        return nullptr;
    }
    for (const auto& item : items) {
        const PyRef object(encode(item));
        // PySet_Add takes its own reference, so the PyRef still has to drop the one from encode.
        // Adding also hashes the object, so an unhashable item fails here, and objects that
        // compare equal in Python collapse into one.
        if (!object || PySet_Add(set.get(), object.get()) != 0) {
            return nullptr;
        }
    }
    return set.release();
}

template <typename Number>
PyObject* encoderNumber(Number number) {
    // The unsigned branch keeps large values intact: 18446744073709551615 passed as long long
    // would become -1. A bool would also land there and become the int 1, which is why bools go
    // through encodeBool instead.
    if constexpr (std::is_floating_point_v<Number>) {
        return PyFloat_FromDouble(static_cast<double>(number));
    } else if constexpr (std::is_signed_v<Number>) {
        return PyLong_FromLongLong(static_cast<long long>(number));
    } else {
        return PyLong_FromUnsignedLongLong(static_cast<unsigned long long>(number));
    }
}

// A tuple of count numbers of the array from start on.
template <typename Number>
PyObject* encoderNumbersTuple(const Number* numbers, std::uint64_t start, std::uint64_t count) {
    // A count of 0 gives the empty tuple without touching the array. Unfilled slots are null, and
    // freeing a partly filled tuple on failure copes with them.
    PyRef tuple(PyTuple_New(static_cast<Py_ssize_t>(count)));
    if (!tuple) {
        return nullptr;
    }
    for (std::uint64_t index = 0; index < count; ++index) {
        PyObject* item = encoderNumber(numbers[start + index]);
        if (item == nullptr) {
            return nullptr;
        }
        // PyTuple_SET_ITEM steals the reference, so item is a raw pointer and must not be released
        // here. It is allowed because the tuple is new and nobody else has seen it.
        PyTuple_SET_ITEM(tuple.get(), static_cast<Py_ssize_t>(index), item);
    }
    return tuple.release();
}

// The tuple of count numbers of a numeric array from start on; the panic of the
// context for an array of a kind that is not numeric.
PyObject* encoderArrayTuple(Zorun::NumericArray& array, std::uint64_t start, std::uint64_t count,
                            const std::string& context) {
    using Zorun::TypeCode;
    // Each case pairs the element code with the accessor of the same width, so start and count are
    // in elements, not bytes. Neither is checked against the array's length: the caller must keep
    // start + count within it.
    switch (array.elementTypeCode()) {
        case TypeCode::UInt8:
            return encoderNumbersTuple(array.uint8s(context), start, count);
        case TypeCode::UInt16:
            return encoderNumbersTuple(array.uint16s(context), start, count);
        case TypeCode::UInt32:
            return encoderNumbersTuple(array.uint32s(context), start, count);
        case TypeCode::UInt64:
            return encoderNumbersTuple(array.uint64s(context), start, count);
        case TypeCode::Int8:
            return encoderNumbersTuple(array.int8s(context), start, count);
        case TypeCode::Int16:
            return encoderNumbersTuple(array.int16s(context), start, count);
        case TypeCode::Int32:
            return encoderNumbersTuple(array.int32s(context), start, count);
        case TypeCode::Int64:
            return encoderNumbersTuple(array.int64s(context), start, count);
        case TypeCode::Float:
            return encoderNumbersTuple(array.floats(context), start, count);
        case TypeCode::Double:
            return encoderNumbersTuple(array.doubles(context), start, count);
        default:
            throw Zorun::PanicErrors::unhandledType(EncoderComponent, context, array.elementType());
    }
}

}  // namespace

// Python reserves -1 as the error result of a hash slot, so that one value is replaced. On a
// 64-bit build 18446744073709551615 casts to -1 and becomes 1, the same as a hash of 1; such a
// collision is allowed, since equal hashes do not imply equal objects.
Py_hash_t encodeHash(std::uint64_t hash) noexcept {
    const auto signedHash = static_cast<Py_hash_t>(hash);
    return signedHash == -1 ? 1 : signedHash;
}

// Goes through encodeHash so that the int matches what a hash slot using that function returns,
// including the replaced -1 and the negative results of large hashes.
PyObject* encodeHashInt(std::uint64_t hash) { return PyLong_FromSsize_t(encodeHash(hash)); }

PyObject* encodeTypeCode(Zorun::TypeCode code) { return encodeString(Zorun::dataTypeName(code)); }

PyObject* encodeBool(bool value) { return PyBool_FromLong(value ? 1 : 0); }

PyObject* encodeUInt8(std::uint8_t number) { return encoderNumber(number); }

PyObject* encodeUInt16(std::uint16_t number) { return encoderNumber(number); }

PyObject* encodeUInt32(std::uint32_t number) { return encoderNumber(number); }

PyObject* encodeUInt64(std::uint64_t number) { return encoderNumber(number); }

PyObject* encodeInt8(std::int8_t number) { return encoderNumber(number); }

PyObject* encodeInt16(std::int16_t number) { return encoderNumber(number); }

PyObject* encodeInt32(std::int32_t number) { return encoderNumber(number); }

PyObject* encodeInt64(std::int64_t number) { return encoderNumber(number); }

PyObject* encodeFloat(float number) { return encoderNumber(number); }

PyObject* encodeDouble(double number) { return encoderNumber(number); }

PyObject* encodeSize(std::uint64_t size) { return encoderNumber(size); }

// Absence becomes None, which keeps it distinct from a number that is 0.
PyObject* encodeOptionalUInt64(const std::optional<std::uint64_t>& number) {
    if (!number) {
        Py_RETURN_NONE;
    }
    return encodeUInt64(*number);
}

PyObject* encodeString(const std::string& text) {
    // The length stops at the first NUL byte, so the five bytes "ab\0cd" become the str "ab". With
    // "strict", bytes that are not valid UTF-8 give null and a UnicodeDecodeError rather than
    // replacement characters.
    const std::size_t length = std::strlen(text.c_str());
    return PyUnicode_DecodeUTF8(text.data(), static_cast<Py_ssize_t>(length), "strict");
}

// The copy into a std::string supplies the terminator that encodeString's strlen needs, as text
// need not end in one at length. A NUL within the length still cuts the result short.
PyObject* encodeStringView(const char* text, std::size_t length) { return encodeString(std::string(text, length)); }

PyObject* encodeStrings(const std::vector<std::string>& texts) {
    return encodeList(texts, [](const std::string& text) { return encodeString(text); });
}

PyObject* encodeStringSet(const std::set<std::string>& texts) {
    return encoderSet(texts, [](const std::string& text) { return encodeString(text); });
}

PyObject* encodeUUId(const Zorun::UUId& id) { return P_Zorun_ValueUUId_new(Zorun::ValueUUId::make(id)); }

PyObject* encodeBlobId(const Zorun::BlobId& id) { return P_Zorun_ValueBlobId_new(Zorun::ValueBlobId::make(id)); }

PyObject* encodeCommitId(const Zorun::CommitId& id) {
    return P_Zorun_ValueCommitId_new(Zorun::ValueCommitId::make(id));
}

PyObject* encodeBlob(Zorun::Blob&& bytes) {
    // std::exchange leaves the caller with a newly made empty Blob, a definite state, where a
    // plain move would leave whatever the move constructor does.
    return P_Zorun_ValueBlob_new(Zorun::ValueBlob::make(std::exchange(bytes, Zorun::Blob())));
}

PyObject* encodeOptionalUUId(const std::optional<Zorun::UUId>& id) {
    if (!id) {
        Py_RETURN_NONE;
    }
    return encodeUUId(*id);
}

PyObject* encodeOptionalCommitId(const std::optional<Zorun::CommitId>& id) {
    if (!id) {
        Py_RETURN_NONE;
    }
    return encodeCommitId(*id);
}

PyObject* encodeUUIds(const std::vector<Zorun::UUId>& ids) {
    return encodeList(ids, [](const Zorun::UUId& id) { return encodeUUId(id); });
}

PyObject* encodeCommitIds(const std::vector<Zorun::CommitId>& ids) {
    return encodeList(ids, [](const Zorun::CommitId& id) { return encodeCommitId(id); });
}

PyObject* encodeUUIdSet(const std::set<Zorun::UUId>& ids) {
    return encoderSet(ids, [](const Zorun::UUId& id) { return encodeUUId(id); });
}

PyObject* encodeBlobIdSet(const std::set<Zorun::BlobId>& ids) {
    return encoderSet(ids, [](const Zorun::BlobId& id) { return encodeBlobId(id); });
}

PyObject* encodeCommitIdSet(const std::set<Zorun::CommitId>& ids) {
    return encoderSet(ids, [](const Zorun::CommitId& id) { return encodeCommitId(id); });
}

PyObject* encodeTypeConcepts(const std::vector<std::shared_ptr<Zorun::TypeConcept>>& types) {
    // The lambda takes the pointer by value: the vector is const, so this copy is what can be
    // moved on into the maker, and the vector keeps its own share. The encoders below for clubs,
    // enumerations, structures and attachments do the same.
    return encodeList(types, [](std::shared_ptr<Zorun::TypeConcept> type) {
        return P_Zorun_TypeConcept_new(std::move(type));
    });
}

PyObject* encodeTypeClubs(const std::vector<std::shared_ptr<Zorun::TypeClub>>& types) {
    return encodeList(types, [](std::shared_ptr<Zorun::TypeClub> type) { return P_Zorun_TypeClub_new(std::move(type)); });
}

PyObject* encodeTypeEnumerations(const std::vector<std::shared_ptr<Zorun::TypeEnumeration>>& types) {
    return encodeList(types, [](std::shared_ptr<Zorun::TypeEnumeration> type) {
        return P_Zorun_TypeEnumeration_new(std::move(type));
    });
}

PyObject* encodeTypeStructures(const std::vector<std::shared_ptr<Zorun::TypeStructure>>& types) {
    return encodeList(types, [](std::shared_ptr<Zorun::TypeStructure> type) {
        return P_Zorun_TypeStructure_new(std::move(type));
    });
}

PyObject* encodeAttachments(const std::vector<std::shared_ptr<Zorun::Attachment>>& attachments) {
    return encodeList(attachments, [](std::shared_ptr<Zorun::Attachment> attachment) {
        return P_Zorun_Attachment_new(std::move(attachment));
    });
}

PyObject* encodeTypeName(const Zorun::TypeName& typeName) { return P_Zorun_TypeName_new(typeName); }

PyObject* encodeTypeNameSet(const std::set<Zorun::TypeName>& typeNames) {
    return encoderSet(typeNames, [](const Zorun::TypeName& typeName) { return P_Zorun_TypeName_new(typeName); });
}

PyObject* encodeNameSpaceSet(const std::set<Zorun::NameSpace>& nameSpaces) {
    return encoderSet(nameSpaces,
                      [](const Zorun::NameSpace& nameSpace) { return P_Zorun_NameSpace_new(nameSpace); });
}

PyObject* encodeOpcodeKeySet(const std::unordered_set<Zorun::ValueOpcodeKey>& keys) {
    return encoderSet(keys, [](const Zorun::ValueOpcodeKey& key) { return P_Zorun_ValueOpcodeKey_new(key); });
}

PyObject* encodeScalarValue(const Zorun::Value& value) {
    using Zorun::TypeCode;
    // The type code stands in for a run-time check: each static_cast is valid only because the
    // code names the value's actual class. A new case must pair the code with its own class.
    switch (value.typeCode()) {
        case TypeCode::Void:
            Py_RETURN_NONE;
        case TypeCode::Bool:
            return encodeBool(static_cast<const Zorun::ValueBool&>(value).value());
        case TypeCode::UInt8:
            return encoderNumber(static_cast<const Zorun::ValueUInt8&>(value).value());
        case TypeCode::UInt16:
            return encoderNumber(static_cast<const Zorun::ValueUInt16&>(value).value());
        case TypeCode::UInt32:
            return encoderNumber(static_cast<const Zorun::ValueUInt32&>(value).value());
        case TypeCode::UInt64:
            return encoderNumber(static_cast<const Zorun::ValueUInt64&>(value).value());
        case TypeCode::Int8:
            return encoderNumber(static_cast<const Zorun::ValueInt8&>(value).value());
        case TypeCode::Int16:
            return encoderNumber(static_cast<const Zorun::ValueInt16&>(value).value());
        case TypeCode::Int32:
            return encoderNumber(static_cast<const Zorun::ValueInt32&>(value).value());
        case TypeCode::Int64:
            return encoderNumber(static_cast<const Zorun::ValueInt64&>(value).value());
        case TypeCode::Float:
            return encoderNumber(static_cast<const Zorun::ValueFloat&>(value).value());
        case TypeCode::Double:
            return encoderNumber(static_cast<const Zorun::ValueDouble&>(value).value());
        // The three id kinds become str here, whereas encodeBlobId, encodeCommitId and encodeUUId
        // make wrapper objects.
        case TypeCode::BlobId:
            return encodeString(static_cast<const Zorun::ValueBlobId&>(value).id().representation());
        case TypeCode::CommitId:
            return encodeString(static_cast<const Zorun::ValueCommitId&>(value).id().representation());
        case TypeCode::UUId:
            return encodeString(static_cast<const Zorun::ValueUUId&>(value).id().toString());
        case TypeCode::String:
            return encodeString(static_cast<const Zorun::ValueString&>(value).text());
        default:
            throw Zorun::PanicErrors::unhandledType(EncoderComponent, "encodeScalarValue", value.type());
    }
}

PyObject* encodeTupleVec(const Zorun::ValueVec& vec) {
    Zorun::NumericArray& array = *vec.numericArray();
    return encoderArrayTuple(array, 0, vec.size(), "encodeTupleVec");
}

// The result is a tuple of columns, so Python indexes it as [column][row]: a matrix of 3 columns
// and 2 rows gives 3 tuples of 2 numbers.
PyObject* encodeTupleMat(const Zorun::ValueMat& mat) {
    const std::uint64_t columns = mat.typeMat()->columns();
    PyRef tuple(PyTuple_New(static_cast<Py_ssize_t>(columns)));
    if (!tuple) {
        return nullptr;
    }
    for (std::uint64_t column = 0; column < columns; ++column) {
        PyObject* item = encodeTupleMatColumn(mat, column);
        if (item == nullptr) {
            return nullptr;
        }
        PyTuple_SET_ITEM(tuple.get(), static_cast<Py_ssize_t>(column), item);
    }
    return tuple.release();
}

PyObject* encodeTupleMatColumn(const Zorun::ValueMat& mat, std::uint64_t column) {
    const std::uint64_t rows = mat.typeMat()->rows();
    // The numbers are stored column after column. With 2 rows, column 2 starts at 2 * 2 = 4 and
    // covers elements 4 and 5. The column is not checked here, so the caller must keep it below
    // columns().
    return encoderArrayTuple(*mat.numericArray(), column * rows, rows, "encodeTupleMatColumn");
}

PyObject* encodeOrWrapValue(const std::shared_ptr<Zorun::Value>& value) {
    using Zorun::TypeCode;
    // The pointer is dereferenced at once, so value must not be null.
    const TypeCode code = value->typeCode();
    // The <= test depends on the order of TypeCode: a code placed before Double goes to
    // encodeScalarValue, and panics unless it has a case there.
    if (code <= TypeCode::Double || code == TypeCode::String) {
        return encodeScalarValue(*value);
    }
    switch (code) {
// Expands to one case per value class. The pointer cast shares ownership, so the maker receives
// the same core value and not a copy of it.
#define P_ZORUN_ENCODE_WRAPPED(Kind) \
    case TypeCode::Kind:             \
        return P_Zorun_Value##Kind##_new(std::static_pointer_cast<Zorun::Value##Kind>(value));
        P_ZORUN_VALUE_CLASSES(P_ZORUN_ENCODE_WRAPPED)
#undef P_ZORUN_ENCODE_WRAPPED
        default:
            throw Zorun::PanicErrors::unhandledType(EncoderComponent, "encodeOrWrapValue", value->type());
    }
}

namespace {

// The code is fixed at compile time, which makes each instance a plain function whose address can
// be returned. Nothing checks the value again, so passing one of another type code is undefined
// behaviour.
template <Zorun::TypeCode Code>
PyObject* encoderNumberValue(const std::shared_ptr<Zorun::Value>& value) {
    return encoderNumber(static_cast<const Zorun::ValueNumberOf<Code>&>(*value).value());
}

// Kept apart from the number template, which would give the ints 0 and 1 instead of False and
// True.
PyObject* encoderBoolValue(const std::shared_ptr<Zorun::Value>& value) {
    return encodeBool(static_cast<const Zorun::ValueBool&>(*value).value());
}

}  // namespace

// Lets a caller with many values of one type choose the function once. The result is never null: a
// code without its own case, such as String, gets encodeOrWrapValue, which looks at the code of
// each value it is given. With the other functions the values must have exactly the code asked
// for.
ValueEncoder valueEncoderFor(Zorun::TypeCode code) noexcept {
    using Zorun::TypeCode;
    switch (code) {
        case TypeCode::Bool: return &encoderBoolValue;
        case TypeCode::UInt8: return &encoderNumberValue<TypeCode::UInt8>;
        case TypeCode::UInt16: return &encoderNumberValue<TypeCode::UInt16>;
        case TypeCode::UInt32: return &encoderNumberValue<TypeCode::UInt32>;
        case TypeCode::UInt64: return &encoderNumberValue<TypeCode::UInt64>;
        case TypeCode::Int8: return &encoderNumberValue<TypeCode::Int8>;
        case TypeCode::Int16: return &encoderNumberValue<TypeCode::Int16>;
        case TypeCode::Int32: return &encoderNumberValue<TypeCode::Int32>;
        case TypeCode::Int64: return &encoderNumberValue<TypeCode::Int64>;
        case TypeCode::Float: return &encoderNumberValue<TypeCode::Float>;
        case TypeCode::Double: return &encoderNumberValue<TypeCode::Double>;
        default: return &encodeOrWrapValue;
    }
}

// Maps a data type number to a format character by position: 3 gives "Q" and 10 gives "d", while
// 11 and above fall back to "b". The order of the table is therefore part of its meaning. The
// strings are literals, so the pointer stays valid and must not be freed.
const char* bufferFormat(std::uint8_t dataType) noexcept {
    static constexpr const char* formats[] = {"B", "H", "I", "Q", "b", "h", "i", "q", "H", "f", "d"};
    return dataType < std::size(formats) ? formats[dataType] : "b";
}

}  // namespace P_Zorun
