#pragma once

#include "core/types/Zorun_TypeName.h"
#include "zlm/parser/Zorun_ZLMPDefinitions.h"

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace Zorun::ZLMP {

// For every structure, the structures named anywhere in its field types (itself
// included). Reads the resolved type names of the field types.
class StructureDependencies {
public:
    // The complete graph of the structures. Throws std::bad_optional_access when a
    // field's type reference was never resolved.
    explicit StructureDependencies(const std::vector<std::shared_ptr<NodeStructure>>& structures);

    // A structure that contains the origin and is reached from it, or none.
    std::optional<TypeName> recursiveWith(const TypeName& origin) const;

    // Whether the name is the type name of one of the structures.
    bool isStructure(const TypeName& typeName) const { return structureNames_.count(typeName) != 0; }

    // Writes "Structure Dependencies:" and one line per structure to standard output.
    void dump() const;

    const std::map<TypeName, std::set<TypeName>>& dependencies() const noexcept { return dependencies_; }

private:
    std::set<TypeName> structureNames_;
    std::map<TypeName, std::set<TypeName>> dependencies_;
};

}  // namespace Zorun::ZLMP
