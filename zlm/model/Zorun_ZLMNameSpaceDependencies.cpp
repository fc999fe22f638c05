/*
 * Finds which name spaces use types of which others and orders them so that used ones come first.
 * The constructor computes the whole dependency map once from the inspector, and the ordering and
 * the dump read only that map. Attachments and function pools add no dependencies.
 */
#include "zlm/model/Zorun_ZLMNameSpaceDependencies.h"

#include "zlm/convert/Zorun_ZLMDefinitionsInspector.h"
#include "zlm/model/Zorun_ZLMDefinitions.h"
#include "zlm/model/Zorun_ZLMKeyNumbering.h"
#include "zlm/model/Zorun_ZLMTypeWalk.h"

#include <iostream>
#include <string>

namespace Zorun {

namespace {

// The name spaces other than the global one and the given one that the references of
// the types of the name space's concepts, clubs and structures belong to.
std::set<NameSpace> nameSpaceUses(const ZLMDefinitions& definitions, const NameSpace& nameSpace) {
    std::set<NameSpace> used;
    ZLMTypeWalk walk(true);
    // Walks each expression in turn, so that a name space first met keeps its name.
    const auto walkTypes = [&](const auto& types) {
        // One walk object serves all calls; each call schedules its types and runs them before the
        // next are scheduled.
        walk.schedule(types);
        walk.run([&](const ZLMTypeReference& reference, ZLMTypeWalk&) {
            const NameSpace& referenced = reference.type_name.nameSpace();
            // A name space using its own types must not depend on itself, as it could then never
            // come after all its dependencies.
            if (!referenced.isGlobal() && referenced != nameSpace) {
                used.insert(referenced);
            }
        });
    };
    const auto inNameSpace = [&](const TypeName& typeName) { return typeName.nameSpace() == nameSpace; };
    for (const std::shared_ptr<ZLMConcept>& conceptItem : definitions.concepts) {
        if (inNameSpace(conceptItem->type_name)) {
            walkTypes(std::vector<std::shared_ptr<ZLMTypeReference>>{conceptItem->parent});
        }
    }
    for (const std::shared_ptr<ZLMClub>& club : definitions.clubs) {
        if (inNameSpace(club->type_name)) {
            walkTypes(club->members);
        }
    }
    for (const std::shared_ptr<ZLMStructure>& structure : definitions.structures) {
        if (inNameSpace(structure->type_name)) {
            for (const std::shared_ptr<ZLMStructureField>& field : structure->fields) {
                walkTypes(std::vector<std::shared_ptr<ZLMType>>{field->type});
            }
        }
    }
    return used;
}

std::map<NameSpace, std::set<NameSpace>> nameSpaceDependencies(const ZLMDefinitionsInspector& inspector) {
    std::map<NameSpace, std::set<NameSpace>> dependencies;
    for (const NameSpace& nameSpace : inspector.nameSpaces()) {
        // Name spaces without uses still get an entry with an empty set, because the ordering
        // numbers only the keys of this map. Each name space scans the definitions anew.
        dependencies.emplace(nameSpace, nameSpaceUses(*inspector.definitions(), nameSpace));
    }
    return dependencies;
}

}  // namespace

// The inspector must not be null and is needed only during construction.
ZLMNameSpaceDependencies::ZLMNameSpaceDependencies(const std::shared_ptr<ZLMDefinitionsInspector>& inspector)
    : dependencies_(nameSpaceDependencies(*inspector)) {}

// Numbers follow the map's key order. If A (0) uses B (1), the edge runs from 1 to 0 and the
// result is B, A.
std::vector<NameSpace> ZLMNameSpaceDependencies::orderedNameSpaces() const {
    ZLMKeyNumbering<NameSpace> numbering;
    for (const auto& entry : dependencies_) {
        numbering.add(entry.first);
    }
    // The lookup always succeeds, since the keys asked for come from this same map; the explicit
    // return type avoids copying each set.
    return numbering.order(
        [this](const NameSpace& nameSpace) -> const std::set<NameSpace>& { return dependencies_.at(nameSpace); });
}

// Prints the recorded map without ordering it, so a used name space that is not itself a key is
// still printed rather than causing a throw.
void ZLMNameSpaceDependencies::dump() const {
    writeZLMDependencyLines(std::cout, "Namespace dependencies:", dependencies_, "<--",
                            [](const NameSpace& nameSpace) { return nameSpace.name(); });
}

}  // namespace Zorun
