/*
 * Collects the user types that type expressions reach and sorts them so that used types come
 * first. This takes two stages: addType follows references through the definitions and gathers
 * names in types_, and orderedTypes then has completeDependencies record the direct uses of those
 * names in dependencies_ before it numbers them. Both containers grow and are not cleared, so
 * addType may be called again after an ordering, and the next orderedTypes covers the old and new
 * types together.
 */
#include "zlm/model/Zorun_ZLMTypeDependencies.h"

#include "zlm/convert/Zorun_ZLMDefinitionsInspector.h"
#include "zlm/model/Zorun_ZLMDefinitions.h"
#include "zlm/model/Zorun_ZLMKeyNumbering.h"
#include "zlm/model/Zorun_ZLMTypeWalk.h"

#include <iostream>
#include <string>
#include <utility>

namespace Zorun {

namespace {

// These are the domains that addType collects, and the two must agree: a domain accepted here but
// not collected there would give orderedTypes a dependency without an entry, and its at() would
// throw.
bool isUserTypeDomain(ZLMTypeReferenceDomain domain) {
    return domain == ZLMTypeReferenceDomain::Concept || domain == ZLMTypeReferenceDomain::Club ||
           domain == ZLMTypeReferenceDomain::Enumeration || domain == ZLMTypeReferenceDomain::Structure;
}

// The user types that the field types of a structure name, without entering them.
std::set<TypeName> structureDirectTypes(const ZLMStructure& structure) {
    std::set<TypeName> used;
    ZLMTypeWalk walk(true);
    for (const std::shared_ptr<ZLMStructureField>& field : structure.fields) {
        walk.schedule(field->type);
        // The visitor schedules nothing further, so the walk stays within the field types. For a
        // field of type map<A, B> with structures A and B it records A and B, but not the types of
        // their own fields.
        walk.run([&](const ZLMTypeReference& reference, ZLMTypeWalk&) {
            if (isUserTypeDomain(reference.domain)) {
                used.insert(reference.type_name);
            }
        });
    }
    return used;
}

std::vector<std::string> typeNameTexts(const std::vector<TypeName>& typeNames) {
    std::vector<std::string> texts;
    texts.reserve(typeNames.size());
    for (const TypeName& typeName : typeNames) {
        texts.push_back(typeName.representation());
    }
    return texts;
}

}  // namespace

ZLMTypeDependencies::ZLMTypeDependencies(std::shared_ptr<ZLMDefinitionsInspector> inspector)
    : inspector_(std::move(inspector)) {}

void ZLMTypeDependencies::addType(const std::shared_ptr<ZLMType>& type) {
    ZLMTypeWalk walk(true);
    walk.schedule(type);
    walk.run([this](const ZLMTypeReference& reference, ZLMTypeWalk& next) {
        const TypeName& typeName = reference.type_name;
        switch (reference.domain) {
        case ZLMTypeReferenceDomain::Concept:
            // The name is inserted before the parent is scheduled, and the parent is scheduled on
            // the first insertion alone. A chain that leads back to this concept therefore stops
            // here. The clubs and structures below follow the same pattern.
            if (types_.insert(typeName).second) {
                next.schedule(inspector_->checkConcept(typeName)->parent);
            }
            break;
        case ZLMTypeReferenceDomain::Club:
            if (types_.insert(typeName).second) {
                next.schedule(inspector_->checkClub(typeName)->members);
            }
            break;
        case ZLMTypeReferenceDomain::Enumeration:
            // An enumeration leads to no further types, so it is not looked up and a missing one
            // goes unnoticed at this point.
            types_.insert(typeName);
            break;
        case ZLMTypeReferenceDomain::Structure:
            if (types_.insert(typeName).second) {
                const std::shared_ptr<ZLMStructure> structure = inspector_->checkStructure(typeName);
                std::vector<std::shared_ptr<ZLMType>> fieldTypes;
                fieldTypes.reserve(structure->fields.size());
                for (const std::shared_ptr<ZLMStructureField>& field : structure->fields) {
                    fieldTypes.push_back(field->type);
                }
                // The field types join the walk that is already running, so nested structures are
                // handled by this same visitor without recursion in addType.
                next.schedule(fieldTypes);
            }
            break;
        // Primitives and the any keywords have no definition to write, so they are not collected.
        default:
            break;
        }
    });
}

void ZLMTypeDependencies::completeDependencies() {
    const ZLMDefinitions& definitions = *inspector_->definitions();
    // The dependencies come as a callable so that they are worked out just for collected types
    // without an entry. Where two definitions share a name, the first one visited supplies the
    // entry.
    const auto record = [this](const TypeName& typeName, auto&& dependenciesOf) {
        if (types_.contains(typeName) && !dependencies_.contains(typeName)) {
            dependencies_.emplace(typeName, dependenciesOf());
        }
    };
    for (const std::shared_ptr<ZLMConcept>& conceptItem : definitions.concepts) {
        record(conceptItem->type_name, [&] {
            std::set<TypeName> parents;
            // A concept without a parent gets an empty set, which still makes it an entry to be
            // ordered.
            if (conceptItem->parent != nullptr) {
                parents.insert(conceptItem->parent->type_name);
            }
            return parents;
        });
    }
    for (const std::shared_ptr<ZLMClub>& club : definitions.clubs) {
        record(club->type_name, [&] {
            std::set<TypeName> members;
            for (const std::shared_ptr<ZLMTypeReference>& member : club->members) {
                members.insert(member->type_name);
            }
            return members;
        });
    }
    for (const std::shared_ptr<ZLMEnumeration>& enumeration : definitions.enumerations) {
        // The empty set is needed: without it, a structure that uses the enumeration would make
        // the lookup in orderedTypes fail.
        record(enumeration->type_name, [] { return std::set<TypeName>{}; });
    }
    for (const std::shared_ptr<ZLMStructure>& structure : definitions.structures) {
        record(structure->type_name, [&] { return structureDirectTypes(*structure); });
    }
}

std::vector<TypeName> ZLMTypeDependencies::orderedTypes() {
    completeDependencies();
    ZLMKeyNumbering<TypeName> numbering;
    // Goes through the recorded entries rather than types_, so a collected name without a
    // definition is left out of the numbering.
    for (const auto& entry : dependencies_) {
        numbering.add(entry.first);
    }
    return numbering.order(
        [this](const TypeName& typeName) -> const std::set<TypeName>& { return dependencies_.at(typeName); });
}

void ZLMTypeDependencies::dump() {
    writeZLMDependencyLines(std::cout, "Dependencies:", dependencies_, "<-",
                            [](const TypeName& typeName) { return typeName.representation(); });
    // The ordering runs after the dependency lines are written, so if it throws, those lines are
    // already out.
    writeZLMOrderLine(std::cout, "Ordered types: ", typeNameTexts(orderedTypes()));
}

}  // namespace Zorun
