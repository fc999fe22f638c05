/*
 * Turns JSON text, BSON bytes or an already read JSON document into a value of a declared type.
 * jsonDecode and bsonDecode try JsonValueBuilder first, which builds the value while parsing; when
 * it gives up, the same input is read again into a document and walked by decodeValue, whose
 * exceptions reach the caller. decodeValue switches on the type's code and calls itself for nested
 * values, while decodeType does the same for the type descriptions found inside any and variant
 * values. The walk counts no depth itself: MaximumDepth is handed to the readers, which run before
 * it.
 */
#include "core/json/Zorun_JsonValueDecoder.h"

#include "core/blobs/Zorun_Base64.h"
#include "core/foundation/Zorun_NumberParser.h"
#include "core/foundation/Zorun_PanicErrors.h"
#include "core/foundation/Zorun_TextHelpers.h"
#include "core/json/Zorun_JsonDocument.h"
#include "core/json/Zorun_JsonKeys.h"
#include "core/json/Zorun_JsonValueBuilder.h"
#include "core/json/Zorun_JsonValueDecoderErrors.h"
#include "core/registry/Zorun_Definitions.h"
#include "core/streams/Zorun_StreamBinaryCodec.h"
#include "core/types/Zorun_TypeAny.h"
#include "core/types/Zorun_TypeAnyConcept.h"
#include "core/types/Zorun_TypeClub.h"
#include "core/types/Zorun_TypeConcept.h"
#include "core/types/Zorun_TypeContainer.h"
#include "core/types/Zorun_TypeEnumeration.h"
#include "core/types/Zorun_TypeMap.h"
#include "core/types/Zorun_TypeMat.h"
#include "core/types/Zorun_TypeStructure.h"
#include "core/types/Zorun_TypeStructureField.h"
#include "core/types/Zorun_TypeTuple.h"
#include "core/types/Zorun_TypeVariant.h"
#include "core/types/Zorun_TypeVec.h"
#include "core/values/Zorun_ValueAny.h"
#include "core/values/Zorun_ValueBlob.h"
#include "core/values/Zorun_ValueBool.h"
#include "core/values/Zorun_ValueDigestId.h"
#include "core/values/Zorun_ValueEnumeration.h"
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
#include "core/values/Zorun_ValueVoid.h"
#include "core/values/Zorun_ValueXArray.h"
#include "core/values/Zorun_XArrayContent.h"

