/*
 * Turns values into JSON text or BSON bytes, and types into JSON documents. The value entry points
 * leave the work to JsonValueWriter or BsonValueWriter and turn exceptions of the JSON library
 * into GeneralErrors. encodeType builds its document by recursion through element, key and member
 * types until it reaches types written by name and runtime id. JsonValueWriter calls encodeType in
 * its turn, for the type that goes beside the content of an any or variant value.
 */
#include "core/json/Zorun_JsonValueEncoder.h"

#include "core/foundation/Zorun_GeneralErrors.h"
#include "core/foundation/Zorun_PanicErrors.h"
#include "core/json/Zorun_BsonValueWriter.h"
#include "core/json/Zorun_JsonKeys.h"
#include "core/json/Zorun_JsonValueWriter.h"
#include "core/types/Zorun_Keywords.h"
#include "core/types/Zorun_TypeAny.h"
#include "core/types/Zorun_TypeAnyConcept.h"
#include "core/types/Zorun_TypeConcept.h"
#include "core/types/Zorun_TypeContainer.h"
#include "core/types/Zorun_TypeHelper.h"
#include "core/types/Zorun_TypeMap.h"
#include "core/types/Zorun_TypeMat.h"
#include "core/types/Zorun_TypeStructure.h"
#include "core/types/Zorun_TypeStructureField.h"
#include "core/types/Zorun_TypeTuple.h"
#include "core/types/Zorun_TypeVariant.h"
#include "core/types/Zorun_TypeVec.h"
#include "core/values/Zorun_ValueStructure.h"

