/*
 * Derives a graph of name spaces from the resolved types of a node model. The constructor goes
 * over the concepts, memberships and structures once for each name space block, and the finished
 * map then serves both the recursion search and the dump.
 */
#include "zlm/parser/Zorun_ZLMPNameSpaceDependencies.h"

#include "zlm/model/Zorun_ZLMKeyNumbering.h"
#include "zlm/parser/Zorun_ZLMPRecursionSearch.h"
#include "zlm/parser/Zorun_ZLMPTypeNodeWalk.h"

#include <iostream>

namespace Zorun::ZLMP {

NameSpaceDependencies::NameSpaceDependencies(const std::shared_ptr<Definitions>& definitions) {
    for (const auto& block : definitions->nameSpaces) {
        const UUId& own = block->uuid();
        std::set<NameSpace> used;
        const auto use = [&](const NameSpace& nameSpace) {
            if (nameSpace.uuid() != own) {
                used.insert(nameSpace);
            }
        };
        for (const auto& conceptNode : definitions->concepts) {
            // The resolved parent is read only when a parent was written; value() throws
            // std::bad_optional_access if that parent was not resolved.
            if (conceptNode->name_space.uuid() == own && conceptNode->parent_token != nullptr) {
                use(conceptNode->resolved_parent_type_name.value().nameSpace());
            }
        }
        for (const auto& membership : definitions->memberships) {
            if (membership->name_space.uuid() == own) {
                use(membership->resolved_club_type_name.value().nameSpace());
                use(membership->resolved_concept_type_name.value().nameSpace());
            }
        }
        for (const auto& structure : definitions->structures) {
            if (structure->name_space.uuid() != own) {
                continue;
            }
            for (const auto& field : structure->fields) {
                forEachTypeReference(field->type, [&](const NodeTypeReference& reference) {
                    const NameSpace& nameSpace = reference.resolved_type_name.value().nameSpace();
                    // A field type in the global name space adds no edge.
                    if (!nameSpace.isGlobal()) {
                        use(nameSpace);
                    }
                });
            }
        }
        // A block that uses nothing still gets an entry, with an empty set.
        dependencies_.emplace(block->name_space, std::move(used));
    }
}

// With A using B, B using C and C using A, a search from A enters A, B and C in turn and returns
// C, whose set holds A.
std::optional<NameSpace> NameSpaceDependencies::recursiveWith(const NameSpace& origin) const {
    return findRecursion(dependencies_, origin);
}

void NameSpaceDependencies::dump() const {
    writeZLMDependencyLines(std::cout, "Namespace dependencies:", dependencies_, "<--",
                            [](const NameSpace& nameSpace) { return nameSpace.name(); });
}

}  // namespace Zorun::ZLMP
