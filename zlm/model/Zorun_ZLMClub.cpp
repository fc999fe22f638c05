/*
 * Stores a club and gives it a ready reference to itself, so users can share one object instead of
 * building their own.
 */
#include "zlm/model/Zorun_ZLMClub.h"

#include <utility>

namespace Zorun {

// type_reference is made from the field type_name, which is declared first; the parameter typeName
// has already been moved from by then.
ZLMClub::ZLMClub(TypeName typeName, std::vector<std::shared_ptr<ZLMTypeReference>> members, std::string documentation,
                 const UUId& runtimeId)
    : type_name(std::move(typeName)),
      members(std::move(members)),
      documentation(std::move(documentation)),
      type_reference(ZLMTypeReference::make(type_name, ZLMTypeReferenceDomain::Club)),
      runtime_id(runtimeId) {}

std::shared_ptr<ZLMClub> ZLMClub::make(TypeName typeName, std::vector<std::shared_ptr<ZLMTypeReference>> members,
                                       std::string documentation, const UUId& runtimeId) {
    return std::make_shared<ZLMClub>(std::move(typeName), std::move(members), std::move(documentation), runtimeId);
}

std::string ZLMClub::representation() const { return type_name.representation(); }

}  // namespace Zorun