namespace Zorun {

namespace {

const std::string JsonValueEncoderComponent = "Zorun.JsonValueEncoder";
const std::string JsonEncodeContext = "jsonEncode";
const std::string BsonEncodeContext = "bsonEncode";
const std::string EncodeTypeContext = "encodeType";

// The writing's result; a failure of the JSON library raises GeneralErrors code 1.
template <typename Writing>
auto jsonFailing(Writing&& writing) {
    // Only the library's exceptions are converted, so the PanicErrors raised for an unhandled type
    // code reaches the caller unchanged.
    try {
        return writing();
    } catch (const nlohmann::json::exception& error) {
        throw GeneralErrors::functionFailed(JsonValueEncoderComponent, JsonEncodeContext, "dump", error.what());
    }
}

// The document of a type known by reference: class name, name text, runtime id.
nlohmann::json namedTypeDocument(const std::string& className, const std::string& name, const UUId& runtimeId) {
    nlohmann::json document = nlohmann::json::object();
    document[JsonKeys::ClassName] = className;
    document[JsonKeys::Name] = name;
    document[JsonKeys::RuntimeId] = runtimeId.toString();
    return document;
}

// Calls encodeType for the element, so an optional of a vector of strings gives three nested
// documents. The result is an open object to which callers may add members, as the vec, mat and
// map cases do.
nlohmann::json elementTypeDocument(const std::string& className, const std::shared_ptr<Type>& elementType) {
    nlohmann::json document = nlohmann::json::object();
    document[JsonKeys::ClassName] = className;
    document[JsonKeys::ElementType] = JsonValueEncoder::encodeType(elementType);
    return document;
}

nlohmann::json typesDocument(const std::string& className, const std::vector<std::shared_ptr<Type>>& types) {
    nlohmann::json document = nlohmann::json::object();
    document[JsonKeys::ClassName] = className;
    // Starting from an explicit array makes an empty list of types come out as [], where a default
    // json value would be null. The members keep the order of the list.
    nlohmann::json members = nlohmann::json::array();
    for (const std::shared_ptr<Type>& type : types) {
        members.push_back(JsonValueEncoder::encodeType(type));
    }
    document[JsonKeys::Types] = std::move(members);
    return document;
}

}  // namespace

// The value is dereferenced without a check, so it must not be null; the same holds for the two
// functions below.
std::string JsonValueEncoder::jsonEncode(const std::shared_ptr<Value>& value, int indent) {
    return jsonFailing([&] { return JsonValueWriter::write(*value, indent); });
}

JsonValueWriter::Written JsonValueEncoder::jsonEncode(const std::shared_ptr<Value>& value, int indent,
                                                      JsonTextBlock& block) {
    // When the writing fails part way, the block may already hold some text, and no Written comes
    // back to tell its size.
    return jsonFailing([&] { return JsonValueWriter::write(*value, indent, block); });
}

Blob JsonValueEncoder::bsonEncode(const std::shared_ptr<ValueStructure>& value) {
    // Has its own catch, as jsonFailing would report the context and function name of the text
    // path. The bytes are local, so a failure drops whatever was written before it.
    try {
        Blob bytes;
        BsonValueWriter(bytes).writeStructure(*value);
        return bytes;
    } catch (const nlohmann::json::exception& error) {
        throw GeneralErrors::functionFailed(JsonValueEncoderComponent, BsonEncodeContext, "to_bson", error.what());
    }
}

nlohmann::json JsonValueEncoder::encodeType(const std::shared_ptr<Type>& type) {
    const TypeCode code = type->typeCode();
    // Primitives are settled before the switch, which therefore has no cases for them.
    if (TypeHelper::isPrimitive(code)) {
        // A primitive type object is its code's one shared instance.
        return namedTypeDocument(JsonKeys::ClassPrimitive, *Keywords::ofTypeCode(static_cast<std::uint8_t>(code)),
                                 type->runtimeId());
    }
    switch (code) {
        case TypeCode::Vec: {
            const std::shared_ptr<TypeVec> vec = TypeVec::cast(type);
            nlohmann::json document = elementTypeDocument(JsonKeys::Vec, vec->elementType());
            // Added beside the element type: a vec of 3 floats has the float's document under
            // ElementType and 3 under Size.
            document[JsonKeys::Size] = vec->size();
            return document;
        }
        case TypeCode::Mat: {
            const std::shared_ptr<TypeMat> mat = TypeMat::cast(type);
            nlohmann::json document = elementTypeDocument(JsonKeys::Mat, mat->elementType());
            document[JsonKeys::Columns] = mat->columns();
            document[JsonKeys::Rows] = mat->rows();
            return document;
        }
        case TypeCode::Tuple: return typesDocument(JsonKeys::Tuple, TypeTuple::cast(type)->types());
        case TypeCode::Optional: return elementTypeDocument(JsonKeys::Optional, TypeOptional::cast(type)->elementType());
        case TypeCode::Vector: return elementTypeDocument(JsonKeys::Vector, TypeVector::cast(type)->elementType());
        case TypeCode::Set: return elementTypeDocument(JsonKeys::Set, TypeSet::cast(type)->elementType());
        case TypeCode::Map: {
            const std::shared_ptr<TypeMap> map = TypeMap::cast(type);
            nlohmann::json document = elementTypeDocument(JsonKeys::Map, map->elementType());
            // The helper has stored the type of the mapped elements; the key type is a second
            // recursion into the same object.
            document[JsonKeys::KeyType] = encodeType(map->keyType());
            return document;
        }
        case TypeCode::XArray: return elementTypeDocument(JsonKeys::XArray, TypeXArray::cast(type)->elementType());
        case TypeCode::Any:
            return namedTypeDocument(JsonKeys::ClassAny, Keywords::Any, TypeAny::instance()->runtimeId());
        case TypeCode::Variant: return typesDocument(JsonKeys::Variant, TypeVariant::cast(type)->types());
        case TypeCode::Enumeration:
            return namedTypeDocument(JsonKeys::ClassEnumeration, type->representation(), type->runtimeId());
        case TypeCode::Structure:
            // Gives only a reference, not the fields, so a structure that contains itself through
            // its fields cannot make the recursion endless. Whoever reads the document has to find
            // the structure by its runtime id.
            return namedTypeDocument(JsonKeys::ClassStructure, type->representation(), type->runtimeId());
        case TypeCode::Key: return elementTypeDocument(JsonKeys::Key, TypeKey::cast(type)->elementType());
        case TypeCode::Concept:
            return namedTypeDocument(JsonKeys::ClassConcept, type->representation(), type->runtimeId());
        case TypeCode::Club: return namedTypeDocument(JsonKeys::ClassClub, type->representation(), type->runtimeId());
        case TypeCode::AnyConcept:
            return namedTypeDocument(JsonKeys::ClassAnyConcept, Keywords::AnyConcept,
                                     TypeAnyConcept::instance()->runtimeId());
        default: throw PanicErrors::unhandledType(JsonValueEncoderComponent, EncodeTypeContext, type);
    }
}

}  // namespace Zorun
