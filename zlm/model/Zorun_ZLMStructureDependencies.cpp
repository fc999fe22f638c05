/*
 * Works out which structures of one set of definitions use which others, by walking the field
 * types and keeping the names that belong to structures. The constructor fills both maps once from
 * the same list, so they have the same keys. ZLMStructure::orderedStructures and dump rely on this
 * when they look up a name from one map in the other with at().
 */
#include "zlm/model/Zorun_ZLMStructureDependencies.h"

#include "zlm/model/Zorun_ZLMDefinitions.h"
#include "zlm/model/Zorun_ZLMKeyNumbering.h"
#include "zlm/model/Zorun_ZLMStructure.h"
#include "zlm/model/Zorun_ZLMTypeWalk.h"

#include <iostream>
#include <string>
#include <utility>
#include <vector>

namespace Zorun {

namespace {

// Every structure by its type name, the first of a name in list order.
std::map<TypeName, std::shared_ptr<ZLMStructure>> structuresByTypeName(const ZLMDefinitions& definitions) {
    std::map<TypeName, std::shared_ptr<ZLMStructure>> structures;
    for (const std::shared_ptr<ZLMStructure>& structure : definitions.structures) {
        // emplace leaves an existing entry alone, so a later structure of the same name does not
        // replace the first.
        structures.emplace(structure->type_name, structure);
    }
    return structures;
}

// For each structure, the structures named by the references its field types reach.
std::map<TypeName, std::set<TypeName>> structureUses(const ZLMDefinitions& definitions) {
    // The names are complete before the first field is walked, so a field may refer to a structure
    // that stands later in the list.
    std::set<TypeName> structureNames;
    for (const std::shared_ptr<ZLMStructure>& structure : definitions.structures) {
        structureNames.insert(structure->type_name);
    }
    std::map<TypeName, std::set<TypeName>> dependencies;
    for (const std::shared_ptr<ZLMStructure>& structure : definitions.structures) {
        std::set<TypeName> used;
        ZLMTypeWalk walk(false);
        for (const std::shared_ptr<ZLMStructureField>& field : structure->fields) {
            walk.schedule(field->type);
            walk.run([&](const ZLMTypeReference& reference, ZLMTypeWalk&) {
                // The test is by name, not by the domain of the reference. A structure that refers
                // to itself ends up in its own set.
                if (structureNames.contains(reference.type_name)) {
                    used.insert(reference.type_name);
                }
            });
        }
        // A structure that uses no other still gets an entry, with an empty set; the at() in the
        // ordering needs it.
        dependencies.emplace(structure->type_name, std::move(used));
    }
    return dependencies;
}

std::vector<std::string> structureTexts(const std::vector<std::shared_ptr<ZLMStructure>>& structures) {
    std::vector<std::string> texts;
    texts.reserve(structures.size());
    for (const std::shared_ptr<ZLMStructure>& structure : structures) {
        texts.push_back(structure->representation());
    }
    return texts;
}

}  // namespace

// The maps read this->definitions because the parameter of the same name is already moved from.
// The member must stay declared before both maps.
ZLMStructureDependencies::ZLMStructureDependencies(std::shared_ptr<ZLMDefinitions> definitions)
    : definitions(std::move(definitions)),
      dependencies(structureUses(*this->definitions)),
      structures(structuresByTypeName(*this->definitions)) {}

std::set<TypeName> ZLMStructureDependencies::usedStructures(const TypeName& typeName) const {
    const auto found = dependencies.find(typeName);
    return found != dependencies.end() ? found->second : std::set<TypeName>{};
}

void ZLMStructureDependencies::dump() const {
    writeZLMDependencyLines(std::cout, "Dependencies:", dependencies, "<-",
                            [this](const TypeName& typeName) { return structures.at(typeName)->representation(); });
    writeZLMOrderLine(std::cout, "Ordered structs: ", structureTexts(ZLMStructure::orderedStructures(*this)));
}

}  // namespace Zorun
