/*
 * Writes a structure value into bytes_ as a BSON document, without building a JSON tree for the
 * values; only types pass through one. writeStructure opens the outer document and hands each
 * member to element, which picks the BSON form by type code and recurses for containers, wrappers
 * and nested structures. A nested container writes header, open, its items and close, and the
 * inner close must come before the outer one, because each measures up to the current end of
 * bytes_. Name is a std::string_view in documents and a std::uint64_t index in arrays, and selects
 * the header overload.
 */
#include "core/json/Zorun_BsonValueWriter.h"

#include "core/blobs/Zorun_Base64.h"
#include "core/foundation/Zorun_PanicErrors.h"
#include "core/json/Zorun_JsonKeys.h"
#include "core/json/Zorun_JsonValueEncoder.h"
#include "core/types/Zorun_TypeConcept.h"
#include "core/types/Zorun_TypeMat.h"
#include "core/values/Zorun_ValueAny.h"
#include "core/values/Zorun_ValueBlob.h"
#include "core/values/Zorun_ValueBool.h"
#include "core/values/Zorun_ValueDigestId.h"
#include "core/values/Zorun_ValueKey.h"
#include "core/values/Zorun_ValueMap.h"
#include "core/values/Zorun_ValueMat.h"
#include "core/values/Zorun_ValueNumbers.h"
#include "core/values/Zorun_ValueOptional.h"
#include "core/values/Zorun_ValueSet.h"
#include "core/values/Zorun_ValueString.h"
#include "core/values/Zorun_ValueTuple.h"
#include "core/values/Zorun_ValueUUId.h"
#include "core/values/Zorun_ValueVariant.h"
#include "core/values/Zorun_ValueVec.h"
#include "core/values/Zorun_ValueVector.h"
#include "core/values/Zorun_ValueVectorInPlace.h"
#include "core/values/Zorun_ValueXArray.h"
#include "core/values/Zorun_XArrayContent.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <limits>
#include <utility>

namespace Zorun {

namespace {

// Errors thrown here carry the encoder's component and context, not names of this class.
const std::string BsonWriterComponent = "Zorun.JsonValueEncoder";
const std::string BsonWriterContext = "encodeValue";

// BsonDocumentReader::element takes exactly these kinds and gives up at others, so a kind added
// here needs a case there too.
constexpr std::uint8_t BsonDouble = 0x01;
constexpr std::uint8_t BsonString = 0x02;
constexpr std::uint8_t BsonDocument = 0x03;
constexpr std::uint8_t BsonArray = 0x04;
constexpr std::uint8_t BsonBool = 0x08;
constexpr std::uint8_t BsonNull = 0x0A;
constexpr std::uint8_t BsonInt32 = 0x10;
constexpr std::uint8_t BsonInt64 = 0x12;

// The cast is unchecked; the caller must have matched the type code to Class first.
template <typename Class>
const Class& bsonWriterAs(const Value& value) {
    return static_cast<const Class&>(value);
}

// Calls each(index, element) for the elements of a sequence value in order.
template <typename Each>
void bsonWriterEachElement(const Value& value, Each&& each) {
    std::uint64_t index = 0;
    switch (value.typeCode()) {
        case TypeCode::Vec: {
            const auto& vec = bsonWriterAs<ValueVec>(value);
            for (; index < vec.size(); ++index) {
                each(index, *vec.at(index));
            }
            return;
        }
        case TypeCode::Mat: {
            const auto& mat = bsonWriterAs<ValueMat>(value);
            // Elements go column by column: with 2 columns of 3 rows, column 1, row 0 gets index
            // 3.
            for (std::uint64_t column = 0; column < mat.typeMat()->columns(); ++column) {
                for (std::uint64_t row = 0; row < mat.typeMat()->rows(); ++row) {
                    each(index++, *mat.at(column, row));
                }
            }
            return;
        }
        case TypeCode::Tuple:
            for (const std::shared_ptr<Value>& element : bsonWriterAs<ValueTuple>(value).elements()) {
                each(index++, *element);
            }
            return;
        case TypeCode::Vector: {
            const auto& vector = bsonWriterAs<ValueVector>(value);
            // A true result means the vector's elements have all been handed over, so the loop
            // below must not run as well.
            if (visitVectorElementsInPlace(vector, [&](const Value& element) { each(index++, element); })) {
                return;
            }
            const std::uint64_t size = vector.size();
            // index is shared with the visit above, so this loop goes on from wherever that left
            // it.
            for (; index < size; ++index) {
                each(index, *vector.at(index));
            }
            return;
        }
        case TypeCode::Set:
            for (const std::shared_ptr<Value>& element : bsonWriterAs<ValueSet>(value).elements()) {
                each(index++, *element);
            }
            return;
        default: return;
    }
}

}  // namespace

void BsonValueWriter::append32(std::uint32_t number) {
    for (int shift = 0; shift < 32; shift += 8) {
        // The cast keeps the low 8 bits, so the lowest byte goes first, the order in which
        // BsonDocumentReader::number32 puts them together again.
        bytes_.push_back(static_cast<std::uint8_t>(number >> shift));
    }
}

void BsonValueWriter::append64(std::uint64_t number) {
    for (int shift = 0; shift < 64; shift += 8) {
        bytes_.push_back(static_cast<std::uint8_t>(number >> shift));
    }
}

std::size_t BsonValueWriter::open() {
    // The start is kept as an offset, not a pointer, because bytes_ may move as it grows. Four
    // zero bytes hold the place of the length until close knows it.
    const std::size_t start = bytes_.size();
    append32(0);
    return start;
}

void BsonValueWriter::close(std::size_t start) {
    bytes_.push_back(0);
    // The length counts its own four bytes and the closing NUL, so the NUL has to be added first.
    // An empty document has length 5 and is written as 05 00 00 00 00.
    const auto length = static_cast<std::uint32_t>(bytes_.size() - start);
    for (std::size_t index = 0; index < 4; ++index) {
        bytes_[start + index] = static_cast<std::uint8_t>(length >> (8 * index));
    }
}

void BsonValueWriter::header(std::uint8_t kind, std::string_view name) {
    bytes_.push_back(kind);
    bytes_.insert(bytes_.end(), name.begin(), name.end());
    bytes_.push_back(0);
}

void BsonValueWriter::header(std::uint8_t kind, std::uint64_t index) {
    // The largest 64-bit index has 20 digits, so the conversion always fits. BSON names array
    // elements by their decimal index, so index 10 becomes the name "10".
    std::array<char, 24> digits{};
    const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), index);
    header(kind, std::string_view(digits.data(), static_cast<std::size_t>(result.ptr - digits.data())));
}

