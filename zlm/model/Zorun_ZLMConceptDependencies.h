#pragma once

#include "core/types/Zorun_TypeName.h"

#include <map>
#include <memory>
#include <set>
#include <vector>

namespace Zorun {

class ZLMConcept;
class ZLMDefinitions;

// The concepts of one ZLM definitions in an order in which each concept comes after
// its parent, for registering parents before their children. Of two concepts with one
// type name, the first in list order stands for both.
class ZLMConceptDependencies {
public:
    // Records each concept and its parent's name; nothing is ordered yet.
    explicit ZLMConceptDependencies(std::shared_ptr<ZLMDefinitions> definitions);

    // The concepts so that a parent comes before its children; unrelated concepts come
    // in reverse list order. Throws std::out_of_range ("map::at") when a parent is not
    // a concept of the list.
    std::vector<std::shared_ptr<ZLMConcept>> orderedConcepts() const;

    // A copy of the names the concept depends on (its parent's), empty for an unknown
    // name.
    std::set<TypeName> dependencies(const TypeName& typeName) const;

    // Writes "Dependencies:", one line "<concept> <- {<parent>}" per concept in type name
    // order and "Ordered concepts: <ordered concepts>" to standard output. Throws
    // std::out_of_range ("map::at") where a parent is not a concept.
    void dump() const;

private:
    const std::shared_ptr<ZLMDefinitions> definitions_;
    const std::map<TypeName, std::set<TypeName>> dependencies_;
    const std::map<TypeName, std::shared_ptr<ZLMConcept>> concepts_;
};

}  // namespace Zorun
