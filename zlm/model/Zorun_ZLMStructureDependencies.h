#pragma once

#include "core/types/Zorun_TypeName.h"

#include <map>
#include <memory>
#include <set>

namespace Zorun {

class ZLMDefinitions;
class ZLMStructure;

// For the structures of one ZLM definitions, which structures the fields of each use,
// directly or inside containers (not through keys, vecs or mats). Built for one
// ordering; the definitions must not change while it is used. Of two structures with
// one type name, the first in list order stands for both.
class ZLMStructureDependencies {
public:
    // Indexes the structures of the definitions and collects what each one uses.
    explicit ZLMStructureDependencies(std::shared_ptr<ZLMDefinitions> definitions);

    // A copy of the type names of the structures that the named structure uses; empty
    // when the name is not a structure of the definitions.
    std::set<TypeName> usedStructures(const TypeName& typeName) const;

    // Writes "Dependencies:", one line "<structure> <- {<used>}" per structure in type
    // name order and "Ordered structs: <ordered structures>" to standard output.
    void dump() const;

    const std::shared_ptr<ZLMDefinitions> definitions;
    const std::map<TypeName, std::set<TypeName>> dependencies;
    const std::map<TypeName, std::shared_ptr<ZLMStructure>> structures;
};

}  // namespace Zorun
