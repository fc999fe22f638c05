#pragma once

#include "core/types/Zorun_NameSpace.h"

#include <map>
#include <memory>
#include <set>
#include <vector>

namespace Zorun {

class ZLMDefinitionsInspector;

// The name spaces of one ZLM definitions in an order in which each comes after the
// name spaces whose types its concepts, clubs and structures use; for writing the
// name-space blocks of the definitions.
class ZLMNameSpaceDependencies {
public:
    // Records, for each name space of the inspector, the other non-global name spaces
    // named by its concepts' parents, its clubs' members and its structures' field types.
    explicit ZLMNameSpaceDependencies(const std::shared_ptr<ZLMDefinitionsInspector>& inspector);

    // The name spaces, each after those it uses; unrelated ones in descending uuid
    // order. Throws std::out_of_range ("map::at") when a used name space holds no type
    // of the definitions.
    std::vector<NameSpace> orderedNameSpaces() const;

    // Writes "Namespace dependencies:" and one line "<name> <-- {<used names>}" per name
    // space in uuid order to standard output.
    void dump() const;

private:
    const std::map<NameSpace, std::set<NameSpace>> dependencies_;
};

}  // namespace Zorun
