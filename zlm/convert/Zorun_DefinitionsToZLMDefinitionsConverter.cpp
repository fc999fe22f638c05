/*
 * Translates run-time definitions, function pools and default values into a freshly built ZLM
 * model. The entries that return definitions converge on fromDefinitions, which fills a new
 * ZLMDefinitions through convertDefinitions. The pool entries first narrow the registry to the
 * types their prototypes use, the service entries take the definitions whole, and both then append
 * the converted pools. Underneath, convertType recurses over types and convertValue over values.
 * Named types become references by name and domain, so no definition has to be converted before
 * another that mentions it.
 */
#include "zlm/convert/Zorun_DefinitionsToZLMDefinitionsConverter.h"

#include "core/attachments/Zorun_AttachmentFunction.h"
#include "core/attachments/Zorun_AttachmentFunctionPool.h"
#include "core/attachments/Zorun_AttachmentMutatingFunction.h"
#include "core/foundation/Zorun_Formatting.h"
#include "core/registry/Zorun_Attachment.h"
#include "core/registry/Zorun_Definitions.h"
#include "core/registry/Zorun_DefinitionsCollector.h"
#include "core/registry/Zorun_Function.h"
#include "core/registry/Zorun_FunctionPool.h"
#include "core/registry/Zorun_FunctionPrototype.h"
#include "core/rpc/Zorun_ServiceRemote.h"
#include "core/types/Zorun_TypeClub.h"
#include "core/types/Zorun_TypeConcept.h"
#include "core/types/Zorun_TypeContainer.h"
#include "core/types/Zorun_TypeEnumeration.h"
#include "core/types/Zorun_TypeEnumerationCase.h"
#include "core/types/Zorun_TypeMap.h"
#include "core/types/Zorun_TypeMat.h"
#include "core/types/Zorun_TypeStructure.h"
#include "core/types/Zorun_TypeStructureField.h"
#include "core/types/Zorun_TypeTuple.h"
#include "core/types/Zorun_TypeVariant.h"
#include "core/types/Zorun_TypeVec.h"
#include "core/values/Zorun_ValueEnumeration.h"
#include "core/values/Zorun_ValueMap.h"
#include "core/values/Zorun_ValueMat.h"
#include "core/values/Zorun_ValueNumbers.h"
#include "core/values/Zorun_ValueOptional.h"
#include "core/values/Zorun_ValueSet.h"
#include "core/values/Zorun_ValueString.h"
#include "core/values/Zorun_ValueStructure.h"
#include "core/values/Zorun_ValueTuple.h"
#include "core/values/Zorun_ValueUUId.h"
#include "core/values/Zorun_ValueVec.h"
#include "core/values/Zorun_ValueVector.h"
#include "core/values/Zorun_ValueXArray.h"
#include "zlm/convert/Zorun_ServiceDescription.h"
#include "zlm/model/Zorun_ZLMConverterErrors.h"
#include "zlm/model/Zorun_ZLMDefinitions.h"
#include "zlm/model/Zorun_ZLMLiteralList.h"
#include "zlm/model/Zorun_ZLMLiteralValue.h"
#include "zlm/model/Zorun_ZLMTypeKey.h"
#include "zlm/model/Zorun_ZLMTypeMap.h"
#include "zlm/model/Zorun_ZLMTypeMat.h"
#include "zlm/model/Zorun_ZLMTypeOptional.h"
#include "zlm/model/Zorun_ZLMTypeReference.h"
#include "zlm/model/Zorun_ZLMTypeSet.h"
#include "zlm/model/Zorun_ZLMTypeTuple.h"
#include "zlm/model/Zorun_ZLMTypeVariant.h"
#include "zlm/model/Zorun_ZLMTypeVec.h"
#include "zlm/model/Zorun_ZLMTypeVector.h"
#include "zlm/model/Zorun_ZLMTypeXArray.h"

