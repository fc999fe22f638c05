#include "core/types/Zorun_TypeConcept.h"

#include "core/types/Zorun_TypeCast.h"
#include "core/types/Zorun_TypeOrdering.h"

namespace Zorun {

namespace {
const std::string TypeConceptComponent = "Zorun.TypeConcept";
}

TypeConcept::TypeConcept(TypeName typeName, const UUId& runtimeId, std::shared_ptr<TypeConcept> parent,
                         std::string documentation)
    : Type(TypeCode::Concept, runtimeId),
      typeName_(std::move(typeName)),
      parent_(std::move(parent)),
      documentation_(std::move(documentation)) {}

std::shared_ptr<TypeConcept> TypeConcept::make(TypeName typeName, const UUId& runtimeId,
                                               std::shared_ptr<TypeConcept> parent, std::string documentation) {
    return std::make_shared<TypeConcept>(std::move(typeName), runtimeId, std::move(parent), std::move(documentation));
}

std::shared_ptr<TypeConcept> TypeConcept::cast(const std::shared_ptr<Type>& type) {
    return castType<TypeConcept>(type, TypeCode::Concept, TypeConceptComponent);
}

std::shared_ptr<TypeConcept> TypeConcept::invalidConcept() {
    static const std::shared_ptr<TypeConcept> shared =
        make(TypeName("Invalid"), UUId::nil(), nullptr, "The invalid concept for default initialization.");
    return shared;
}

bool TypeConcept::isMember(const std::shared_ptr<TypeConcept>& other) const noexcept {
    for (const TypeConcept* current = this; current != nullptr; current = current->parent_.get()) {
        if (current->runtimeId() == other->runtimeId()) {
            return true;
        }
    }
    return false;
}

std::string TypeConcept::representation(const NameSpace& nameSpace) const {
    return typeName_.representation(nameSpace);
}

std::vector<std::shared_ptr<TypeConcept>> orderConceptsByParent(
    const std::map<UUId, std::shared_ptr<TypeConcept>>& concepts) {
    return orderByDependencies(concepts, [](const TypeConcept& conceptType) {
        std::vector<UUId> parents;
        if (conceptType.parent()) {
            parents.push_back(conceptType.parent()->runtimeId());
        }
        return parents;
    });
}

}  // namespace Zorun
