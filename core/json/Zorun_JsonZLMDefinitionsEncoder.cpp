/*
 * Turns a model of ZLM definitions into one JSON value, and that value into text or BSON. The walk
 * starts at the lists of the model, fills one object for each definition, and descends into type
 * expressions and literals by recursion. Type and literal objects carry a class name that tells
 * which other members to expect. The functions keep no state between calls and only read the
 * model. An exception anywhere in the walk abandons the whole document, so no partial result is
 * returned.
 */
#include "core/json/Zorun_JsonZLMDefinitionsEncoder.h"

#include "core/foundation/Zorun_GeneralErrors.h"
#include "core/json/Zorun_JsonDocument.h"
#include "core/json/Zorun_JsonKeys.h"
#include "zlm/model/Zorun_ZLMDefinitions.h"
#include "zlm/model/Zorun_ZLMErrors.h"
#include "zlm/model/Zorun_ZLMLiteralList.h"
#include "zlm/model/Zorun_ZLMLiteralValue.h"
#include "zlm/model/Zorun_ZLMTypeKey.h"
#include "zlm/model/Zorun_ZLMTypeMap.h"
#include "zlm/model/Zorun_ZLMTypeMat.h"
#include "zlm/model/Zorun_ZLMTypeOptional.h"
#include "zlm/model/Zorun_ZLMTypeSet.h"
#include "zlm/model/Zorun_ZLMTypeTuple.h"
#include "zlm/model/Zorun_ZLMTypeVariant.h"
#include "zlm/model/Zorun_ZLMTypeVec.h"
#include "zlm/model/Zorun_ZLMTypeVector.h"
#include "zlm/model/Zorun_ZLMTypeXArray.h"

#include <array>