// Uses the smallest BSON integer that holds the number, whatever the width of the source type:
// 2147483647 takes four bytes, 2147483648 takes eight.
template <typename Name>
void BsonValueWriter::integer(const Name& name, std::int64_t number) {
    if (number >= std::numeric_limits<std::int32_t>::min() && number <= std::numeric_limits<std::int32_t>::max()) {
        header(BsonInt32, name);
        // The cast keeps the two's complement bits, so -1 is written as FF FF FF FF and reads back
        // as -1.
        append32(static_cast<std::uint32_t>(number));
    } else {
        header(BsonInt64, name);
        append64(static_cast<std::uint64_t>(number));
    }
}

template <typename Name>
void BsonValueWriter::unsignedInteger(const Name& name, std::uint64_t number) {
    // BSON's int64 is signed, so the upper half of the unsigned range has no integer form here.
    // Numbers up to the int64 maximum convert unchanged below.
    if (number > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
        // The library's own error for the number.
        static_cast<void>(nlohmann::json::to_bson(nlohmann::json{{"", number}}));
    }
    integer(name, static_cast<std::int64_t>(number));
}

template <typename Name>
void BsonValueWriter::floating(const Name& name, double number) {
    header(BsonDouble, name);
    // The bits are copied, not the number converted, so the exact double survives, including
    // infinities and the sign of zero.
    append64(std::bit_cast<std::uint64_t>(number));
}

template <typename Name>
void BsonValueWriter::string(const Name& name, std::string_view text) {
    header(BsonString, name);
    // The stored length includes the NUL: "abc" is written as length 4, three text bytes and a
    // zero.
    append32(static_cast<std::uint32_t>(text.size() + 1));
    bytes_.insert(bytes_.end(), text.begin(), text.end());
    bytes_.push_back(0);
}

