#pragma once

#include "core/types/Zorun_TypeName.h"

#include <map>
#include <memory>
#include <set>
#include <vector>

namespace Zorun {

class ZLMDefinitionsInspector;
class ZLMType;

// The user types (concepts, clubs, enumerations, structures) that chosen type
// expressions use, directly or through other types, in an order in which each type
// comes after the types it uses; for writing the types an item needs before the item.
class ZLMTypeDependencies {
public:
    // An empty collection over the inspected definitions.
    explicit ZLMTypeDependencies(std::shared_ptr<ZLMDefinitionsInspector> inspector);

    // Collects every user type the expression (which may be null) uses: the named
    // concepts with their parents, clubs with their members, structures with the types
    // of their fields, and enumerations. A type already collected is not walked again,
    // so cyclic definitions end the walk. Throws the inspector's TypeErrors code 90 for
    // a concept, club or structure the definitions do not hold (the name stays
    // collected).
    void addType(const std::shared_ptr<ZLMType>& type);

    // The collected types that have a definition, each after the types it uses
    // directly; unrelated types come in descending type name order. Throws
    // std::out_of_range ("map::at") when a structure uses an enumeration, concept or
    // club the definitions do not hold.
    std::vector<TypeName> orderedTypes();

    // The type names collected so far.
    const std::set<TypeName>& types() const noexcept { return types_; }

    // Writes "Dependencies:", one line "<type> <- {<used>}" per dependency recorded by
    // an earlier orderedTypes, then "Ordered types: <ordered types>" to standard output.
    void dump();

private:
    // Records the direct dependencies of each collected type not recorded yet.
    void completeDependencies();

    const std::shared_ptr<ZLMDefinitionsInspector> inspector_;
    std::set<TypeName> types_;
    std::map<TypeName, std::set<TypeName>> dependencies_;
};

}  // namespace Zorun
