/*
 * Resolves written type names against a snapshot of the model: the constructor enters its
 * concepts, clubs, enumerations and structures in one map by full representation and another by
 * bare name. A lookup tries the keywords first, then one of the two maps, and hands back a Result
 * with a status, a kind and the node. The Result's conversions then turn that node into its class
 * or its type name.
 */
#include "zlm/parser/Zorun_ZLMPDefinitionsInspector.h"

#include "core/foundation/Zorun_PanicErrors.h"
#include "core/foundation/Zorun_TextHelpers.h"
#include "core/types/Zorun_ReservedWords.h"

#include <utility>

namespace Zorun::ZLMP {

namespace {
const std::string InspectorComponent = "Zorun.ZLMP.DefinitionsInspector";

// The type tag and the node's class must both match; a null node also ends in the panic, since
// casting it gives null.
template <typename Target>
std::shared_ptr<Target> inspectorCast(const DefinitionsInspector::Result& result,
                                      DefinitionsInspector::Result::Type type, const std::string& context,
                                      const std::string& message) {
    auto node = result.type == type ? std::dynamic_pointer_cast<Target>(result.node) : nullptr;
    if (!node) {
        throw PanicErrors::panic(InspectorComponent, context, message);
    }
    return node;
}
}  // namespace

bool DefinitionsInspector::Result::isConceptClubOrAnyConcept() const {
    if (isFound() && (type == Type::Concept || type == Type::Club)) {
        return true;
    }
    // Tests the name alone, whatever the status and type are, so this line decides for every
    // result that is not a found concept or club.
    return isKeywordOf(name);
}

std::shared_ptr<NodeConcept> DefinitionsInspector::Result::asConcept() const {
    return inspectorCast<NodeConcept>(*this, Type::Concept, "asConcept", "not a concept");
}

std::shared_ptr<NodeClub> DefinitionsInspector::Result::asClub() const {
    return inspectorCast<NodeClub>(*this, Type::Club, "asClub", "not a club");
}

std::shared_ptr<NodeEnumeration> DefinitionsInspector::Result::asEnumeration() const {
    return inspectorCast<NodeEnumeration>(*this, Type::Enumeration, "asEnumeration", "not a enum");
}

std::shared_ptr<NodeStructure> DefinitionsInspector::Result::asStructure() const {
    return inspectorCast<NodeStructure>(*this, Type::Structure, "asStructure", "not a struct");
}

// A definition's name comes from its node, not from the written name, so a bare name resolved
// outside every block still yields its name space.
TypeName DefinitionsInspector::Result::typeName() const {
    switch (type) {
    case Type::Any:
    case Type::AnyConcept:
    case Type::Primitive:
        return TypeName(name);
    case Type::Concept:
        return asConcept()->typeName();
    case Type::Club:
        return asClub()->typeName();
    case Type::Enumeration:
        return asEnumeration()->typeName();
    case Type::Structure:
        return asStructure()->typeName();
    default:
        throw PanicErrors::panic(InspectorComponent, "typeName", "Result::Type is not handled");
    }
}

// Nodes added to the model after this are not found, so the model must be complete first. The loop
// order matters too: of two definitions with the same representation, a concept wins over a
// structure.
DefinitionsInspector::DefinitionsInspector(std::shared_ptr<Definitions> definitions)
    : definitions_(std::move(definitions)) {
    for (const auto& node : definitions_->concepts) {
        index(node);
    }
    for (const auto& node : definitions_->clubs) {
        index(node);
    }
    for (const auto& node : definitions_->enumerations) {
        index(node);
    }
    for (const auto& node : definitions_->structures) {
        index(node);
    }
}

std::shared_ptr<DefinitionsInspector> DefinitionsInspector::make(std::shared_ptr<Definitions> definitions) {
    return std::make_shared<DefinitionsInspector>(std::move(definitions));
}

// The two maps treat duplicates differently: emplace keeps the first node for a representation,
// while the bare-name list keeps both. A type defined twice thus resolves when qualified but is
// ambiguous when looked up bare from the global name space.
void DefinitionsInspector::index(const std::shared_ptr<NodeNamedInNameSpace>& node) {
    const TypeName typeName = node->typeName();
    qualifiedIndex_.emplace(typeName.representation(), node);
    nameIndex_[typeName.name()].push_back(node);
}

DefinitionsInspector::Result DefinitionsInspector::found(std::string name, const std::shared_ptr<Node>& node) const {
    Result result;
    result.status = Result::Status::Found;
    result.name = std::move(name);
    result.node = node;
    if (std::dynamic_pointer_cast<NodeConcept>(node)) {
        result.type = Result::Type::Concept;
    } else if (std::dynamic_pointer_cast<NodeClub>(node)) {
        result.type = Result::Type::Club;
    } else if (std::dynamic_pointer_cast<NodeEnumeration>(node)) {
        result.type = Result::Type::Enumeration;
    } else if (std::dynamic_pointer_cast<NodeStructure>(node)) {
        result.type = Result::Type::Structure;
    }
    return result;
}

DefinitionsInspector::Result DefinitionsInspector::resolve(const std::string& name,
                                                           const NameSpace& nameSpace) const {
    Result result;
    result.name = name;
    std::string key = name;
    // Keywords are matched before definitions, so a definition named like one can be reached only
    // by its qualified name.
    if (!hasNameSpaceSeparator(name)) {
        if (isKeyword(name) || isKeywordOf(name) || matchesKeywordGroupB(name)) {
            result.status = Result::Status::Found;
            result.type = isKeyword(name)     ? Result::Type::Any
                          : isKeywordOf(name) ? Result::Type::AnyConcept
                                              : Result::Type::Primitive;
            return result;
        }
        // The name inside a block is not retried here: the global path is taken only when the
        // writer stands outside every block.
        if (nameSpace.isGlobal()) {
            const auto entry = nameIndex_.find(name);
            if (entry == nameIndex_.end()) {
                return result;
            }
            if (entry->second.size() == 1) {
                return found(name, entry->second.front());
            }
            result.status = Result::Status::Ambiguous;
            for (const auto& node : entry->second) {
                result.candidates.push_back(node->typeName().representation());
            }
            return result;
        }
        // The key has to be spelled exactly as representation() spells it in index, or the lookup
        // misses.
        key = nameSpace.qualifiedName(name);
    }
    const auto entry = qualifiedIndex_.find(key);
    if (entry == qualifiedIndex_.end()) {
        // An unknown name is reported in the qualified form that was searched.
        result.name = std::move(key);
        return result;
    }
    return found(std::move(key), entry->second);
}

}  // namespace Zorun::ZLMP