// Copies a finished JSON tree, here the encoded type of a typed value, with the same building
// blocks as the values. It calls itself for the members of objects and the items of arrays.
template <typename Name>
void BsonValueWriter::documentElement(const Name& name, const nlohmann::json& document) {
    switch (document.type()) {
        case nlohmann::json::value_t::object: {
            header(BsonDocument, name);
            const std::size_t start = open();
            for (const auto& [member, element] : document.items()) {
                documentElement(std::string_view(member), element);
            }
            close(start);
            return;
        }
        case nlohmann::json::value_t::array: {
            header(BsonArray, name);
            const std::size_t start = open();
            std::uint64_t index = 0;
            for (const nlohmann::json& element : document) {
                documentElement(index++, element);
            }
            close(start);
            return;
        }
        case nlohmann::json::value_t::string: string(name, document.get_ref<const std::string&>()); return;
        case nlohmann::json::value_t::boolean:
            header(BsonBool, name);
            bytes_.push_back(document.get<bool>() ? 1 : 0);
            return;
        case nlohmann::json::value_t::number_integer: integer(name, document.get<std::int64_t>()); return;
        case nlohmann::json::value_t::number_unsigned: unsignedInteger(name, document.get<std::uint64_t>()); return;
        case nlohmann::json::value_t::number_float: floating(name, document.get<double>()); return;
        // Null has no payload, so the header is the whole element.
        default: header(BsonNull, name); return;
    }
}

// Anys and variants use this form: a nested document that holds the type beside the value, since
// the container alone does not tell which type is inside. The type is encoded as JSON and copied,
// while the value goes straight through element.
template <typename Name>
void BsonValueWriter::typed(const Name& name, const Value& value) {
    header(BsonDocument, name);
    const std::size_t start = open();
    documentElement(std::string_view(JsonKeys::Type), JsonValueEncoder::encodeType(value.type()));
    element(std::string_view(JsonKeys::Value), value);
    close(start);
}

// Writes an array of three items: the positions as strings, the disabled positions as strings, and
// a document that maps positions to elements. With positions a and b and none disabled the shape
// is [[a, b], [], {a: ..., b: ...}].
template <typename Name>
void BsonValueWriter::xarray(const Name& name, const Value& value) {
    const XArrayContent content = bsonWriterAs<ValueXArray>(value).content();
    header(BsonArray, name);
    const std::size_t start = open();
    header(BsonArray, std::uint64_t{0});
    std::size_t inner = open();
    std::uint64_t index = 0;
    for (const UUId& position : content.positions) {
        string(index++, position.toString());
    }
    close(inner);
    header(BsonArray, std::uint64_t{1});
    inner = open();
    // Each inner array numbers its items from 0 again.
    index = 0;
    for (const UUId& position : content.disabled) {
        string(index++, position.toString());
    }
    close(inner);
    // The pairs hold plain pointers that keep nothing alive; content stays in scope until the
    // elements are written. xarrayMembers decides the order of the members.
    const std::vector<std::pair<std::string, const Value*>> elements = JsonFieldOrder::xarrayMembers(content);
    header(BsonDocument, std::uint64_t{2});
    inner = open();
    for (const auto& [position, element] : elements) {
        // The loop variable hides the method of the same name, hence the explicit this.
        this->element(std::string_view(position), *element);
    }
    close(inner);
    close(start);
}

template <typename Name>
void BsonValueWriter::structure(const Name& name, const Value& value) {
    header(BsonDocument, name);
    const std::size_t start = open();
    // The callback can come back to this method for a nested structure, so forEachMember is
    // entered again on the same fieldOrder_ before the outer call has finished.
    fieldOrder_.forEachMember(bsonWriterAs<ValueStructure>(value), [this](std::uint32_t /*field*/, const std::string& member,
                                                                          const Value& field) {
        element(std::string_view(member), field);
    });
    close(start);
}

void BsonValueWriter::writeStructure(const ValueStructure& value) {
    // The outermost document has no kind byte and no name, so this is structure without the
    // header.
    const std::size_t start = open();
    fieldOrder_.forEachMember(value, [this](std::uint32_t /*field*/, const std::string& member, const Value& field) {
        element(std::string_view(member), field);
    });
    close(start);
}

