#pragma once

#include "core/types/Zorun_Type.h"
#include "core/types/Zorun_TypeName.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Zorun {

// A concept (code 30): a named kind of thing whose instances are identified by keys.
// A concept may refine one parent concept, fixed at construction, so concepts form a
// forest. Identified by its runtime id, which the registry derives from the name and
// the parent's runtime id.
class TypeConcept final : public Type {
public:
    TypeConcept(TypeName typeName, const UUId& runtimeId, std::shared_ptr<TypeConcept> parent,
                std::string documentation);

    // The registry's only way to create a concept.
    static std::shared_ptr<TypeConcept> make(TypeName typeName, const UUId& runtimeId,
                                             std::shared_ptr<TypeConcept> parent, std::string documentation);
    // The same object as a concept; TypeErrors code 110 for another code.
    static std::shared_ptr<TypeConcept> cast(const std::shared_ptr<Type>& type);
    // The shared placeholder concept "Invalid" with the nil runtime id, the concept of
    // default keys.
    static std::shared_ptr<TypeConcept> invalidConcept();

    const TypeName& typeName() const noexcept { return typeName_; }
    const std::shared_ptr<TypeConcept>& parent() const noexcept { return parent_; }
    const std::string& documentation() const noexcept { return documentation_; }

    // Whether the other concept is this concept or one of its ancestors, compared by
    // runtime id.
    bool isMember(const std::shared_ptr<TypeConcept>& other) const noexcept;

    using Type::representation;
    // The type name seen from the name space.
    std::string representation(const NameSpace& nameSpace) const override;

private:
    const TypeName typeName_;
    const std::shared_ptr<TypeConcept> parent_;
    const std::string documentation_;
};

// Every concept of the map once, each parent ahead of its children (the depth-first
// order of the dependency graph over the concepts numbered by runtime id). A parent
// missing from the map throws std::out_of_range.
std::vector<std::shared_ptr<TypeConcept>> orderConceptsByParent(
    const std::map<UUId, std::shared_ptr<TypeConcept>>& concepts);

}  // namespace Zorun
