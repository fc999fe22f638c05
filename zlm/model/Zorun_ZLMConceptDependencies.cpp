/*
 * Answers which concept depends on which, and in what order to take them. The constructor builds
 * two maps by type name, one to parents and one to concepts; the ordering works on names alone and
 * is turned back into concepts at the end.
 */
#include "zlm/model/Zorun_ZLMConceptDependencies.h"

#include "zlm/model/Zorun_ZLMDefinitions.h"
#include "zlm/model/Zorun_ZLMKeyNumbering.h"

#include <iostream>
#include <string>
#include <utility>

namespace Zorun {

namespace {

// Each concept's name with its parent's name, or none; the first concept of a name wins.
std::map<TypeName, std::set<TypeName>> conceptParents(const ZLMDefinitions& definitions) {
    std::map<TypeName, std::set<TypeName>> dependencies;
    for (const std::shared_ptr<ZLMConcept>& conceptItem : definitions.concepts) {
        std::set<TypeName> parents;
        // A concept has at most one parent, so the set holds no name or one.
        if (conceptItem->parent != nullptr) {
            parents.insert(conceptItem->parent->type_name);
        }
        dependencies.emplace(conceptItem->type_name, std::move(parents));
    }
    return dependencies;
}

std::map<TypeName, std::shared_ptr<ZLMConcept>> conceptsByTypeName(const ZLMDefinitions& definitions) {
    std::map<TypeName, std::shared_ptr<ZLMConcept>> concepts;
    for (const std::shared_ptr<ZLMConcept>& conceptItem : definitions.concepts) {
        // emplace keeps the first entry, as in conceptParents, so both maps describe the same
        // concept when a name repeats.
        concepts.emplace(conceptItem->type_name, conceptItem);
    }
    return concepts;
}

}  // namespace

// The maps read definitions_, not the emptied parameter, so definitions_ must be declared before
// them and must not be null.
ZLMConceptDependencies::ZLMConceptDependencies(std::shared_ptr<ZLMDefinitions> definitions)
    : definitions_(std::move(definitions)),
      dependencies_(conceptParents(*definitions_)),
      concepts_(conceptsByTypeName(*definitions_)) {}

std::vector<std::shared_ptr<ZLMConcept>> ZLMConceptDependencies::orderedConcepts() const {
    ZLMKeyNumbering<TypeName> numbering;
    for (const std::shared_ptr<ZLMConcept>& conceptItem : definitions_->concepts) {
        numbering.add(conceptItem->type_name);
    }
    // The explicit return type makes the lambda hand out the stored set by reference instead of
    // copying it. The maps date from construction, so a concept added to the list since then would
    // make at throw.
    const std::vector<TypeName> order = numbering.order(
        [&](const TypeName& typeName) -> const std::set<TypeName>& { return dependencies_.at(typeName); });
    std::vector<std::shared_ptr<ZLMConcept>> concepts;
    concepts.reserve(order.size());
    for (const TypeName& typeName : order) {
        concepts.push_back(concepts_.at(typeName));
    }
    return concepts;
}

std::set<TypeName> ZLMConceptDependencies::dependencies(const TypeName& typeName) const {
    const auto found = dependencies_.find(typeName);
    // An unknown name gives the same empty set as a concept without a parent.
    return found != dependencies_.end() ? found->second : std::set<TypeName>{};
}

void ZLMConceptDependencies::dump() const {
    writeZLMDependencyLines(std::cout, "Dependencies:", dependencies_, "<-",
                            [this](const TypeName& typeName) { return concepts_.at(typeName)->representation(); });
    std::vector<std::string> orderedTexts;
    // The order is worked out afresh on each call, not cached.
    for (const std::shared_ptr<ZLMConcept>& conceptItem : orderedConcepts()) {
        orderedTexts.push_back(conceptItem->representation());
    }
    writeZLMOrderLine(std::cout, "Ordered concepts: ", orderedTexts);
}

}  // namespace Zorun