namespace Zorun {

namespace {

const std::string ToZLMComponent = "Zorun.DefinitionsToZLMDefinitionsConverter";

const std::string& toZLMCollectContext() {
    static const std::string context = "Zorun.DefinitionsToZLMDefinitions.convert";
    return context;
}

// Passes on the name and the domain, not the definition itself, so the domain is what tells a
// concept reference from a club, enumeration or structure one.
std::shared_ptr<ZLMTypeReference> toZLMReference(const TypeName& typeName, ZLMTypeReferenceDomain domain) {
    return ZLMTypeReference::make(typeName, domain);
}

// Stands for the absence of a value: convertValue returns it for a null value, a nil optional and
// the type codes it has no case for.
std::shared_ptr<ZLMLiteral> toZLMNone() { return ZLMLiteralValue::make(ZLMLiteralDomain::None, ""); }

std::shared_ptr<ZLMLiteral> toZLMScalar(ZLMLiteralDomain domain, std::string text) {
    return ZLMLiteralValue::make(domain, std::move(text));
}

// The shared keyword references of the primitive codes 0 to 16, in code order.
const std::shared_ptr<ZLMTypeReference>& toZLMPrimitive(TypeCode code) {
    // Built once, on first use. The position in the list is the type code, so an entry added,
    // removed or moved without the same change in TypeCode would hand out wrong keywords: UInt8
    // has code 2 and reads the third entry. The lookup below is unchecked; convertType calls it
    // just for codes up to Blob, the last entry.
    static const std::vector<std::shared_ptr<ZLMTypeReference>> references{
        ZLMTypeReference::primitiveVoid(),   ZLMTypeReference::primitiveBool(),     ZLMTypeReference::primitiveUInt8(),
        ZLMTypeReference::primitiveUInt16(), ZLMTypeReference::primitiveUInt32(),   ZLMTypeReference::primitiveUInt64(),
        ZLMTypeReference::primitiveInt8(),   ZLMTypeReference::primitiveInt16(),    ZLMTypeReference::primitiveInt32(),
        ZLMTypeReference::primitiveInt64(),  ZLMTypeReference::primitiveFloat(),    ZLMTypeReference::primitiveDouble(),
        ZLMTypeReference::primitiveBlobId(), ZLMTypeReference::primitiveCommitId(), ZLMTypeReference::primitiveUUId(),
        ZLMTypeReference::primitiveString(), ZLMTypeReference::primitiveBlob()};
    return references[static_cast<std::size_t>(code)];
}

}  // namespace

// A conversion error leaves before the return, so the caller gets a complete result or none.
std::shared_ptr<ZLMDefinitions> DefinitionsToZLMDefinitionsConverter::fromDefinitions(
    const std::shared_ptr<Definitions>& definitions) {
    auto zlmDefinitions = ZLMDefinitions::make();
    convertDefinitions(*definitions, *zlmDefinitions);
    return zlmDefinitions;
}

// Shared by the two pool entries, which differ in the collector method they need; collect supplies
// that call. As a private template used in this source file, it can have its body here instead of
// in the header.
template <typename Functions, typename Collect>
std::shared_ptr<ZLMDefinitions> DefinitionsToZLMDefinitionsConverter::fromPrototypesOf(
    const Functions& functions, const std::shared_ptr<Definitions>& definitions, const Collect& collect) {
    // The order matters: extract takes what collect has gathered from the prototypes. The
    // extracted registry then goes through the same conversion as a full one.
    const auto collector = definitions->collector();
    collect(*collector, functions);
    return fromDefinitions(definitions->extract(collector));
}

std::shared_ptr<ZLMDefinitions> DefinitionsToZLMDefinitionsConverter::fromFunctionPool(
    const std::shared_ptr<FunctionPool>& functionPool, const std::shared_ptr<Definitions>& definitions) {
    auto zlmDefinitions = fromPrototypesOf(functionPool->functions(), definitions,
                                           [](DefinitionsCollector& collector, const auto& functions) {
                                               collector.collectFunctions(toZLMCollectContext(), functions);
                                           });
    zlmDefinitions->functionPools.push_back(convertFunctionPool(functionPool));
    return zlmDefinitions;
}

std::shared_ptr<ZLMDefinitions> DefinitionsToZLMDefinitionsConverter::fromAttachmentFunctionPool(
    const std::shared_ptr<AttachmentFunctionPool>& attachmentFunctionPool,
    const std::shared_ptr<Definitions>& definitions) {
    auto zlmDefinitions = fromPrototypesOf(attachmentFunctionPool->functions(), definitions,
                                           [](DefinitionsCollector& collector, const auto& functions) {
                                               collector.collectAttachmentFunctions(toZLMCollectContext(), functions);
                                           });
    zlmDefinitions->attachmentFunctionPools.push_back(convertAttachmentFunctionPool(attachmentFunctionPool));
    return zlmDefinitions;
}

// Serves described and remote services alike: the type of each pool picks the matching
// convertFunctionPool or convertAttachmentFunctionPool overload. Unlike the single-pool entries,
// it also keeps definitions that no prototype uses.
template <typename FunctionPools, typename AttachmentFunctionPools>
std::shared_ptr<ZLMDefinitions> DefinitionsToZLMDefinitionsConverter::fromService(
    const std::shared_ptr<Definitions>& definitions, const FunctionPools& functionPools,
    const AttachmentFunctionPools& attachmentFunctionPools) {
    auto zlmDefinitions = fromDefinitions(definitions);
    for (const auto& pool : functionPools) {
        zlmDefinitions->functionPools.push_back(convertFunctionPool(pool));
    }
    for (const auto& pool : attachmentFunctionPools) {
        zlmDefinitions->attachmentFunctionPools.push_back(convertAttachmentFunctionPool(pool));
    }
    return zlmDefinitions;
}

std::shared_ptr<ZLMDefinitions> DefinitionsToZLMDefinitionsConverter::fromServiceDescription(
    const std::shared_ptr<ServiceDescription>& serviceDescription) {
    return fromService(serviceDescription->definitions, serviceDescription->functionPools,
                       serviceDescription->attachmentFunctionPools);
}

std::shared_ptr<ZLMDefinitions> DefinitionsToZLMDefinitionsConverter::fromServiceRemote(
    const std::shared_ptr<ServiceRemote>& serviceRemote) {
    return fromService(serviceRemote->definitions(), serviceRemote->functionPools(),
                       serviceRemote->attachmentFunctionPools());
}

// Appends and clears nothing, so it expects a fresh target; a second call on the same one would
// list everything twice. Documentation and runtime id are carried over for all five kinds.
// Conversion errors can come from the structure and attachment loops, which call convertType or
// convertKeyType.
void DefinitionsToZLMDefinitionsConverter::convertDefinitions(const Definitions& definitions,
                                                              ZLMDefinitions& zlmDefinitions) {
    for (const auto& conceptType : definitions.concepts()) {
        const auto& parent = conceptType->parent();
        // A concept without a parent gets a null reference. A parent is named, not looked up, so
        // it may stand later in the list.
        zlmDefinitions.concepts.push_back(ZLMConcept::make(
            conceptType->typeName(),
            parent ? toZLMReference(parent->typeName(), ZLMTypeReferenceDomain::Concept) : nullptr,
            conceptType->documentation(), conceptType->runtimeId()));
    }
    for (const auto& club : definitions.clubs()) {
        std::vector<std::shared_ptr<ZLMTypeReference>> members;
        for (const auto& member : club->members()) {
            members.push_back(toZLMReference(member->typeName(), ZLMTypeReferenceDomain::Concept));
        }
        zlmDefinitions.clubs.push_back(
            ZLMClub::make(club->typeName(), std::move(members), club->documentation(), club->runtimeId()));
    }
    for (const auto& enumeration : definitions.enumerations()) {
        std::vector<std::shared_ptr<ZLMEnumerationCase>> cases;
        for (const auto& enumerationCase : enumeration->cases()) {
            cases.push_back(ZLMEnumerationCase::make(enumerationCase->name(), enumerationCase->documentation()));
        }
        zlmDefinitions.enumerations.push_back(ZLMEnumeration::make(enumeration->typeName(), std::move(cases),
                                                                   enumeration->documentation(),
                                                                   enumeration->runtimeId()));
    }
    for (const auto& structure : definitions.structures()) {
        std::vector<std::shared_ptr<ZLMStructureField>> fields;
        for (const auto& field : structure->fields()) {
            // A field without a default passes null to convertValue and gets the none literal, so
            // "no default" reaches the field as a literal. An empty vector as default gives an
            // empty list instead.
            fields.push_back(ZLMStructureField::make(field->name(), convertType(field->type()),
                                                     convertValue(field->defaultValue()), field->documentation()));
        }
        zlmDefinitions.structures.push_back(ZLMStructure::make(structure->typeName(), std::move(fields),
                                                               structure->documentation(), structure->runtimeId()));
    }
    for (const auto& attachment : definitions.attachments()) {
        // The key goes through convertKeyType, which accepts fewer types than convertType: a
        // string works as document type but raises an error as key.
        zlmDefinitions.attachments.push_back(ZLMAttachment::make(
            attachment->typeName(), convertKeyType(attachment->keyType()), convertType(attachment->documentType()),
            attachment->documentation(), attachment->runtimeId()));
    }
}

std::shared_ptr<ZLMTypeReference> DefinitionsToZLMDefinitionsConverter::convertKeyType(
    const std::shared_ptr<Type>& type) {
    switch (type->typeCode()) {
        case TypeCode::Concept:
            return toZLMReference(TypeConcept::cast(type)->typeName(), ZLMTypeReferenceDomain::Concept);
        case TypeCode::Club: return toZLMReference(TypeClub::cast(type)->typeName(), ZLMTypeReferenceDomain::Club);
        case TypeCode::AnyConcept: return ZLMTypeReference::primitiveAnyConcept();
        default:
            throw ZLMConverterErrors::unsupportedAttachmentKeyType(ToZLMComponent, "convertKeyType",
                                                                   type->description());
    }
}

// Recurses until it reaches a primitive or a named type, which become references: a vector of
// optional int32 gives a ZLMTypeVector around a ZLMTypeOptional around the shared int32 reference.
// A structure is named and not expanded, so one that contains itself causes no endless recursion
// here.
std::shared_ptr<ZLMType> DefinitionsToZLMDefinitionsConverter::convertType(const std::shared_ptr<Type>& type) {
    const auto convertAll = [](const std::vector<std::shared_ptr<Type>>& types) {
        std::vector<std::shared_ptr<ZLMType>> converted;
        converted.reserve(types.size());
        for (const auto& member : types) {
            converted.push_back(convertType(member));
        }
        return converted;
    };
    const TypeCode code = type->typeCode();
    // Relies on the numbering of TypeCode: the primitives take the codes from 0 up to Blob at 16.
    // Int32, code 8, returns here; higher codes go on to the switch.
    if (code <= TypeCode::Blob) {
        return toZLMPrimitive(code);
    }
    switch (code) {
        case TypeCode::Vec: {
            const auto vec = TypeVec::cast(type);
            const auto element = std::dynamic_pointer_cast<ZLMTypeReference>(convertType(vec->elementType()));
            return ZLMTypeVec::make(element, vec->size());
        }
        case TypeCode::Mat: {
            const auto mat = TypeMat::cast(type);
            const auto element = std::dynamic_pointer_cast<ZLMTypeReference>(convertType(mat->elementType()));
            return ZLMTypeMat::make(element, mat->columns(), mat->rows());
        }
        case TypeCode::Tuple: return ZLMTypeTuple::make(convertAll(TypeTuple::cast(type)->types()));
        case TypeCode::Optional: return ZLMTypeOptional::make(convertType(TypeOptional::cast(type)->elementType()));
        case TypeCode::Vector: return ZLMTypeVector::make(convertType(TypeVector::cast(type)->elementType()));
        case TypeCode::Set: return ZLMTypeSet::make(convertType(TypeSet::cast(type)->elementType()));
        case TypeCode::Map: {
            const auto map = TypeMap::cast(type);
            return ZLMTypeMap::make(convertType(map->keyType()), convertType(map->elementType()));
        }
        case TypeCode::XArray: return ZLMTypeXArray::make(convertType(TypeXArray::cast(type)->elementType()));
        case TypeCode::Any: return ZLMTypeReference::primitiveAny();
        case TypeCode::Variant: return ZLMTypeVariant::make(convertAll(TypeVariant::cast(type)->types()));
        case TypeCode::Enumeration:
            return toZLMReference(TypeEnumeration::cast(type)->typeName(), ZLMTypeReferenceDomain::Enumeration);
        case TypeCode::Structure:
            return toZLMReference(TypeStructure::cast(type)->typeName(), ZLMTypeReferenceDomain::Structure);
        case TypeCode::Key: {
            // The element is converted first and judged by the result: a concept or structure
            // gives a reference and passes, while a vector gives a ZLMTypeVector, the cast yields
            // null and the error is raised.
            const auto element = convertType(TypeKey::cast(type)->elementType());
            auto reference = std::dynamic_pointer_cast<ZLMTypeReference>(element);
            if (!reference) {
                throw ZLMConverterErrors::unsupportedType(ToZLMComponent, "convertTypeKey", element->representation());
            }
            return ZLMTypeKey::make(std::move(reference));
        }
        case TypeCode::Concept:
            return toZLMReference(TypeConcept::cast(type)->typeName(), ZLMTypeReferenceDomain::Concept);
        case TypeCode::Club: return toZLMReference(TypeClub::cast(type)->typeName(), ZLMTypeReferenceDomain::Club);
        case TypeCode::AnyConcept: return ZLMTypeReference::primitiveAnyConcept();
        // Keeps an unlisted type code from passing silently. A new kind of type needs its own case
        // above, and one in convertValue if its defaults are to be written.
        default: throw ZLMConverterErrors::unsupportedType(ToZLMComponent, "convertType", type->description());
    }
}

// Parameters keep their names and order. The return type takes the same path as a parameter type,
// so a void function gets the shared void reference, not null.
std::shared_ptr<ZLMFunctionPrototype> DefinitionsToZLMDefinitionsConverter::convertPrototype(
    const std::shared_ptr<FunctionPrototype>& prototype) {
    ZLMFunctionPrototype::Parameters parameters;
    parameters.reserve(prototype->parameters().size());
    for (const auto& [name, type] : prototype->parameters()) {
        parameters.emplace_back(name, convertType(type));
    }
    return ZLMFunctionPrototype::make(prototype->name(), std::move(parameters), convertType(prototype->returnType()));
}

namespace {

// The ZLM pool of a pool of either class, each function made by makeFunction.
template <typename ZLMPool, typename Pool, typename MakeFunction>
std::shared_ptr<ZLMPool> toZLMPool(const Pool& pool, const MakeFunction& makeFunction) {
    // The operand of decltype is not evaluated: front() is never called, so an empty pool works,
    // and the expression just names the type makeFunction returns.
    std::vector<decltype(makeFunction(*pool.functions().front()))> functions;
    for (const auto& function : pool.functions()) {
        functions.push_back(makeFunction(*function));
    }
    return ZLMPool::make(pool.uuid(), pool.name(), std::move(functions), pool.documentation());
}

}  // namespace

std::shared_ptr<ZLMFunctionPool> DefinitionsToZLMDefinitionsConverter::convertFunctionPool(
    const std::shared_ptr<FunctionPool>& pool) {
    return toZLMPool<ZLMFunctionPool>(*pool, [](const Function& function) {
        return ZLMFunction::make(convertPrototype(function.prototype()), function.documentation());
    });
}

std::shared_ptr<ZLMFunctionPool> DefinitionsToZLMDefinitionsConverter::convertFunctionPool(
    const std::shared_ptr<ServiceRemoteFunctionPool>& pool) {
    return toZLMPool<ZLMFunctionPool>(*pool, [](const ServiceRemoteFunctionPoolFunction& function) {
        return ZLMFunction::make(convertPrototype(function.prototype()), function.documentation());
    });
}

std::shared_ptr<ZLMAttachmentFunctionPool> DefinitionsToZLMDefinitionsConverter::convertAttachmentFunctionPool(
    const std::shared_ptr<AttachmentFunctionPool>& pool) {
    return toZLMPool<ZLMAttachmentFunctionPool>(*pool, [](const AttachmentFunction& function) {
        // Mutability is derived from the class: an AttachmentMutatingFunction, or a class derived
        // from it, counts as mutable. The cast is on a pointer, so a mismatch gives null instead
        // of throwing. The remote overload asks the function's isMutable() instead.
        const bool isMutable = dynamic_cast<const AttachmentMutatingFunction*>(&function) != nullptr;
        return ZLMAttachmentFunction::make(isMutable, convertPrototype(function.prototype()),
                                           function.documentation());
    });
}

std::shared_ptr<ZLMAttachmentFunctionPool> DefinitionsToZLMDefinitionsConverter::convertAttachmentFunctionPool(
    const std::shared_ptr<ServiceRemoteAttachmentFunctionPool>& pool) {
    return toZLMPool<ZLMAttachmentFunctionPool>(*pool, [](const ServiceRemoteAttachmentFunctionPoolFunction& function) {
        return ZLMAttachmentFunction::make(function.isMutable(), convertPrototype(function.prototype()),
                                           function.documentation());
    });
}

// Recursive like convertType, but a kind without literal form becomes the none literal instead of
// an error. This holds inside containers too, so members keep their count and positions: a vector
// of optional integers with nil and 3 becomes a list of none and 3.
std::shared_ptr<ZLMLiteral> DefinitionsToZLMDefinitionsConverter::convertValue(const std::shared_ptr<Value>& value) {
    if (!value) {
        return toZLMNone();
    }
    // For containers whose members can be walked as a range of values. No members gives an empty
    // list, which is not the none literal.
    const auto listOf = [](const auto& values) {
        std::vector<std::shared_ptr<ZLMLiteral>> members;
        for (const auto& member : values) {
            members.push_back(convertValue(member));
        }
        return ZLMLiteralList::make(std::move(members));
    };
    switch (value->typeCode()) {
        case TypeCode::Bool: return toZLMScalar(ZLMLiteralDomain::Boolean, value->representation());
        case TypeCode::UInt8:
        case TypeCode::UInt16:
        case TypeCode::UInt32:
        case TypeCode::UInt64:
        case TypeCode::Int8:
        case TypeCode::Int16:
        case TypeCode::Int32:
        // All eight integer types share one domain; width and sign are not recorded in the
        // literal's domain and have to come from the field's type.
        case TypeCode::Int64: return toZLMScalar(ZLMLiteralDomain::Integer, value->representation());
        case TypeCode::Float:
            return toZLMScalar(ZLMLiteralDomain::Float, floatToText(ValueFloat::cast(value)->value()));
        case TypeCode::Double:
            return toZLMScalar(ZLMLiteralDomain::Double, doubleToText(ValueDouble::cast(value)->value()));
        case TypeCode::UUId: return toZLMScalar(ZLMLiteralDomain::UUId, ValueUUId::cast(value)->id().toString());
        case TypeCode::String: return toZLMScalar(ZLMLiteralDomain::String, ValueString::cast(value)->text());
        case TypeCode::Vec: {
            const auto vec = ValueVec::cast(value);
            std::vector<std::shared_ptr<Value>> elements;
            for (std::uint64_t index = 0; index < vec->size(); ++index) {
                elements.push_back(vec->at(index));
            }
            return listOf(elements);
        }
        case TypeCode::Mat: return convertValueMat(ValueMat::cast(value));
        case TypeCode::Tuple: return listOf(ValueTuple::cast(value)->elements());
        case TypeCode::Optional: {
            const auto optional = ValueOptional::cast(value);
            // The optional leaves no layer of its own: one holding 5 gives the same integer
            // literal as a plain 5.
            return optional->isNil() ? toZLMNone() : convertValue(optional->unwrap());
        }
        case TypeCode::Vector: return convertValueVector(ValueVector::cast(value));
        case TypeCode::Set: return listOf(ValueSet::cast(value)->elements());
        case TypeCode::Map: return convertValueMap(ValueMap::cast(value));
        // The XArray becomes a ValueVector first and then yields the same kind of literal as a
        // Vector; the field's type tells the two apart.
        case TypeCode::XArray: return convertValueVector(ValueXArray::cast(value)->toVector());
        case TypeCode::Enumeration:
            return toZLMScalar(ZLMLiteralDomain::EnumerationCase, ValueEnumeration::cast(value)->enumerationCase()->name());
        case TypeCode::Structure: {
            const auto structure = ValueStructure::cast(value);
            std::vector<std::shared_ptr<Value>> fields;
            // Follows the field order of the structure type and drops the names, so members are
            // matched by position: x = 1 and y = 2, declared in that order, become the list 1, 2.
            // Reordering the fields changes the literal.
            for (const auto& field : structure->typeStructure()->fields()) {
                fields.push_back(structure->at(field->name()));
            }
            return listOf(fields);
        }
        // Reached by codes such as Blob, BlobId, CommitId, Any, Variant and Key: a default of
        // these kinds is written as none, not refused.
        default: return toZLMNone();
    }
}

// The outer list has one member per column, each inner list one per row. With 2 columns and 3 rows
// the result is two lists of three, the first from at(0, 0), at(0, 1) and at(0, 2). Swapping the
// loops would transpose the literal.
std::shared_ptr<ZLMLiteral> DefinitionsToZLMDefinitionsConverter::convertValueMat(const std::shared_ptr<ValueMat>& mat) {
    const auto& type = mat->typeMat();
    std::vector<std::shared_ptr<ZLMLiteral>> columns;
    columns.reserve(type->columns());
    for (std::uint64_t column = 0; column < type->columns(); ++column) {
        std::vector<std::shared_ptr<ZLMLiteral>> rows;
        rows.reserve(type->rows());
        for (std::uint64_t row = 0; row < type->rows(); ++row) {
            rows.push_back(convertValue(mat->at(column, row)));
        }
        columns.push_back(ZLMLiteralList::make(std::move(rows)));
    }
    return ZLMLiteralList::make(std::move(columns));
}

// Each entry becomes a two-member list, key first: a map of 1 to 10 and 2 to 20 gives the list of
// pairs 1, 10 and 2, 20. An empty map gives an empty list.
std::shared_ptr<ZLMLiteral> DefinitionsToZLMDefinitionsConverter::convertValueMap(const std::shared_ptr<ValueMap>& map) {
    std::vector<std::shared_ptr<ZLMLiteral>> entries;
    entries.reserve(map->size());
    for (const auto& [key, element] : map->entries()) {
        entries.push_back(ZLMLiteralList::make({convertValue(key), convertValue(element)}));
    }
    return ZLMLiteralList::make(std::move(entries));
}

// Serves both Vector and XArray values. Elements are fetched by index from 0 up, so the literal
// keeps their order; an empty vector gives an empty list.
std::shared_ptr<ZLMLiteral> DefinitionsToZLMDefinitionsConverter::convertValueVector(
    const std::shared_ptr<ValueVector>& vector) {
    std::vector<std::shared_ptr<ZLMLiteral>> members;
    const std::uint64_t size = vector->size();
    members.reserve(size);
    for (std::uint64_t index = 0; index < size; ++index) {
        members.push_back(convertValue(vector->at(index)));
    }
    return ZLMLiteralList::make(std::move(members));
}

}  // namespace Zorun