namespace Zorun {

namespace {

const std::string ZLMJsonEncoderComponent = "Zorun.JsonZLMDefinitionsEncoder";

// The three members of a type name, put straight into the object that carries it.
void addTypeNameMembers(nlohmann::json& object, const TypeName& typeName) {
    // The members lie flat beside those of the carrying object, so that object must not use these
    // three keys for anything else: a second assignment to a key replaces the first value.
    object[JsonKeys::NameSpaceUUId] = typeName.nameSpace().uuid().toString();
    object[JsonKeys::NameSpaceName] = typeName.nameSpace().name();
    object[JsonKeys::Name] = typeName.name();
}

// Applies encode to the items in list order. The items are dereferenced without a test, so the
// list must hold no null pointers.
template <typename Item, typename Encode>
nlohmann::json encodedArray(const std::vector<std::shared_ptr<Item>>& items, Encode&& encode) {
    // The explicit array matters for an empty list: a default-constructed json is null and would
    // stay null without a push_back, while this gives [].
    nlohmann::json array = nlohmann::json::array();
    for (const std::shared_ptr<Item>& item : items) {
        array.push_back(encode(*item));
    }
    return array;
}

// Gives null when the node is of another class, which lets encodeType test and bind in one
// condition. A class derived from Composite matches too, so the order of the tests would count if
// one node class came to derive from another.
template <typename Composite>
const Composite* asClass(const ZLMType& type) {
    return dynamic_cast<const Composite*>(&type);
}

}  // namespace

std::string JsonZLMDefinitionsEncoder::jsonEncode(const std::shared_ptr<ZLMDefinitions>& definitions, int indent) {
    // Encoding stays outside the try block, so ZLMErrors from the walk reach the caller unchanged
    // and only failures of the JSON library while dumping become GeneralErrors.
    const nlohmann::json document = encode(definitions);
    try {
        return JsonDocument::dump(document, indent);
    } catch (const nlohmann::json::exception& error) {
        throw GeneralErrors::functionFailed(ZLMJsonEncoderComponent, "jsonEncode", "dump", error.what());
    }
}

Blob JsonZLMDefinitionsEncoder::bsonEncode(const std::shared_ptr<ZLMDefinitions>& definitions) {
    const nlohmann::json document = encode(definitions);
    try {
        // BSON has no unsigned 64-bit integer, so a size of 9223372036854775808, one above the
        // signed maximum, is refused here although the text form can carry it. BSON also needs an
        // object at the top, which encode provides.
        return JsonDocument::toBson(document);
    } catch (const nlohmann::json::exception& error) {
        throw GeneralErrors::functionFailed(ZLMJsonEncoderComponent, "bsonEncode", "to_bson", error.what());
    }
}

// The pointer must not be null. The seven lists are written even when empty, so their keys are
// present in every document. The order of the assignments does not show in the output, because
// nlohmann::json keeps object members sorted by key.
nlohmann::json JsonZLMDefinitionsEncoder::encode(const std::shared_ptr<ZLMDefinitions>& definitions) {
    nlohmann::json document = nlohmann::json::object();
    document[JsonKeys::Concepts] = encodedArray(definitions->concepts, encodeConcept);
    document[JsonKeys::Clubs] = encodedArray(definitions->clubs, encodeClub);
    document[JsonKeys::Enumerations] = encodedArray(definitions->enumerations, encodeEnumeration);
    document[JsonKeys::Structures] = encodedArray(definitions->structures, encodeStructure);
    document[JsonKeys::Attachments] = encodedArray(definitions->attachments, encodeAttachment);
    document[JsonKeys::FunctionPools] = encodeFunctionPools(*definitions);
    document[JsonKeys::AttachmentFunctionPools] = encodeAttachmentFunctionPools(*definitions);
    return document;
}

nlohmann::json JsonZLMDefinitionsEncoder::encodeConcept(const ZLMConcept& concept_) {
    nlohmann::json object = nlohmann::json::object();
    addTypeNameMembers(object, concept_.type_name);
    // A concept without a parent gets no Parent member at all, rather than a null one, so the
    // missing key is what marks it.
    if (concept_.parent) {
        object[JsonKeys::Parent] = encodeTypeReference(*concept_.parent);
    }
    object[JsonKeys::Documentation] = concept_.documentation;
    object[JsonKeys::RuntimeId] = concept_.runtime_id.toString();
    return object;
}

nlohmann::json JsonZLMDefinitionsEncoder::encodeClub(const ZLMClub& club) {
    nlohmann::json object = nlohmann::json::object();
    addTypeNameMembers(object, club.type_name);
    // Members are written as full reference objects with class name and domain, not as bare names.
    object[JsonKeys::Members] = encodedArray(club.members, encodeTypeReference);
    object[JsonKeys::Documentation] = club.documentation;
    object[JsonKeys::RuntimeId] = club.runtime_id.toString();
    return object;
}

nlohmann::json JsonZLMDefinitionsEncoder::encodeEnumeration(const ZLMEnumeration& enumeration) {
    nlohmann::json object = nlohmann::json::object();
    addTypeNameMembers(object, enumeration.type_name);
    // No number is written for a case, so its place in the array is the only record of its order;
    // sorting the array would lose it.
    object[JsonKeys::Members] = encodedArray(enumeration.members, [](const ZLMEnumerationCase& enumerationCase) {
        nlohmann::json caseObject = nlohmann::json::object();
        caseObject[JsonKeys::Name] = enumerationCase.name;
        caseObject[JsonKeys::Documentation] = enumerationCase.documentation;
        return caseObject;
    });
    object[JsonKeys::Documentation] = enumeration.documentation;
    object[JsonKeys::RuntimeId] = enumeration.runtime_id.toString();
    return object;
}

nlohmann::json JsonZLMDefinitionsEncoder::encodeStructure(const ZLMStructure& structure) {
    nlohmann::json object = nlohmann::json::object();
    addTypeNameMembers(object, structure.type_name);
    // Each field needs both a type and a default literal: encodeType and encodeLiteral throw on a
    // null pointer, and one such field makes the whole document fail.
    object[JsonKeys::Fields] = encodedArray(structure.fields, [](const ZLMStructureField& field) {
        nlohmann::json fieldObject = nlohmann::json::object();
        fieldObject[JsonKeys::Name] = field.name;
        fieldObject[JsonKeys::Type] = encodeType(field.type);
        fieldObject[JsonKeys::DefaultValue] = encodeLiteral(field.default_value);
        fieldObject[JsonKeys::Documentation] = field.documentation;
        return fieldObject;
    });
    object[JsonKeys::Documentation] = structure.documentation;
    object[JsonKeys::RuntimeId] = structure.runtime_id.toString();
    return object;
}

nlohmann::json JsonZLMDefinitionsEncoder::encodeAttachment(const ZLMAttachment& attachment) {
    nlohmann::json object = nlohmann::json::object();
    addTypeNameMembers(object, attachment.type_name);
    // Key and document go through the general encodeType, so whether the key type suits an
    // attachment is not checked here.
    object[JsonKeys::KeyType] = encodeType(attachment.key_type);
    object[JsonKeys::DocumentType] = encodeType(attachment.document_type);
    object[JsonKeys::RuntimeId] = attachment.runtime_id.toString();
    object[JsonKeys::Documentation] = attachment.documentation;
    return object;
}

nlohmann::json JsonZLMDefinitionsEncoder::encodeFunctionPools(const ZLMDefinitions& definitions) {
    // A pool is identified by its own UUID and a plain name, so it has neither the name space
    // members nor the runtime id of the other definitions. The prototype of each function must be
    // set, as it is dereferenced directly.
    return encodedArray(definitions.functionPools, [](const ZLMFunctionPool& pool) {
        nlohmann::json object = nlohmann::json::object();
        object[JsonKeys::UUId] = pool.uuid.toString();
        object[JsonKeys::Name] = pool.name;
        object[JsonKeys::Functions] = encodedArray(pool.functions, [](const ZLMFunction& function) {
            nlohmann::json functionObject = nlohmann::json::object();
            functionObject[JsonKeys::Prototype] = encodeFunctionPrototype(*function.prototype);
            functionObject[JsonKeys::Documentation] = function.documentation;
            return functionObject;
        });
        object[JsonKeys::Documentation] = pool.documentation;
        return object;
    });
}

nlohmann::json JsonZLMDefinitionsEncoder::encodeAttachmentFunctionPools(const ZLMDefinitions& definitions) {
    return encodedArray(definitions.attachmentFunctionPools, [](const ZLMAttachmentFunctionPool& pool) {
        nlohmann::json object = nlohmann::json::object();
        object[JsonKeys::UUId] = pool.uuid.toString();
        object[JsonKeys::Name] = pool.name;
        // These functions differ from those of plain pools by the mutability flag; the prototype
        // has the same form in both, so a change to encodeFunctionPrototype affects both lists.
        object[JsonKeys::Functions] = encodedArray(pool.functions, [](const ZLMAttachmentFunction& function) {
            nlohmann::json functionObject = nlohmann::json::object();
            functionObject[JsonKeys::IsMutable] = function.isMutable;
            functionObject[JsonKeys::Prototype] = encodeFunctionPrototype(*function.prototype);
            functionObject[JsonKeys::Documentation] = function.documentation;
            return functionObject;
        });
        object[JsonKeys::Documentation] = pool.documentation;
        return object;
    });
}

nlohmann::json JsonZLMDefinitionsEncoder::encodeFunctionPrototype(const ZLMFunctionPrototype& prototype) {
    nlohmann::json object = nlohmann::json::object();
    object[JsonKeys::Name] = prototype.name;
    // Parameters form an array of name and type objects, because an object keyed by name would
    // sort them and merge equal names: parameters b, a stay in that order.
    nlohmann::json parameters = nlohmann::json::array();
    for (const auto& [name, type] : prototype.parameters) {
        nlohmann::json parameter = nlohmann::json::object();
        parameter[JsonKeys::Name] = name;
        parameter[JsonKeys::Type] = encodeType(type);
        parameters.push_back(std::move(parameter));
    }
    object[JsonKeys::Parameters] = std::move(parameters);
    object[JsonKeys::ReturnType] = encodeType(prototype.return_type);
    return object;
}

// Finds the class of the node by testing the known ones in turn, and recurses for nested types. An
// optional of a vector of references gives three objects, each inside the ElementType member of
// the one before. Depth is not limited here, whereas the decoder refuses documents nested beyond
// its MaximumDepth.
nlohmann::json JsonZLMDefinitionsEncoder::encodeType(const std::shared_ptr<ZLMType>& type) {
    // This must precede the tests below, which dereference the pointer.
    if (!type) {
        throw ZLMErrors::unhandledType(ZLMJsonEncoderComponent, "encodeType", "null");
    }
    nlohmann::json object = nlohmann::json::object();
    // Serves the classes with one nested type expression. The recursive call builds an object of
    // its own, so the captured one receives only the finished result.
    const auto addElement = [&object](const std::string& className, const std::shared_ptr<ZLMType>& element) {
        object[JsonKeys::ClassName] = className;
        object[JsonKeys::ElementType] = encodeType(element);
    };
    // Serves tuple and variant, whose members keep their order; an empty list gives an empty
    // array.
    const auto addTypes = [&object](const std::string& className, const std::vector<std::shared_ptr<ZLMType>>& types) {
        object[JsonKeys::ClassName] = className;
        nlohmann::json members = nlohmann::json::array();
        for (const std::shared_ptr<ZLMType>& member : types) {
            members.push_back(encodeType(member));
        }
        object[JsonKeys::Types] = std::move(members);
    };
    if (const auto* key = asClass<ZLMTypeKey>(*type)) {
        object[JsonKeys::ClassName] = JsonKeys::Key;
        // Key, vec and mat hold a reference rather than any type expression, so
        // encodeTypeReference is called directly and the pointer must not be null. The result has
        // the same form as a reference encoded through encodeType.
        object[JsonKeys::ElementType] = encodeTypeReference(*key->element_type);
        return object;
    }
    if (const auto* vec = asClass<ZLMTypeVec>(*type)) {
        object[JsonKeys::ClassName] = JsonKeys::Vec;
        object[JsonKeys::ElementType] = encodeTypeReference(*vec->element_type);
        object[JsonKeys::Size] = vec->size;
        return object;
    }
    if (const auto* mat = asClass<ZLMTypeMat>(*type)) {
        object[JsonKeys::ClassName] = JsonKeys::Mat;
        object[JsonKeys::ElementType] = encodeTypeReference(*mat->element_type);
        // The dimensions stay separate, so 4 columns by 3 rows cannot be confused with 3 by 4, as
        // a product of 12 would allow.
        object[JsonKeys::Columns] = mat->columns;
        object[JsonKeys::Rows] = mat->rows;
        return object;
    }
    if (const auto* tuple = asClass<ZLMTypeTuple>(*type)) {
        addTypes(JsonKeys::Tuple, tuple->types);
        return object;
    }
    if (const auto* optional = asClass<ZLMTypeOptional>(*type)) {
        addElement(JsonKeys::Optional, optional->element_type);
        return object;
    }
    if (const auto* vector = asClass<ZLMTypeVector>(*type)) {
        addElement(JsonKeys::Vector, vector->element_type);
        return object;
    }
    if (const auto* set = asClass<ZLMTypeSet>(*type)) {
        addElement(JsonKeys::Set, set->element_type);
        return object;
    }
    if (const auto* map = asClass<ZLMTypeMap>(*type)) {
        // ElementType holds the type of the mapped values, so the type of the keys needs a member
        // of its own.
        object[JsonKeys::KeyType] = encodeType(map->key_type);
        addElement(JsonKeys::Map, map->element_type);
        return object;
    }
    if (const auto* variant = asClass<ZLMTypeVariant>(*type)) {
        addTypes(JsonKeys::Variant, variant->types);
        return object;
    }
    if (const auto* xarray = asClass<ZLMTypeXArray>(*type)) {
        addElement(JsonKeys::XArray, xarray->element_type);
        return object;
    }
    if (const auto* reference = asClass<ZLMTypeReference>(*type)) {
        return encodeTypeReference(*reference);
    }
    // Reached by a node of none of the classes above. A new type class needs its own branch, or
    // each document that uses it fails here.
    throw ZLMErrors::unhandledType(ZLMJsonEncoderComponent, "encodeType", type->representation());
}

// Only the name and domain of the target are written, not its definition, so a structure with a
// field that refers to the structure itself does not recurse without end.
nlohmann::json JsonZLMDefinitionsEncoder::encodeTypeReference(const ZLMTypeReference& reference) {
    nlohmann::json object = nlohmann::json::object();
    object[JsonKeys::ClassName] = JsonKeys::Reference;
    addTypeNameMembers(object, reference.type_name);
    object[JsonKeys::Domain] = encodeTypeReferenceDomain(reference.domain);
    return object;
}

const std::string& JsonZLMDefinitionsEncoder::encodeTypeReferenceDomain(ZLMTypeReferenceDomain domain) {
    // Indexed by the numeric value of the domain, so the order must follow the enumeration: value
    // 1 gives DomainPrimitive.
    static const std::array<const std::string*, 7> texts = {
        &JsonKeys::DomainAny,        &JsonKeys::DomainPrimitive,   &JsonKeys::DomainConcept,  &JsonKeys::DomainClub,
        &JsonKeys::DomainAnyConcept, &JsonKeys::DomainEnumeration, &JsonKeys::DomainStructure,
    };
    const auto index = static_cast<std::uint32_t>(domain);
    // The index is unsigned, so one comparison covers the range: 0 to 6 pass, and 7 throws with
    // the text "7".
    if (index >= texts.size()) {
        throw ZLMErrors::unknownValueForType(ZLMJsonEncoderComponent, "encodeTypeReferenceDomain",
                                             std::to_string(index));
    }
    return *texts[index];
}

// Lists recurse and values end the recursion, so lists may be nested. A null literal needs no test
// of its own: dynamic_cast of null gives null, both branches are skipped, and the throw at the end
// is reached.
nlohmann::json JsonZLMDefinitionsEncoder::encodeLiteral(const std::shared_ptr<ZLMLiteral>& literal) {
    nlohmann::json object = nlohmann::json::object();
    if (const auto* list = dynamic_cast<const ZLMLiteralList*>(literal.get())) {
        object[JsonKeys::ClassName] = JsonKeys::LiteralList;
        nlohmann::json members = nlohmann::json::array();
        for (const std::shared_ptr<ZLMLiteral>& member : list->members) {
            members.push_back(encodeLiteral(member));
        }
        object[JsonKeys::Members] = std::move(members);
        return object;
    }
    if (const auto* value = dynamic_cast<const ZLMLiteralValue*>(literal.get())) {
        object[JsonKeys::ClassName] = JsonKeys::LiteralValue;
        object[JsonKeys::Domain] = encodeLiteralDomain(value->domain);
        // The value is written as the model holds it; whether it agrees with the domain beside it
        // is not checked.
        object[JsonKeys::Value] = value->value;
        return object;
    }
    throw ZLMErrors::unhandledType(ZLMJsonEncoderComponent, "encodeLiteral", "LiteralBase");
}

const std::string& JsonZLMDefinitionsEncoder::encodeLiteralDomain(ZLMLiteralDomain domain) {
    // Indexed like the table of reference domains, here with 0 to 7 valid and 2 giving
    // LiteralInteger. A new domain needs both a larger size and a text: a slot left without one
    // holds a null pointer, which passes the range check and is then dereferenced.
    static const std::array<const std::string*, 8> texts = {
        &JsonKeys::LiteralNone,   &JsonKeys::LiteralBoolean, &JsonKeys::LiteralInteger, &JsonKeys::LiteralFloat,
        &JsonKeys::LiteralDouble, &JsonKeys::LiteralString,  &JsonKeys::LiteralUUId,    &JsonKeys::LiteralEnumerationCase,
    };
    const auto index = static_cast<std::uint32_t>(domain);
    if (index >= texts.size()) {
        throw ZLMErrors::unknownValueForType(ZLMJsonEncoderComponent, "encodeLiteralDomain", std::to_string(index));
    }
    return *texts[index];
}

}  // namespace Zorun
