#include "core/types/Zorun_TypeClub.h"

#include "core/types/Zorun_TypeCast.h"
#include "core/types/Zorun_TypeConcept.h"

namespace Zorun {

namespace {
const std::string TypeClubComponent = "Zorun.TypeClub";
}

TypeClub::TypeClub(TypeName typeName, const UUId& runtimeId, std::string documentation)
    : Type(TypeCode::Club, runtimeId), typeName_(std::move(typeName)), documentation_(std::move(documentation)) {}

std::shared_ptr<TypeClub> TypeClub::make(TypeName typeName, const UUId& runtimeId, std::string documentation) {
    return std::make_shared<TypeClub>(std::move(typeName), runtimeId, std::move(documentation));
}

std::shared_ptr<TypeClub> TypeClub::cast(const std::shared_ptr<Type>& type) {
    return castType<TypeClub>(type, TypeCode::Club, TypeClubComponent);
}

bool TypeClub::isMember(const std::shared_ptr<TypeConcept>& conceptType) const {
    return membersByRuntimeId_.count(conceptType->runtimeId()) != 0;
}

std::vector<std::shared_ptr<TypeConcept>> TypeClub::members() const {
    std::vector<std::shared_ptr<TypeConcept>> members;
    members.reserve(membersByRuntimeId_.size());
    for (const auto& entry : membersByRuntimeId_) {
        members.push_back(entry.second);
    }
    return members;
}

void TypeClub::addMember(const std::shared_ptr<TypeConcept>& conceptType) {
    membersByRuntimeId_.emplace(conceptType->runtimeId(), conceptType);
}

std::shared_ptr<TypeClub> TypeClub::copy() const {
    std::shared_ptr<TypeClub> club = make(typeName_, runtimeId(), documentation_);
    club->membersByRuntimeId_ = membersByRuntimeId_;
    return club;
}

std::string TypeClub::representation(const NameSpace& nameSpace) const { return typeName_.representation(nameSpace); }

}  // namespace Zorun
