/*
 * Rebuilds a checked node model as new ZLM definitions. The walk goes through the declarations
 * kind by kind; type nodes are converted recursively down to plain names, and default values
 * become literals that keep their text. References to declared types are taken from the resolution
 * slots on the nodes, not from the written text, so the type-resolution check has to run first.
 * The new definitions are handed back only after the last kind is done, so an exception on the way
 * leaves the caller with no partial result.
 */
#include "zlm/parser/Zorun_ZLMPConverter.h"

#include "core/foundation/Zorun_TextHelpers.h"
#include "zlm/model/Zorun_ZLMAttachment.h"
#include "zlm/model/Zorun_ZLMAttachmentFunction.h"
#include "zlm/model/Zorun_ZLMAttachmentFunctionPool.h"
#include "zlm/model/Zorun_ZLMClub.h"
#include "zlm/model/Zorun_ZLMConcept.h"
#include "zlm/model/Zorun_ZLMConverterErrors.h"
#include "zlm/model/Zorun_ZLMEnumeration.h"
#include "zlm/model/Zorun_ZLMEnumerationCase.h"
#include "zlm/model/Zorun_ZLMFunction.h"
#include "zlm/model/Zorun_ZLMFunctionPool.h"
#include "zlm/model/Zorun_ZLMFunctionPrototype.h"
#include "zlm/model/Zorun_ZLMLiteralList.h"
#include "zlm/model/Zorun_ZLMLiteralValue.h"
#include "zlm/model/Zorun_ZLMStructure.h"
#include "zlm/model/Zorun_ZLMStructureField.h"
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
#include "zlm/parser/Zorun_ZLMPTypeNodes.h"

#include <utility>

