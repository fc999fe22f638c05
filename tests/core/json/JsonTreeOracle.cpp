/*
 * Turns a value into a complete nlohmann JSON tree by recursion over its type code, then dumps
 * that tree as text or writes it as BSON. Both encoders go through treeDocument, which calls
 * itself for nested elements and leaves xarrays and values that carry their own type to helpers
 * that call back into it. Library exceptions from the writing step are turned into GeneralErrors
 * under the encoder's component name. The two decoders add no logic here and hand their arguments
 * to the document-based functions of JsonValueDecoder. No state is kept between calls.
 */
#include "json/JsonTreeOracle.h"

#include "core/blobs/Zorun_Base64.h"
#include "core/foundation/Zorun_GeneralErrors.h"
#include "core/foundation/Zorun_PanicErrors.h"
#include "core/json/Zorun_JsonDocument.h"
#include "core/json/Zorun_JsonKeys.h"
#include "core/json/Zorun_JsonValueDecoder.h"
#include "core/json/Zorun_JsonValueEncoder.h"
#include "core/types/Zorun_TypeConcept.h"
#include "core/types/Zorun_TypeMat.h"
#include "core/types/Zorun_TypeStructure.h"
#include "core/types/Zorun_TypeStructureField.h"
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
#include "core/values/Zorun_ValueStructure.h"
#include "core/values/Zorun_ValueTuple.h"
#include "core/values/Zorun_ValueUUId.h"
#include "core/values/Zorun_ValueVariant.h"
#include "core/values/Zorun_ValueVec.h"
#include "core/values/Zorun_ValueVector.h"
#include "core/values/Zorun_ValueXArray.h"
#include "core/values/Zorun_XArrayContent.h"

