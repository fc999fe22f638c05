/*
 * Constructs enumeration items of ZLM definitions, each with a ready-made type reference to
 * itself, so that users of the enumeration can share one reference.
 */
#include "zlm/model/Zorun_ZLMEnumeration.h"

#include <utility>

namespace Zorun {

// type_reference is made from the member type_name, not from the parameter, which has been moved
// from by then. This relies on type_name being declared before type_reference in the class.
ZLMEnumeration::ZLMEnumeration(TypeName typeName, std::vector<std::shared_ptr<ZLMEnumerationCase>> members,
                               std::string documentation, const UUId& runtimeId)
    : type_name(std::move(typeName)),
      members(std::move(members)),
      documentation(std::move(documentation)),
      type_reference(ZLMTypeReference::make(type_name, ZLMTypeReferenceDomain::Enumeration)),
      runtime_id(runtimeId) {}

std::shared_ptr<ZLMEnumeration> ZLMEnumeration::make(TypeName typeName,
                                                     std::vector<std::shared_ptr<ZLMEnumerationCase>> members,
                                                     std::string documentation, const UUId& runtimeId) {
    return std::make_shared<ZLMEnumeration>(std::move(typeName), std::move(members), std::move(documentation),
                                            runtimeId);
}

std::string ZLMEnumeration::representation() const { return type_name.representation(); }

}  // namespace Zorun