// Writes one complete element, header included, under the given name. The calls back into element
// for nested values have no depth check of their own.
template <typename Name>
void BsonValueWriter::element(const Name& name, const Value& value) {
    switch (value.typeCode()) {
        case TypeCode::Void: header(BsonNull, name); return;
        case TypeCode::Bool:
            header(BsonBool, name);
            bytes_.push_back(bsonWriterAs<ValueBool>(value).value() ? 1 : 0);
            return;
        // The narrower integers all fit std::int64_t, so integer can choose the width. A UInt32 of
        // 4000000000 exceeds int32 and is written as int64.
        case TypeCode::UInt8: integer(name, bsonWriterAs<ValueUInt8>(value).value()); return;
        case TypeCode::UInt16: integer(name, bsonWriterAs<ValueUInt16>(value).value()); return;
        case TypeCode::UInt32: integer(name, bsonWriterAs<ValueUInt32>(value).value()); return;
        case TypeCode::UInt64: unsignedInteger(name, bsonWriterAs<ValueUInt64>(value).value()); return;
        case TypeCode::Int8: integer(name, bsonWriterAs<ValueInt8>(value).value()); return;
        case TypeCode::Int16: integer(name, bsonWriterAs<ValueInt16>(value).value()); return;
        case TypeCode::Int32: integer(name, bsonWriterAs<ValueInt32>(value).value()); return;
        case TypeCode::Int64: integer(name, bsonWriterAs<ValueInt64>(value).value()); return;
        // Widening a float to double is exact, so no precision is lost.
        case TypeCode::Float: floating(name, double{bsonWriterAs<ValueFloat>(value).value()}); return;
        case TypeCode::Double: floating(name, bsonWriterAs<ValueDouble>(value).value()); return;
        case TypeCode::BlobId: string(name, bsonWriterAs<ValueBlobId>(value).id().representation()); return;
        case TypeCode::CommitId: string(name, bsonWriterAs<ValueCommitId>(value).id().representation()); return;
        case TypeCode::UUId: string(name, bsonWriterAs<ValueUUId>(value).id().toString()); return;
        case TypeCode::String: string(name, bsonWriterAs<ValueString>(value).text()); return;
        // Blobs go out as Base64 text and not as BSON binary, a kind that BsonDocumentReader does
        // not take.
        case TypeCode::Blob: string(name, Base64::encode(bsonWriterAs<ValueBlob>(value).blob())); return;
        case TypeCode::Vec:
        case TypeCode::Mat:
        case TypeCode::Tuple:
        case TypeCode::Vector:
        case TypeCode::Set: {
            header(BsonArray, name);
            const std::size_t start = open();
            bsonWriterEachElement(value, [this](std::uint64_t index, const Value& item) { element(index, item); });
            close(start);
            return;
        }
        case TypeCode::Optional: {
            const auto& optional = bsonWriterAs<ValueOptional>(value);
            if (optional.isNil()) {
                header(BsonNull, name);
            } else {
                // The wrapped value takes over the optional's name with no layer around it, so an
                // optional number looks the same as a plain one.
                element(name, *optional.unwrap());
            }
            return;
        }
        case TypeCode::Map: {
            header(BsonArray, name);
            const std::size_t start = open();
            std::uint64_t index = 0;
            // BSON names are text while map keys are values, so each entry becomes a two-item
            // array: {a: 1} is written as [[a, 1]].
            for (const auto& [entryKey, entryValue] : bsonWriterAs<ValueMap>(value).entries()) {
                header(BsonArray, index++);
                const std::size_t pair = open();
                element(std::uint64_t{0}, *entryKey);
                element(std::uint64_t{1}, *entryValue);
                close(pair);
            }
            close(start);
            return;
        }
        case TypeCode::XArray: xarray(name, value); return;
        case TypeCode::Any: {
            const auto& any = bsonWriterAs<ValueAny>(value);
            if (any.isNil()) {
                header(BsonNull, name);
            } else {
                // Unlike an optional, a filled any keeps a layer of its own, which carries the
                // type of the wrapped value.
                typed(name, *any.unwrap());
            }
            return;
        }
        case TypeCode::Variant: typed(name, *bsonWriterAs<ValueVariant>(value).unwrap()); return;
        // An enumeration is stored as the text of its representation, not as a number.
        case TypeCode::Enumeration: string(name, value.representation()); return;
        case TypeCode::Structure: structure(name, value); return;
        case TypeCode::Key: {
            const auto& keyValue = bsonWriterAs<ValueKey>(value);
            header(BsonArray, name);
            const std::size_t start = open();
            // A key becomes two strings: its instance id at index 0 and the runtime id of its
            // concept at index 1.
            string(std::uint64_t{0}, keyValue.instanceId().toString());
            string(std::uint64_t{1}, keyValue.typeConcept()->runtimeId().toString());
            close(start);
            return;
        }
        // By now bytes_ may hold a partly written document whose open lengths are still zero, so
        // its content is not usable after this throw.
        default: throw PanicErrors::unhandledType(BsonWriterComponent, BsonWriterContext, value.type());
    }
}

}  // namespace Zorun