namespace Zorun {

namespace {

// These strings are built during the start of the program, in no fixed order relative to the
// globals of other source files, so the initialiser of such a global must not call the decoder.
const std::string JsonValueDecoderComponent = "Zorun.JsonValueDecoder";
const std::string JsonDecodeContext = "jsonDecode";
const std::string BsonDecodeContext = "bsonDecode";
const std::string DecodeValueContext = "decodeValue";
const std::string DecodeTypeContext = "decodeType";
// The kind names are only words for error messages. The tests themselves use the library's
// is_object, is_array and the like, so changing a word here changes what is reported and not what
// is accepted.
const std::string JsonKindObject = "object";
const std::string JsonKindArray = "array";
const std::string JsonKindString = "string";
const std::string JsonKindUInt64 = "uint64_t";
const std::string JsonKindInt64 = "int64";
const std::string JsonKindDouble = "double";

// The value of the document read, or the decoder's error for a document refused.
std::shared_ptr<Value> decodeReadDocument(const std::optional<JsonDocument::ReadFailure>& failure,
                                          const std::string& context,
                                          const std::shared_ptr<const Definitions>& definitions,
                                          const nlohmann::json& document, const std::shared_ptr<Type>& type) {
    // The failure must be looked at before the document, which holds nothing to rely on after a
    // failed read. Excess nesting has its own error carrying the limit; other failures pass on the
    // reader's reason. The context tells whether the input came in as JSON or as BSON.
    if (failure) {
        if (failure->tooDeep) {
            throw JsonValueDecoderErrors::nestedTooDeep(context, JsonValueDecoder::MaximumDepth);
        }
        throw JsonValueDecoderErrors::malformedDocument(context, failure->reason);
    }
    return JsonValueDecoder::decodeValue(definitions, document, type);
}

// The id is read as a string member and parsed by UUId. The context appears only in errors about
// the member itself: a missing one, or one that is not a string.
UUId jsonRuntimeId(const std::string& context, const nlohmann::json& json) {
    return UUId(JsonValueDecoder::expectStringMember(context, json, JsonKeys::RuntimeId));
}

// Calls back into decodeType for the nested description, so element types can be nested: a vector
// of optionals is an object whose element type member is itself an object with an element type
// member.
std::shared_ptr<Type> decodeElementTypeOf(const std::shared_ptr<const Definitions>& definitions,
                                          const std::string& context, const nlohmann::json& json) {
    return JsonValueDecoder::decodeType(definitions,
                                        JsonValueDecoder::expectObjectMember(context, json, JsonKeys::ElementType));
}

std::vector<std::shared_ptr<Type>> decodeTypesMember(const std::shared_ptr<const Definitions>& definitions,
                                                     const std::string& context, const nlohmann::json& json) {
    // The array test belongs here because decodeTypes iterates whatever it is given, and iterating
    // a JSON object would quietly visit its member values.
    const nlohmann::json& types = JsonValueDecoder::expectMember(context, json, JsonKeys::Types);
    if (!types.is_array()) {
        throw JsonValueDecoderErrors::expectedMemberOfType(context, JsonKeys::Types, JsonKindArray);
    }
    return JsonValueDecoder::decodeTypes(definitions, types);
}

// Serves the types described by nothing but an element type: optional, vector, set, xarray and
// key. Container needs a static make taking the element type; a type with further parts, as vec
// with its size or map with its key type, is read on its own in decodeType.
template <typename Container>
std::shared_ptr<Type> decodeContainerType(const std::shared_ptr<const Definitions>& definitions,
                                          const std::string& context, const nlohmann::json& json) {
    return Container::make(decodeElementTypeOf(definitions, context, json));
}

}  // namespace

std::shared_ptr<Value> JsonValueDecoder::jsonDecode(const std::string& text, const std::shared_ptr<Type>& type,
                                                    const std::shared_ptr<const Definitions>& definitions) {
    // A null pointer means only that the build gave up. JSON null read as an optional or an any is
    // still a value object, so it does not lead to the second reading.
    if (std::shared_ptr<Value> value = JsonValueBuilder::fromText(text, type, definitions, MaximumDepth)) {
        return value;
    }
    // Not a document the type reads as written: read whole, its reading or its walk
    // raises the error.
    return jsonDecodeDocument(text, type, definitions);
}

// Reads the text whole and walks it, without trying the builder. The document is local, so the
// references the walk takes into it end with this call, and the value returned must hold its own
// data.
std::shared_ptr<Value> JsonValueDecoder::jsonDecodeDocument(const std::string& text, const std::shared_ptr<Type>& type,
                                                            const std::shared_ptr<const Definitions>& definitions) {
    nlohmann::json document;
    const std::optional<JsonDocument::ReadFailure> failure = JsonDocument::readText(text, MaximumDepth, document);
    return decodeReadDocument(failure, JsonDecodeContext, definitions, document, type);
}

std::shared_ptr<Value> JsonValueDecoder::bsonDecodeDocument(const Blob& bytes, const std::shared_ptr<Type>& type,
                                                            const std::shared_ptr<const Definitions>& definitions) {
    nlohmann::json document;
    const std::optional<JsonDocument::ReadFailure> failure = JsonDocument::readBson(bytes, MaximumDepth, document);
    return decodeReadDocument(failure, BsonDecodeContext, definitions, document, type);
}

// The type is a structure, and not just any type as in jsonDecode, because the top level of BSON
// is always a document, that is, an object with named members.
std::shared_ptr<Value> JsonValueDecoder::bsonDecode(const Blob& bytes, const std::shared_ptr<TypeStructure>& type,
                                                    const std::shared_ptr<const Definitions>& definitions) {
    // The lengths written in the bytes are checked before the builder starts. When a fault is
    // found the builder is skipped and the bytes go straight to the document reading below.
    if (!JsonDocument::bsonLengthFault(bytes, MaximumDepth)) {
        if (std::shared_ptr<Value> value = JsonValueBuilder::fromBson(bytes, type, definitions, MaximumDepth)) {
            return value;
        }
    }
    return bsonDecodeDocument(bytes, type, definitions);
}

// Returns a reference into json, not a copy, so the caller must keep the document alive and
// unchanged while using it. A member that is present with the value null counts as found; that is
// how an any or a variant can carry a void value. The object test comes first because a lookup by
// name in another kind of JSON would only report the member as missing, hiding the real mismatch.
const nlohmann::json& JsonValueDecoder::expectMember(const std::string& context, const nlohmann::json& json,
                                                     const std::string& key) {
    if (!json.is_object()) {
        throw JsonValueDecoderErrors::expectedJson(context, JsonKindObject);
    }
    const auto found = json.find(key);
    if (found == json.end()) {
        throw JsonValueDecoderErrors::expectedMember(context, key);
    }
    return *found;
}

const nlohmann::json& JsonValueDecoder::expectObjectMember(const std::string& context, const nlohmann::json& json,
                                                           const std::string& key) {
    const nlohmann::json& member = expectMember(context, json, key);
    if (!member.is_object()) {
        throw JsonValueDecoderErrors::expectedMemberOfType(context, key, JsonKindObject);
    }
    return member;
}

// Returns a copy, which may outlive the document, unlike the references returned by expectMember
// and expectObjectMember.
std::string JsonValueDecoder::expectStringMember(const std::string& context, const nlohmann::json& json,
                                                 const std::string& key) {
    const nlohmann::json& member = expectMember(context, json, key);
    if (!member.is_string()) {
        throw JsonValueDecoderErrors::expectedMemberOfType(context, key, JsonKindString);
    }
    return member.get<std::string>();
}

std::string JsonValueDecoder::expectString(const std::string& context, const nlohmann::json& json) {
    if (!json.is_string()) {
        throw JsonValueDecoderErrors::expectedJson(context, JsonKindString);
    }
    return json.get<std::string>();
}

std::uint64_t JsonValueDecoder::expectUInt64(const std::string& context, const nlohmann::json& json) {
    // The library keeps integers in two forms, signed and unsigned, and is_number_integer is true
    // for both, so the unsigned form is tested first to be read at its full range. A signed number
    // is converted modulo 2^64: -1 becomes 18446744073709551615. Floating-point numbers are
    // refused, even 1.0.
    if (json.is_number_unsigned()) {
        return json.get<std::uint64_t>();
    }
    if (json.is_number_integer()) {
        return static_cast<std::uint64_t>(json.get<std::int64_t>());
    }
    throw JsonValueDecoderErrors::expectedJson(context, JsonKindUInt64);
}

std::int64_t JsonValueDecoder::expectInt64(const std::string& context, const nlohmann::json& json) {
    // The library's parser stores a non-negative integer such as 5 in its unsigned form, so this
    // branch is the usual path for positive values and not an exception. Without it, the number
    // would have to be converted by the library from the other form.
    if (json.is_number_unsigned()) {
        return static_cast<std::int64_t>(json.get<std::uint64_t>());
    }
    if (json.is_number_integer()) {
        return json.get<std::int64_t>();
    }
    throw JsonValueDecoderErrors::expectedJson(context, JsonKindInt64);
}

double JsonValueDecoder::expectDouble(const std::string& context, const nlohmann::json& json) {
    // Only the floating-point form is taken: 1.0 and 1e3 pass, while 1 is an integer to the
    // library and is refused. Text meant for a float or double must therefore be written with a
    // fraction or an exponent.
    if (!json.is_number_float()) {
        throw JsonValueDecoderErrors::expectedJson(context, JsonKindDouble);
    }
    return json.get<double>();
}

void JsonValueDecoder::expectArray(const std::string& context, const nlohmann::json& json) {
    if (!json.is_array()) {
        throw JsonValueDecoderErrors::expectedJson(context, JsonKindArray);
    }
}

// Checks kind and length together, so callers may index up to size - 1 afterwards. The error names
// both: for a size of 2 the expected kind reads "array[2]". A size of 0 accepts only the empty
// array.
void JsonValueDecoder::expectArrayOfSize(const std::string& context, const nlohmann::json& json,
                                         std::uint64_t size) {
    if (!json.is_array() || json.size() != size) {
        throw JsonValueDecoderErrors::expectedJson(context, JsonKindArray + "[" + std::to_string(size) + "]");
    }
}

// Reads a type from its description: an object whose class name member picks the branch. Simple
// kinds return a shared instance, composed kinds decode their parts through this same method, and
// kinds known by a runtime id are looked up in the definitions. A new kind of type needs a branch
// here before an any or a variant can carry it.
std::shared_ptr<Type> JsonValueDecoder::decodeType(const std::shared_ptr<const Definitions>& definitions,
                                                   const nlohmann::json& json) {
    const nlohmann::json& classNameMember = expectMember(DecodeTypeContext, json, JsonKeys::ClassName);
    if (!classNameMember.is_string()) {
        throw JsonValueDecoderErrors::expectedMemberOfType(DecodeTypeContext, JsonKeys::ClassName, JsonKindString);
    }
    // A reference to the text inside the document, valid because json outlives this call. get_ref
    // demands the exact stored type, which the string test above guarantees.
    const std::string& className = classNameMember.get_ref<const std::string&>();
    if (className == JsonKeys::ClassAny) {
        return TypeAny::instance();
    }
    if (className == JsonKeys::ClassPrimitive) {
        // The document carries only the id for primitives, concepts, clubs, enumerations and
        // structures. The type returned is the one the definitions hold, so the document cannot
        // bring in a declaration of its own.
        return definitions->checkPrimitive(jsonRuntimeId("TypePrimitive.runtimeId", json));
    }
    if (className == JsonKeys::Vec) {
        const std::string context = "decodeTypeVec";
        const std::uint64_t size = expectUInt64("TypeVec.size", expectMember(context, json, JsonKeys::Size));
        return TypeVec::make(decodeElementTypeOf(definitions, context, json), size);
    }
    if (className == JsonKeys::Mat) {
        const std::string context = "decodeTypeMat";
        // Both members are looked up before either number is read, so a missing rows member is
        // reported ahead of a columns member of the wrong kind.
        const nlohmann::json& columnsMember = expectMember(context, json, JsonKeys::Columns);
        const nlohmann::json& rowsMember = expectMember(context, json, JsonKeys::Rows);
        const std::uint64_t columns = expectUInt64("TypeMat.columns", columnsMember);
        const std::uint64_t rows = expectUInt64("TypeMat.rows", rowsMember);
        return TypeMat::make(decodeElementTypeOf(definitions, context, json), columns, rows);
    }
    if (className == JsonKeys::Tuple) {
        return TypeTuple::make(decodeTypesMember(definitions, "decodeTypeTuple", json));
    }
    if (className == JsonKeys::Optional) {
        return decodeContainerType<TypeOptional>(definitions, "decodeTypeOptional", json);
    }
    if (className == JsonKeys::Vector) {
        return decodeContainerType<TypeVector>(definitions, "decodeTypeVector", json);
    }
    if (className == JsonKeys::Set) {
        return decodeContainerType<TypeSet>(definitions, "decodeTypeSet", json);
    }
    if (className == JsonKeys::Map) {
        // The key type is decoded in a statement of its own, before the element type. As two
        // arguments of one call they would be evaluated in an order C++ leaves open, and with both
        // wrong the error raised could differ between compilers.
        std::shared_ptr<Type> keyType =
            decodeType(definitions, expectObjectMember("decodeTypeMap.keyType", json, JsonKeys::KeyType));
        return TypeMap::make(std::move(keyType), decodeElementTypeOf(definitions, "decodeTypeMap.elementType", json));
    }
    if (className == JsonKeys::Variant) {
        return TypeVariant::make(decodeTypesMember(definitions, "decodeTypeVariant", json));
    }
    if (className == JsonKeys::XArray) {
        return decodeContainerType<TypeXArray>(definitions, "decodeTypeXArray", json);
    }
    if (className == JsonKeys::ClassConcept) {
        return definitions->checkConcept(jsonRuntimeId("decodeTypeConcept", json));
    }
    if (className == JsonKeys::ClassClub) {
        return definitions->checkClub(jsonRuntimeId("decodeTypeClub", json));
    }
    if (className == JsonKeys::ClassAnyConcept) {
        return TypeAnyConcept::instance();
    }
    if (className == JsonKeys::Key) {
        return decodeContainerType<TypeKey>(definitions, "decodeTypeKey", json);
    }
    if (className == JsonKeys::ClassEnumeration) {
        return definitions->checkEnumeration(jsonRuntimeId("decodeTypeEnumeration", json));
    }
    if (className == JsonKeys::ClassStructure) {
        return definitions->checkStructure(jsonRuntimeId("decodeTypeStructure", json));
    }
    throw JsonValueDecoderErrors::expectedJson(DecodeTypeContext, className);
}

// Expects json to be an array already checked by the caller. The order of the types is kept, which
// matters for tuples, whose values are matched to types by position. An empty array gives an empty
// list.
std::vector<std::shared_ptr<Type>> JsonValueDecoder::decodeTypes(
    const std::shared_ptr<const Definitions>& definitions, const nlohmann::json& json) {
    std::vector<std::shared_ptr<Type>> types;
    types.reserve(json.size());
    for (const nlohmann::json& element : json) {
        types.push_back(decodeType(definitions, element));
    }
    return types;
}

std::shared_ptr<ValueUUId> JsonValueDecoder::decodeUUId(const nlohmann::json& json) {
    if (!json.is_string()) {
        throw JsonValueDecoderErrors::expectedJson("decodeUUId", JsonKindString);
    }
    return ValueUUId::make(UUId(json.get_ref<const std::string&>()));
}

// The heart of the walk: the declared type decides what the JSON must look like, and a mismatch
// throws with a context naming the kind being read. Containers pass each element back here with
// their element type, so the error for a wrong element carries the element's context: a string
// inside a vector of bool is reported under "decodeBool".
std::shared_ptr<Value> JsonValueDecoder::decodeValue(const std::shared_ptr<const Definitions>& definitions,
                                                     const nlohmann::json& json, const std::shared_ptr<Type>& type) {
    const std::string& component = JsonValueDecoderComponent;
    switch (type->typeCode()) {
        case TypeCode::Void:
            if (!json.is_null()) {
                throw JsonValueDecoderErrors::expectedJson("decodeVoid", "null");
            }
            return ValueVoid::make();
        case TypeCode::Bool:
            if (!json.is_boolean()) {
                throw JsonValueDecoderErrors::expectedJson("decodeBool", "bool");
            }
            return ValueBool::make(json.get<bool>());
        case TypeCode::UInt8: {
            const std::string context = "decodeUInt8";
            // Small integers take two steps: expectUInt64 or expectInt64 checks the JSON kind,
            // then NumberParser brings the 64-bit number down to the declared width. The same
            // context goes to both, so an error from either step names the same place.
            return ValueUInt8::make(NumberParser::narrowUInt8(component, context, expectUInt64(context, json)));
        }
        case TypeCode::UInt16: {
            const std::string context = "decodeUInt16";
            return ValueUInt16::make(NumberParser::narrowUInt16(component, context, expectUInt64(context, json)));
        }
        case TypeCode::UInt32: {
            const std::string context = "decodeUInt32";
            return ValueUInt32::make(NumberParser::narrowUInt32(component, context, expectUInt64(context, json)));
        }
        case TypeCode::UInt64: return ValueUInt64::make(expectUInt64("decodeUInt64", json));
        case TypeCode::Int8: {
            const std::string context = "decodeInt8";
            return ValueInt8::make(NumberParser::narrowInt8(component, context, expectInt64(context, json)));
        }
        case TypeCode::Int16: {
            const std::string context = "decodeInt16";
            return ValueInt16::make(NumberParser::narrowInt16(component, context, expectInt64(context, json)));
        }
        case TypeCode::Int32: {
            const std::string context = "decodeInt32";
            return ValueInt32::make(NumberParser::narrowInt32(component, context, expectInt64(context, json)));
        }
        case TypeCode::Int64: return ValueInt64::make(expectInt64("decodeInt64", json));
        case TypeCode::Float: {
            const std::string context = "decodeFloat";
            return ValueFloat::make(NumberParser::narrowFloat(component, context, expectDouble(context, json)));
        }
        case TypeCode::Double: return ValueDouble::make(expectDouble("decodeDouble", json));
        case TypeCode::BlobId: return ValueBlobId::make(BlobId::parse(expectString("decodeBlobId", json)));
        case TypeCode::CommitId: return ValueCommitId::make(CommitId::parse(expectString("decodeCommitId", json)));
        case TypeCode::UUId: return decodeUUId(json);
        case TypeCode::String: return ValueString::make(expectString("decodeString", json));
        // Bytes are expected as Base64 text. The walk does not depend on whether the document came
        // from JSON or BSON, so the same form is asked of both.
        case TypeCode::Blob: return ValueBlob::make(Base64::decode(expectString("decodeBlob", json)));
        case TypeCode::Vec: {
            std::shared_ptr<TypeVec> typeVec = TypeVec::cast(type);
            // The length is checked before the vec is made, and the loop then runs over the JSON's
            // own size, which by now equals the type's: a vec of 3 takes exactly three elements,
            // with indexes 0 to 2.
            expectArrayOfSize("decodeVec", json, typeVec->size());
            const std::shared_ptr<ValueVec> vec = ValueVec::make(typeVec);
            for (std::uint64_t index = 0; index < json.size(); ++index) {
                vec->set(index, decodeValue(definitions, json[index], typeVec->elementType()));
            }
            return vec;
        }
        case TypeCode::Mat: {
            std::shared_ptr<TypeMat> typeMat = TypeMat::cast(type);
            // A mat is one flat array, not an array of columns: 2 columns by 3 rows take 6
            // elements. Each goes to the flat index it has in the JSON.
            expectArrayOfSize("decodeMat", json, typeMat->elementCount());
            const std::shared_ptr<ValueMat> mat = ValueMat::make(typeMat);
            for (std::uint64_t index = 0; index < json.size(); ++index) {
                mat->set(index, decodeValue(definitions, json[index], typeMat->elementType()));
            }
            return mat;
        }
        case TypeCode::Tuple: return decodeTuple(definitions, json, type);
        case TypeCode::Optional: {
            std::shared_ptr<TypeOptional> typeOptional = TypeOptional::cast(type);
            // Null stops at the outermost optional: for an optional of an optional it gives an
            // empty outer one, never an outer one holding an empty inner one. Likewise an optional
            // any reads null as the empty optional and not as an any without a value.
            if (json.is_null()) {
                return ValueOptional::make(std::move(typeOptional));
            }
            std::shared_ptr<Value> value = decodeValue(definitions, json, typeOptional->elementType());
            return ValueOptional::make(std::move(typeOptional), std::move(value));
        }
        case TypeCode::Vector: {
            std::shared_ptr<TypeVector> typeVector = TypeVector::cast(type);
            expectArray("decodeVector", json);
            // Taken before typeVector is moved into the new value, since the moved-from pointer is
            // null and could not be asked afterwards. The set, map and xarray readers keep the
            // same order.
            const std::shared_ptr<Type> elementType = typeVector->elementType();
            const std::shared_ptr<ValueVector> vector =
                ValueVector::make(std::move(typeVector), false, StreamBinaryCodec::instance());
            vector->reserve(json.size());
            for (const nlohmann::json& element : json) {
                vector->append(decodeValue(definitions, element, elementType));
            }
            return vector;
        }
        case TypeCode::Set: {
            std::shared_ptr<TypeSet> typeSet = TypeSet::cast(type);
            expectArray("decodeSet", json);
            const std::shared_ptr<Type> elementType = typeSet->elementType();
            const std::shared_ptr<ValueSet> set = ValueSet::make(std::move(typeSet));
            for (const nlohmann::json& element : json) {
                // Repeated elements are not looked for here; each one is handed to add in the
                // order of the array.
                set->add(decodeValue(definitions, element, elementType));
            }
            return set;
        }
        case TypeCode::Map: return decodeMap(definitions, json, type);
        case TypeCode::XArray: return decodeXArray(definitions, json, type);
        case TypeCode::Any: {
            if (json.is_null()) {
                return ValueAny::make(nullptr);
            }
            const std::string context = "decodeAny";
            if (!json.is_object()) {
                throw JsonValueDecoderErrors::expectedJson(context, JsonKindObject);
            }
            // An any has no declared inner type, so the document must carry it: the type is
            // decoded first and then drives the reading of the value member. Both members are
            // required; only a bare null stands for an any without a value.
            const std::shared_ptr<Type> valueType =
                decodeType(definitions, expectObjectMember(context, json, JsonKeys::Type));
            return ValueAny::make(decodeValue(definitions, expectMember(context, json, JsonKeys::Value), valueType));
        }
        case TypeCode::Variant: {
            const std::string context = "decodeVariant";
            std::shared_ptr<TypeVariant> typeVariant = TypeVariant::cast(type);
            if (!json.is_object()) {
                throw JsonValueDecoderErrors::expectedJson(context, JsonKindObject);
            }
            // The plain expectMember is enough, because decodeType refuses a description that is
            // not an object. Such an error therefore names decodeType as its context, where the
            // any case above names decodeAny.
            const std::shared_ptr<Type> valueType = decodeType(definitions, expectMember(context, json, JsonKeys::Type));
            std::shared_ptr<Value> value =
                decodeValue(definitions, expectMember(context, json, JsonKeys::Value), valueType);
            // Membership is tested after the value has been read, so a document with both a
            // malformed value and a foreign type reports the value's error.
            if (!typeVariant->contains(valueType)) {
                throw JsonValueDecoderErrors::typeNotAMember(context, valueType->description(),
                                                             typeVariant->description());
            }
            return ValueVariant::make(std::move(typeVariant), std::move(value));
        }
        case TypeCode::Enumeration: {
            const std::string context = "decodeEnumeration";
            std::shared_ptr<TypeEnumeration> typeEnumeration = TypeEnumeration::cast(type);
            const std::string text = expectString(context, json);
            // The case is written with a dot between two names: "Color.red" gives the pieces
            // "Color" and "red", and the second is looked up in the type. Text with more or fewer
            // pieces, such as "a.b.c", is refused.
            const std::vector<std::string> pieces = split(text, '.');
            if (pieces.size() != 2) {
                throw JsonValueDecoderErrors::malformedEnumerationCase(context, text);
            }
            std::shared_ptr<TypeEnumerationCase> enumerationCase = typeEnumeration->check(context, pieces[1]);
            return ValueEnumeration::make(std::move(typeEnumeration), std::move(enumerationCase));
        }
        case TypeCode::Structure: return decodeStructure(definitions, json, type);
        case TypeCode::Key: return decodeKeyClub(definitions, json, type);
        // A type code without a case above throws instead of returning a null value. Adding a kind
        // of value means adding its case here.
        default: throw PanicErrors::unhandledType(component, DecodeValueContext, type);
    }
}

std::shared_ptr<Value> JsonValueDecoder::decodeTuple(const std::shared_ptr<const Definitions>& definitions,
                                                     const nlohmann::json& json, const std::shared_ptr<Type>& type) {
    std::shared_ptr<TypeTuple> typeTuple = TypeTuple::cast(type);
    const std::vector<std::shared_ptr<Type>>& types = typeTuple->types();
    // With the length equal to the number of types, the loop can index both lists with one
    // counter: element 0 is read as type 0, element 1 as type 1. The types reference is used only
    // before typeTuple is moved into the value.
    expectArrayOfSize("decodeTuple", json, types.size());
    std::vector<std::shared_ptr<Value>> values;
    values.reserve(types.size());
    for (std::size_t index = 0; index < types.size(); ++index) {
        values.push_back(decodeValue(definitions, json[index], types[index]));
    }
    return ValueTuple::make(std::move(typeTuple), std::move(values));
}

// A map is an array of two-element arrays, each a key and its value, and not a JSON object, since
// object names can only be strings while keys here may have any declared key type. An empty array
// gives an empty map.
std::shared_ptr<Value> JsonValueDecoder::decodeMap(const std::shared_ptr<const Definitions>& definitions,
                                                   const nlohmann::json& json, const std::shared_ptr<Type>& type) {
    std::shared_ptr<TypeMap> typeMap = TypeMap::cast(type);
    if (!json.is_array()) {
        throw JsonValueDecoderErrors::expectedJson("decodeMap", JsonKindArray);
    }
    const std::shared_ptr<Type> keyType = typeMap->keyType();
    const std::shared_ptr<Type> elementType = typeMap->elementType();
    const std::shared_ptr<ValueMap> map = ValueMap::make(std::move(typeMap));
    for (std::size_t index = 0; index < json.size(); ++index) {
        const nlohmann::json& entry = json[index];
        // The test is made here first so that the context text is built only for a bad entry, not
        // for each good one. A fourth entry of the wrong shape is reported under "decodeMap(3)",
        // counting from 0.
        if (!entry.is_array() || entry.size() != 2) {
            expectArrayOfSize("decodeMap(" + std::to_string(index) + ")", entry, 2);
        }
        // Reading the key in its own statement fixes the order: an error in the key is raised
        // before one in the value. Repeated keys are not tested here and go to set one after the
        // other.
        const std::shared_ptr<Value> key = decodeValue(definitions, entry[0], keyType);
        map->set(key, decodeValue(definitions, entry[1], elementType));
    }
    return map;
}

std::shared_ptr<Value> JsonValueDecoder::decodeXArray(const std::shared_ptr<const Definitions>& definitions,
                                                      const nlohmann::json& json, const std::shared_ptr<Type>& type) {
    std::shared_ptr<TypeXArray> typeXArray = TypeXArray::cast(type);
    // The three parts are fixed by place: the list of positions, the disabled positions, then the
    // elements by position.
    expectArrayOfSize("decodeXArray", json, 3);
    const std::shared_ptr<Type> elementType = typeXArray->elementType();
    const std::shared_ptr<ValueXArray> xarray = ValueXArray::make(std::move(typeXArray));
    XArrayContent content;
    const nlohmann::json& positions = json[0];
    expectArray("decodeXArray.positions", positions);
    // Decoding keeps the order of the list and drops no repeated position. Room for the end marker
    // is not counted, so adding it may grow the vector once more.
    content.positions.reserve(positions.size());
    for (const nlohmann::json& position : positions) {
        content.positions.push_back(decodeUUId(position)->id());
    }
    // An xarray's list always ends with the end marker, the nil UUID; a list read
    // without it gets it, so that the xarray stays usable (appends insert before it).
    if (content.positions.empty() || content.positions.back().isValid()) {
        content.positions.push_back(UUId::nil());
    }
    const nlohmann::json& disabled = json[1];
    expectArray("decodeXArray.deletePositions", disabled);
    for (const nlohmann::json& position : disabled) {
        content.disabled.insert(decodeUUId(position)->id());
    }
    // The values by position must come as an object: its member names are the
    // positions' UUID texts.
    const nlohmann::json& elements = json[2];
    if (!elements.is_object()) {
        throw JsonValueDecoderErrors::expectedJson("decodeXArray.elements", JsonKindObject);
    }
    for (const auto& [name, element] : elements.items()) {
        // The name is wrapped as a JSON string so that decodeUUId can parse it like the positions
        // above. Parentheses matter here: with braces the library may build an array holding the
        // string, which decodeUUId would refuse.
        const UUId position = decodeUUId(nlohmann::json(name))->id();
        // If two names read as the same position, the first in the object's order is kept. The
        // later one is skipped without being decoded, so a malformed value under it raises no
        // error.
        if (content.elements.find(position) == content.elements.end()) {
            content.elements.emplace(position, decodeValue(definitions, element, elementType));
        }
    }
    // The content is gathered completely and handed over in one step, so an exception during the
    // reading leaves no half-filled xarray behind for the caller.
    xarray->assign(std::move(content));
    return xarray;
}

std::shared_ptr<Value> JsonValueDecoder::decodeStructure(const std::shared_ptr<const Definitions>& definitions,
                                                         const nlohmann::json& json,
                                                         const std::shared_ptr<Type>& type) {
    std::shared_ptr<TypeStructure> typeStructure = TypeStructure::cast(type);
    if (!json.is_object()) {
        throw JsonValueDecoderErrors::expectedJson("decodeStructure", JsonKindObject);
    }
    const std::shared_ptr<ValueStructure> structure = ValueStructure::make(typeStructure);
    // The loop goes over the declared fields, not over the members of the JSON. A member that is
    // no field is ignored, and a field absent from the JSON stays as ValueStructure::make left it.
    // A field present as null is still decoded, so it throws unless its type reads null.
    for (const std::shared_ptr<TypeStructureField>& field : typeStructure->fields()) {
        const auto found = json.find(field->name());
        if (found != json.end()) {
            structure->set(field->name(), decodeValue(definitions, *found, field->type()));
        }
    }
    return structure;
}

// Keys of every element kind: concept, club and any_concept differ only in the
// context of their errors; the concept found is not checked against the element.
std::shared_ptr<Value> JsonValueDecoder::decodeKeyClub(const std::shared_ptr<const Definitions>& definitions,
                                                       const nlohmann::json& json, const std::shared_ptr<Type>& type) {
    std::shared_ptr<TypeKey> typeKey = TypeKey::cast(type);
    const std::string context = typeKey->isConcept() ? "decodeKeyConcept"
                                : typeKey->isClub()  ? "decodeKeyClub"
                                                     : "decodeKeyAnyConcept";
    // A key is a pair: the instance id first, the concept id second. Both are plain UUID strings,
    // so swapping them would not be caught by the string test, only by the lookup of the concept.
    expectArrayOfSize(context, json, 2);
    const UUId instanceId = decodeUUId(json[0])->id();
    const UUId conceptId = decodeUUId(json[1])->id();
    // The concept is looked up in the definitions before the key is made, since the value holds
    // the concept's type and not just its id.
    std::shared_ptr<TypeConcept> typeConcept = definitions->checkConcept(conceptId);
    return ValueKey::make(std::move(typeKey), std::move(typeConcept), instanceId);
}

}  // namespace Zorun
