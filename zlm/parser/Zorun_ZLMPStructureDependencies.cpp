/*
 * Builds a graph of which structures are named in the field types of which others, and searches it
 * for a way back to a given structure. Type resolution has to come first, because the constructor
 * reads resolved names.
 */
#include "zlm/parser/Zorun_ZLMPStructureDependencies.h"

#include "zlm/model/Zorun_ZLMKeyNumbering.h"
#include "zlm/parser/Zorun_ZLMPRecursionSearch.h"
#include "zlm/parser/Zorun_ZLMPTypeNodeWalk.h"

#include <iostream>

namespace Zorun::ZLMP {

StructureDependencies::StructureDependencies(const std::vector<std::shared_ptr<NodeStructure>>& structures) {
    // All names are gathered before any field is read, so a field may name a structure that comes
    // later in the list.
    for (const auto& structure : structures) {
        structureNames_.insert(structure->typeName());
    }
    for (const auto& structure : structures) {
        std::set<TypeName> contained;
        for (const auto& field : structure->fields) {
            forEachTypeReference(field->type, [&](const NodeTypeReference& reference) {
                const TypeName& name = reference.resolved_type_name.value();
                if (isStructure(name)) {
                    contained.insert(name);
                }
            });
        }
        dependencies_.emplace(structure->typeName(), std::move(contained));
    }
}

std::optional<TypeName> StructureDependencies::recursiveWith(const TypeName& origin) const {
    // A structure that names itself is returned at once, as the search tests the origin's own set
    // first.
    return findRecursion(dependencies_, origin);
}

void StructureDependencies::dump() const {
    writeZLMDependencyLines(std::cout, "Structure Dependencies:", dependencies_, "<--",
                            [](const TypeName& typeName) { return typeName.representation(); });
}

}  // namespace Zorun::ZLMP
