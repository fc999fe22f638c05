/*
 * Stores a concept, its link to a parent and a shared reference to itself. The parent is held as a
 * type reference, not as a ZLMConcept, so a child can be made before its parent exists.
 */
#include "zlm/model/Zorun_ZLMConcept.h"

#include <utility>

namespace Zorun {

// type_name must stay declared before type_reference, which is built from it.
ZLMConcept::ZLMConcept(TypeName typeName, std::shared_ptr<ZLMTypeReference> parent, std::string documentation,
                       const UUId& runtimeId)
    : type_name(std::move(typeName)),
      parent(std::move(parent)),
      documentation(std::move(documentation)),
      type_reference(ZLMTypeReference::make(type_name, ZLMTypeReferenceDomain::Concept)),
      runtime_id(runtimeId) {}

std::shared_ptr<ZLMConcept> ZLMConcept::make(TypeName typeName, std::shared_ptr<ZLMTypeReference> parent,
                                             std::string documentation, const UUId& runtimeId) {
    return std::make_shared<ZLMConcept>(std::move(typeName), std::move(parent), std::move(documentation), runtimeId);
}

std::string ZLMConcept::representation() const { return type_name.representation(); }

}  // namespace Zorun