namespace Zorun::ZLMP {

namespace {
const std::string ConverterComponent = "Zorun.ZLMP.Converter";

// A null token means that no documentation was written and gives an empty text. The 3 is the width
// of the delimiter removed at each end, where a UUID in braces needs 1.
std::string converterDocumentation(const antlr4::Token* token) {
    return token == nullptr ? std::string() : stripEnclosing(tokenText(token), 3);
}

// The slot a check filled; an empty one (the check never ran) is refused with the
// name as written, in the name space where it was written.
const TypeName& converterSlot(const std::optional<TypeName>& slot, const NameSpace& nameSpace,
                              const std::string& written) {
    if (!slot) {
        throw ZLMConverterErrors::typeNameNotResolved(ConverterComponent, "convertTypeName",
                                                      TypeName(nameSpace, written));
    }
    // The result refers into the optional held by the node, so it is usable only as long as the
    // node lives and its slot is not assigned again.
    return *slot;
}

// A vec or mat count as the size of the ZLM model; one the checks would have reported
// (not a non-negative integer of 64 bits) is refused rather than guessed.
std::uint64_t converterSize(const NodeTypeCount& count, const Node& type) {
    // This tests whether a value is present, not whether it is nonzero, so a count of 0 passes
    // through to the ZLM type.
    if (!count.value) {
        throw ZLMConverterErrors::unsupportedType(ConverterComponent, "convertType", type.representation());
    }
    return *count.value;
}

// Tries one class of type node. Null means "not this class" and lets the loop in convertType go on
// to its next candidate; a matching node whose element cannot be converted throws instead, so that
// failure is never mistaken for a mismatch.
template <typename Target, typename Form>
std::shared_ptr<ZLMType> converterOfElement(const DefinitionsInspector& inspector, const std::shared_ptr<Node>& type) {
    const auto form = std::dynamic_pointer_cast<Form>(type);
    return form ? Target::make(Converter::convertType(inspector, form->element_type)) : nullptr;
}

// The counterpart for nodes that hold a list of types, with the same meaning of null. The elements
// keep their written order, which is what gives a tuple its positions.
template <typename Target, typename Form>
std::shared_ptr<ZLMType> converterOfTypes(const DefinitionsInspector& inspector, const std::shared_ptr<Node>& type) {
    const auto form = std::dynamic_pointer_cast<Form>(type);
    if (!form) {
        return nullptr;
    }
    std::vector<std::shared_ptr<ZLMType>> types;
    types.reserve(form->types.size());
    for (const auto& element : form->types) {
        types.push_back(Converter::convertType(inspector, element));
    }
    return Target::make(std::move(types));
}

// A template, so that functions of both kinds of pool share it. Parameters keep their written
// order, and one whose type cannot be converted ends the whole conversion.
template <typename Function>
ZLMFunctionPrototype::Parameters converterParameters(const DefinitionsInspector& inspector,
                                                     const Function& function) {
    ZLMFunctionPrototype::Parameters parameters;
    parameters.reserve(function.parameters.size());
    for (const auto& parameter : function.parameters) {
        parameters.emplace_back(parameter->name(), Converter::convertType(inspector, parameter->type));
    }
    return parameters;
}

// Parameters and return type are converted in statements of their own because the evaluation order
// of call arguments is not fixed: when both are faulty, the parameter's error is the one thrown. A
// function whose return type node was never set is refused too, since convertType throws for a
// null node.
template <typename Function>
std::shared_ptr<ZLMFunctionPrototype> converterPrototype(const DefinitionsInspector& inspector,
                                                         const Function& function) {
    auto parameters = converterParameters(inspector, function);
    auto returnType = Converter::convertType(inspector, function.return_type);
    return ZLMFunctionPrototype::make(function.representation(), std::move(parameters), std::move(returnType));
}
}  // namespace

// Looks the name up again, now by its full representation and from an empty name space, so the
// block where it was written plays no part. The lookup only decides the kind; the reference itself
// is built from the name passed in.
std::shared_ptr<ZLMTypeReference> Converter::convertTypeName(const DefinitionsInspector& inspector,
                                                             const TypeName& typeName) {
    const auto result = inspector.resolve(typeName.representation(), NameSpace());
    if (result.isAny()) {
        return ZLMTypeReference::primitiveAny();
    }
    if (result.isAnyConcept()) {
        return ZLMTypeReference::primitiveAnyConcept();
    }
    // Keyword types are found by their bare name, so the name space of the type name is dropped
    // here.
    if (result.isPrimitive()) {
        return ZLMTypeReference::byName(typeName.name());
    }
    if (result.isConcept()) {
        return ZLMTypeReference::make(typeName, ZLMTypeReferenceDomain::Concept);
    }
    if (result.isClub()) {
        return ZLMTypeReference::make(typeName, ZLMTypeReferenceDomain::Club);
    }
    if (result.isEnumeration()) {
        return ZLMTypeReference::make(typeName, ZLMTypeReferenceDomain::Enumeration);
    }
    if (result.isStructure()) {
        return ZLMTypeReference::make(typeName, ZLMTypeReferenceDomain::Structure);
    }
    // Reached when a slot was filled but the inspected model has no definition for that name, for
    // example when the inspector was made for other definitions than those the check ran on.
    throw ZLMConverterErrors::typeNameNotResolved(ConverterComponent, "convertTypeName", typeName);
}

// Picks the branch by the dynamic class of the node and calls itself for nested types. For a map
// from a string to a vector of X, the map branch converts the string, then the vector; that one
// matches in the loop below, which comes back here for X. The recursion is as deep as the types
// are nested, which ZLMHelper::parse bounds by refusing brackets deeper than 256 levels.
std::shared_ptr<ZLMType> Converter::convertType(const DefinitionsInspector& inspector,
                                                const std::shared_ptr<Node>& type) {
    if (const auto key = std::dynamic_pointer_cast<NodeTypeKey>(type)) {
        return ZLMTypeKey::make(
            convertTypeName(inspector, converterSlot(key->resolved_type_name, key->name_space, key->element_name)));
    }
    if (const auto reference = std::dynamic_pointer_cast<NodeTypeReference>(type)) {
        return convertTypeName(inspector,
                               converterSlot(reference->resolved_type_name, reference->name_space, reference->name));
    }
    // The element name of a vec or mat is used as written, without a resolution slot; byName
    // throws when it does not know the name.
    if (const auto vec = std::dynamic_pointer_cast<NodeTypeVec>(type)) {
        return ZLMTypeVec::make(ZLMTypeReference::byName(vec->element_name), converterSize(vec->size, *vec));
    }
    // Columns come before rows. Both are plain 64-bit counts, so swapping them would compile and
    // silently transpose the type.
    if (const auto mat = std::dynamic_pointer_cast<NodeTypeMat>(type)) {
        return ZLMTypeMat::make(ZLMTypeReference::byName(mat->element_name), converterSize(mat->columns, *mat),
                                converterSize(mat->rows, *mat));
    }
    // The key is converted first, so its error wins when both types are faulty.
    if (const auto map = std::dynamic_pointer_cast<NodeTypeMap>(type)) {
        auto keyType = convertType(inspector, map->key_type);
        auto elementType = convertType(inspector, map->element_type);
        return ZLMTypeMap::make(std::move(keyType), std::move(elementType));
    }
    // The six instantiations share one signature, which lets the braced list hold them as function
    // pointers. A new wrapper type needs an entry here or a branch above, otherwise its nodes end
    // in the exception below.
    for (const auto& converted :
         {converterOfElement<ZLMTypeOptional, NodeTypeOptional>, converterOfElement<ZLMTypeVector, NodeTypeVector>,
          converterOfElement<ZLMTypeSet, NodeTypeSet>, converterOfElement<ZLMTypeXArray, NodeTypeXArray>,
          converterOfTypes<ZLMTypeTuple, NodeTypeTuple>, converterOfTypes<ZLMTypeVariant, NodeTypeVariant>}) {
        if (auto result = converted(inspector, type)) {
            return result;
        }
    }
    // A null node fails every cast above and arrives here as well; it is reported with an empty
    // text, as it has no representation to ask for.
    throw ZLMConverterErrors::unsupportedType(ConverterComponent, "convertType",
                                              type ? type->representation() : std::string());
}

// Values stay text and are not turned into numbers or booleans; the domain tells a later reader
// how to take the text.
std::shared_ptr<ZLMLiteral> Converter::convertLiteral(const std::shared_ptr<Literal>& literal) {
    if (std::dynamic_pointer_cast<LiteralBoolTrue>(literal) || std::dynamic_pointer_cast<LiteralBoolFalse>(literal)) {
        return ZLMLiteralValue::make(ZLMLiteralDomain::Boolean, literal->text());
    }
    // Kinds 1 and 2 take the text from fixedText(), the others from text(). Any kind added later
    // would count as Integer unless it gets a case of its own.
    if (const auto number = std::dynamic_pointer_cast<LiteralNumber>(literal)) {
        switch (number->kind()) {
        case 1:
            return ZLMLiteralValue::make(ZLMLiteralDomain::Float, number->fixedText());
        case 2:
            return ZLMLiteralValue::make(ZLMLiteralDomain::Double, number->fixedText());
        default:
            return ZLMLiteralValue::make(ZLMLiteralDomain::Integer, number->text());
        }
    }
    if (std::dynamic_pointer_cast<LiteralString>(literal)) {
        return ZLMLiteralValue::make(ZLMLiteralDomain::String, literal->text());
    }
    if (std::dynamic_pointer_cast<LiteralUUId>(literal)) {
        return ZLMLiteralValue::make(ZLMLiteralDomain::UUId, literal->text());
    }
    if (std::dynamic_pointer_cast<LiteralEnumerationCase>(literal)) {
        return ZLMLiteralValue::make(ZLMLiteralDomain::EnumerationCase, literal->text());
    }
    // Members are converted recursively in order, so a list of 1 and a list of 2 and 3 gives two
    // members, the second being a list itself. An empty list stays a list without members and
    // differs from the literal of domain None.
    if (const auto list = std::dynamic_pointer_cast<LiteralList>(literal)) {
        std::vector<std::shared_ptr<ZLMLiteral>> members;
        members.reserve(list->members().size());
        for (const auto& member : list->members()) {
            members.push_back(convertLiteral(member));
        }
        return ZLMLiteralList::make(std::move(members));
    }
    // A null literal fails every cast and ends here, which is how a field without a default value
    // is expressed. A literal node of a class not named above ends here too, without an exception,
    // unlike an unknown type node.
    return ZLMLiteralValue::make(ZLMLiteralDomain::None, "");
}

// Fields keep their written order. Each one gets a literal object, of domain None when no default
// was written, so readers need not test for null. The runtime id stays nil until ZLMHelper::parse
// copies the ids of the registry into the items; checkRuntimeIds throws for one that is still nil.
std::vector<std::shared_ptr<ZLMStructure>> Converter::convertStructures(const DefinitionsInspector& inspector) {
    std::vector<std::shared_ptr<ZLMStructure>> structures;
    for (const auto& node : inspector.definitions()->structures) {
        std::vector<std::shared_ptr<ZLMStructureField>> fields;
        for (const auto& field : node->fields) {
            auto type = convertType(inspector, field->type);
            auto defaultValue = convertLiteral(field->default_value);
            fields.push_back(ZLMStructureField::make(field->name(), std::move(type), std::move(defaultValue),
                                                     converterDocumentation(field->documentation_token)));
        }
        structures.push_back(ZLMStructure::make(node->typeName(), std::move(fields),
                                                converterDocumentation(node->documentation_token), UUId::nil()));
    }
    return structures;
}

// Pools carry the UUID written in their head instead of a nil runtime id. It is parsed from the
// token only when the pool is made, after its functions, so a faulty function type is thrown
// before a malformed UUID of the same pool.
std::vector<std::shared_ptr<ZLMFunctionPool>> Converter::convertFunctionPools(const DefinitionsInspector& inspector) {
    std::vector<std::shared_ptr<ZLMFunctionPool>> pools;
    for (const auto& node : inspector.definitions()->functionPools) {
        std::vector<std::shared_ptr<ZLMFunction>> functions;
        for (const auto& function : node->functions) {
            functions.push_back(ZLMFunction::make(converterPrototype(inspector, *function),
                                                  converterDocumentation(function->documentation_token)));
        }
        pools.push_back(ZLMFunctionPool::make(node->uuid(), node->representation(), std::move(functions),
                                              converterDocumentation(node->documentation_token)));
    }
    return pools;
}

// Works like convertFunctionPools. The mutable flag is handed over beside the prototype, which
// lets both kinds of function use the same prototype conversion.
std::vector<std::shared_ptr<ZLMAttachmentFunctionPool>> Converter::convertAttachmentFunctionPools(
    const DefinitionsInspector& inspector) {
    std::vector<std::shared_ptr<ZLMAttachmentFunctionPool>> pools;
    for (const auto& node : inspector.definitions()->attachmentFunctionPools) {
        std::vector<std::shared_ptr<ZLMAttachmentFunction>> functions;
        for (const auto& function : node->functions) {
            functions.push_back(ZLMAttachmentFunction::make(function->is_mutable,
                                                            converterPrototype(inspector, *function),
                                                            converterDocumentation(function->documentation_token)));
        }
        pools.push_back(ZLMAttachmentFunctionPool::make(node->uuid(), node->representation(), std::move(functions),
                                                        converterDocumentation(node->documentation_token)));
    }
    return pools;
}

// Names are looked up in the node model through the inspector, never in the result being filled,
// so no kind depends on another having been converted first: a structure may refer to any
// enumeration or structure of the model, whatever their order.
std::shared_ptr<ZLMDefinitions> Converter::convert(const std::shared_ptr<Definitions>& definitions) {
    const auto inspector = DefinitionsInspector::make(definitions);
    auto result = ZLMDefinitions::make();

    std::vector<std::shared_ptr<ZLMConcept>> concepts;
    for (const auto& node : definitions->concepts) {
        std::shared_ptr<ZLMTypeReference> parent;
        // The slot is demanded only when a parent was written, so a root concept with an empty
        // slot is accepted and gets a null parent. The Concept domain is set without a lookup here
        // and relies on the check having resolved the name to a concept.
        if (node->parent_token != nullptr) {
            parent = ZLMTypeReference::make(
                converterSlot(node->resolved_parent_type_name, node->name_space, node->parentName()),
                ZLMTypeReferenceDomain::Concept);
        }
        concepts.push_back(ZLMConcept::make(node->typeName(), std::move(parent),
                                            converterDocumentation(node->documentation_token), UUId::nil()));
    }
    result->concepts = std::move(concepts);

    std::vector<std::shared_ptr<ZLMClub>> clubs;
    for (const auto& node : definitions->clubs) {
        const TypeName clubName = node->typeName();
        std::vector<std::shared_ptr<ZLMTypeReference>> members;
        // Every club scans all memberships, so 3 clubs and 10 memberships take 30 comparisons.
        // Resolved names are compared, which lets a membership written in another name space find
        // its club. Members follow the order of the memberships, a repeated membership adds its
        // concept twice, and a club without any gets an empty list.
        for (const auto& membership : definitions->memberships) {
            const auto& club =
                converterSlot(membership->resolved_club_type_name, membership->name_space, membership->clubName());
            if (club == clubName) {
                members.push_back(ZLMTypeReference::make(
                    converterSlot(membership->resolved_concept_type_name, membership->name_space,
                                  membership->conceptName()),
                    ZLMTypeReferenceDomain::Concept));
            }
        }
        clubs.push_back(ZLMClub::make(clubName, std::move(members), converterDocumentation(node->documentation_token),
                                      UUId::nil()));
    }
    result->clubs = std::move(clubs);

    std::vector<std::shared_ptr<ZLMEnumeration>> enumerations;
    for (const auto& node : definitions->enumerations) {
        std::vector<std::shared_ptr<ZLMEnumerationCase>> cases;
        for (const auto& enumerationCase : node->cases) {
            cases.push_back(ZLMEnumerationCase::make(enumerationCase->name(),
                                                     converterDocumentation(enumerationCase->documentation_token)));
        }
        enumerations.push_back(ZLMEnumeration::make(node->typeName(), std::move(cases),
                                                    converterDocumentation(node->documentation_token), UUId::nil()));
    }
    result->enumerations = std::move(enumerations);

    result->structures = convertStructures(*inspector);

    std::vector<std::shared_ptr<ZLMAttachment>> attachments;
    for (const auto& node : definitions->attachments) {
        // The key may be of any kind that convertTypeName knows, so its domain comes from the
        // lookup, unlike that of a parent or a club member. The document may be any type node,
        // nested ones included.
        auto keyType = convertTypeName(
            *inspector, converterSlot(node->resolved_key_type_name, node->name_space, node->keyName()));
        auto documentType = convertType(*inspector, node->document_type);
        attachments.push_back(ZLMAttachment::make(node->typeName(), std::move(keyType), std::move(documentType),
                                                  converterDocumentation(node->documentation_token), UUId::nil()));
    }
    result->attachments = std::move(attachments);

    result->functionPools = convertFunctionPools(*inspector);
    result->attachmentFunctionPools = convertAttachmentFunctionPools(*inspector);
    return result;
}

}  // namespace Zorun::ZLMP