namespace Zorun::Testing {

namespace {

// Errors raised here name the encoder's component, not this code, because they are compared with
// the encoder's own errors.
const std::string JsonValueEncoderComponent = "Zorun.JsonValueEncoder";

// The "type" and "value" object of any and variant values.
nlohmann::json typedValueDocument(const std::shared_ptr<Value>& value) {
    // An any holding int32 5 gives a type object for int32 beside the value 5. The type written is
    // that of the held value, since a reader cannot learn it from the any or variant.
    nlohmann::json document = nlohmann::json::object();
    document[JsonKeys::Type] = JsonValueEncoder::encodeType(value->type());
    document[JsonKeys::Value] = treeDocument(value);
    return document;
}

// Returns the number in its native width; the callers widen it with braces, which the compiler
// refuses if the conversion could lose a value.
template <typename NumberValue>
auto numberOf(const std::shared_ptr<Value>& value) {
    return NumberValue::cast(value)->value();
}

// The document is an array of three parts told apart by their place alone: all positions, the
// disabled positions, and an object from position text to element.
nlohmann::json xarrayDocument(const ValueXArray& xarray) {
    const XArrayContent content = xarray.content();
    nlohmann::json positions = nlohmann::json::array();
    for (const UUId& position : content.positions) {
        positions.push_back(position.toString());
    }
    nlohmann::json disabled = nlohmann::json::array();
    for (const UUId& position : content.disabled) {
        disabled.push_back(position.toString());
    }
    // The library's default object sorts its members by name, so the order of the xarray has to
    // come from the positions array.
    nlohmann::json elements = nlohmann::json::object();
    for (const auto& [position, element] : content.elements) {
        elements[position.toString()] = treeDocument(element);
    }
    nlohmann::json document = nlohmann::json::array();
    document.push_back(std::move(positions));
    document.push_back(std::move(disabled));
    document.push_back(std::move(elements));
    return document;
}

}  // namespace

std::string treeJsonEncode(const std::shared_ptr<Value>& value, int indent) {
    // The tree is built outside the try, so an error raised while walking the value passes
    // unchanged and just the dump is reported as a failed function.
    const nlohmann::json document = treeDocument(value);
    try {
        return JsonDocument::dump(document, indent);
    } catch (const nlohmann::json::exception& error) {
        throw GeneralErrors::functionFailed(JsonValueEncoderComponent, "jsonEncode", "dump", error.what());
    }
}

// Takes a structure rather than any value because the top level of BSON must be a document, which
// here means a JSON object.
Blob treeBsonEncode(const std::shared_ptr<ValueStructure>& value) {
    const nlohmann::json document = treeDocument(value);
    try {
        return JsonDocument::toBson(document);
    } catch (const nlohmann::json::exception& error) {
        throw GeneralErrors::functionFailed(JsonValueEncoderComponent, "bsonEncode", "to_bson", error.what());
    }
}

std::shared_ptr<Value> treeJsonDecode(const std::string& text, const std::shared_ptr<Type>& type,
                                      const std::shared_ptr<const Definitions>& definitions) {
    // Uses jsonDecodeDocument, not jsonDecode, so the two paths can be run on the same text and
    // compared.
    return JsonValueDecoder::jsonDecodeDocument(text, type, definitions);
}

std::shared_ptr<Value> treeBsonDecode(const Blob& bytes, const std::shared_ptr<Type>& type,
                                      const std::shared_ptr<const Definitions>& definitions) {
    return JsonValueDecoder::bsonDecodeDocument(bytes, type, definitions);
}

// The value must not be null, as its type code is read at once. Recursion goes as deep as the
// value is nested.
nlohmann::json treeDocument(const std::shared_ptr<Value>& value) {
    switch (value->typeCode()) {
        case TypeCode::Void: return nullptr;
        case TypeCode::Bool: return ValueBool::cast(value)->value();
        // Unsigned kinds become the library's unsigned number and signed kinds its signed number,
        // both 64 bits wide, so the width of the original type does not show in the document.
        case TypeCode::UInt8: return std::uint64_t{numberOf<ValueUInt8>(value)};
        case TypeCode::UInt16: return std::uint64_t{numberOf<ValueUInt16>(value)};
        case TypeCode::UInt32: return std::uint64_t{numberOf<ValueUInt32>(value)};
        case TypeCode::UInt64: return std::uint64_t{numberOf<ValueUInt64>(value)};
        case TypeCode::Int8: return std::int64_t{numberOf<ValueInt8>(value)};
        case TypeCode::Int16: return std::int64_t{numberOf<ValueInt16>(value)};
        case TypeCode::Int32: return std::int64_t{numberOf<ValueInt32>(value)};
        case TypeCode::Int64: return std::int64_t{numberOf<ValueInt64>(value)};
        // A float is widened before it is dumped, so 0.1f is written with the digits of the
        // nearest double, 0.10000000149011612, and not as 0.1.
        case TypeCode::Float: return double{numberOf<ValueFloat>(value)};
        case TypeCode::Double: return double{numberOf<ValueDouble>(value)};
        case TypeCode::BlobId: return ValueBlobId::cast(value)->id().representation();
        case TypeCode::CommitId: return ValueCommitId::cast(value)->id().representation();
        case TypeCode::UUId: return ValueUUId::cast(value)->id().toString();
        case TypeCode::String: return ValueString::cast(value)->text();
        // JSON has no byte type, so the bytes a, b, c become the text YWJj. BSON gets the same
        // text, because it is written from the same tree.
        case TypeCode::Blob: return Base64::encode(ValueBlob::cast(value)->blob());
        case TypeCode::Vec: {
            const std::shared_ptr<ValueVec> vec = ValueVec::cast(value);
            nlohmann::json document = nlohmann::json::array();
            for (std::uint64_t index = 0; index < vec->size(); ++index) {
                document.push_back(treeDocument(vec->at(index)));
            }
            return document;
        }
        case TypeCode::Mat: {
            const std::shared_ptr<ValueMat> mat = ValueMat::cast(value);
            const std::uint64_t columns = mat->typeMat()->columns();
            const std::uint64_t rows = mat->typeMat()->rows();
            nlohmann::json document = nlohmann::json::array();
            // The flat array holds one column after another: with 2 columns and 3 rows, column 1
            // row 0 lands at index 3.
            for (std::uint64_t column = 0; column < columns; ++column) {
                for (std::uint64_t row = 0; row < rows; ++row) {
                    document.push_back(treeDocument(mat->at(column, row)));
                }
            }
            return document;
        }
        case TypeCode::Tuple: {
            nlohmann::json document = nlohmann::json::array();
            for (const std::shared_ptr<Value>& element : ValueTuple::cast(value)->elements()) {
                document.push_back(treeDocument(element));
            }
            return document;
        }
        case TypeCode::Optional: {
            const std::shared_ptr<ValueOptional> optional = ValueOptional::cast(value);
            // A nil optional and an optional holding a nil optional both give null, so the nesting
            // of nils cannot be read back.
            return optional->isNil() ? nlohmann::json(nullptr) : treeDocument(optional->unwrap());
        }
        case TypeCode::Vector: {
            const std::shared_ptr<ValueVector> vector = ValueVector::cast(value);
            nlohmann::json document = nlohmann::json::array();
            const std::uint64_t size = vector->size();
            for (std::uint64_t index = 0; index < size; ++index) {
                document.push_back(treeDocument(vector->at(index)));
            }
            return document;
        }
        case TypeCode::Set: {
            nlohmann::json document = nlohmann::json::array();
            for (const std::shared_ptr<Value>& element : ValueSet::cast(value)->elements()) {
                document.push_back(treeDocument(element));
            }
            return document;
        }
        case TypeCode::Map: {
            nlohmann::json document = nlohmann::json::array();
            // A map becomes an array of pairs, since JSON object names must be strings while keys
            // here can be other values: 1 to "a" gives [[1,"a"]].
            for (const auto& [key, element] : ValueMap::cast(value)->entries()) {
                nlohmann::json entry = nlohmann::json::array();
                entry.push_back(treeDocument(key));
                entry.push_back(treeDocument(element));
                document.push_back(std::move(entry));
            }
            return document;
        }
        case TypeCode::XArray: return xarrayDocument(*ValueXArray::cast(value));
        case TypeCode::Any: {
            const std::shared_ptr<ValueAny> any = ValueAny::cast(value);
            // A nil any is a bare null without a type, which keeps it apart from an any holding
            // void: that one is an object whose value is null.
            return any->isNil() ? nlohmann::json(nullptr) : typedValueDocument(any->unwrap());
        }
        case TypeCode::Variant: return typedValueDocument(ValueVariant::cast(value)->unwrap());
        case TypeCode::Enumeration: return value->representation();
        case TypeCode::Structure: {
            const std::shared_ptr<ValueStructure> structure = ValueStructure::cast(value);
            nlohmann::json document = nlohmann::json::object();
            // Each field of the type is written, whether or not it was set. The object sorts the
            // names, so the declared order of the fields is lost in the text.
            for (const std::shared_ptr<TypeStructureField>& field : structure->typeStructure()->fields()) {
                document[field->name()] = treeDocument(structure->at(field->name()));
            }
            return document;
        }
        case TypeCode::Key: {
            const std::shared_ptr<ValueKey> key = ValueKey::cast(value);
            nlohmann::json document = nlohmann::json::array();
            // The instance id comes first and the concept's id second; both are plain strings, so
            // swapping them would go unnoticed by their form.
            document.push_back(key->instanceId().toString());
            document.push_back(key->typeConcept()->runtimeId().toString());
            return document;
        }
        // A type code without a case above raises a panic that names the encoder's method, instead
        // of giving a partial document.
        default: throw PanicErrors::unhandledType(JsonValueEncoderComponent, "encodeValue", value->type());
    }
}


}  // namespace Zorun::Testing
