#pragma once

#include "core/types/Zorun_Type.h"
#include "core/types/Zorun_TypeName.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Zorun {

class TypeConcept;

// A club (code 31): a named group of concepts, so that a key of the club may hold a
// key of any member. Members are added after creation and only by runtime id; parent
// chains play no part. The members never enter the runtime id.
class TypeClub final : public Type {
public:
    TypeClub(TypeName typeName, const UUId& runtimeId, std::string documentation);

    // The registry's only way to create a club; it has no members.
    static std::shared_ptr<TypeClub> make(TypeName typeName, const UUId& runtimeId, std::string documentation);
    // The same object as a club; TypeErrors code 110 for another code.
    static std::shared_ptr<TypeClub> cast(const std::shared_ptr<Type>& type);

    const TypeName& typeName() const noexcept { return typeName_; }
    const std::string& documentation() const noexcept { return documentation_; }

    // Whether a member has the concept's runtime id.
    bool isMember(const std::shared_ptr<TypeConcept>& conceptType) const;
    // The members in ascending runtime-id order.
    std::vector<std::shared_ptr<TypeConcept>> members() const;
    // Adds the concept unless a member already has its runtime id (that member stays).
    // Not safe while another thread uses the club.
    void addMember(const std::shared_ptr<TypeConcept>& conceptType);
    // A new club with the same name, runtime id, documentation and member objects;
    // later additions to either do not show in the other.
    std::shared_ptr<TypeClub> copy() const;

    using Type::representation;
    // The type name seen from the name space.
    std::string representation(const NameSpace& nameSpace) const override;

private:
    const TypeName typeName_;
    const std::string documentation_;
    std::map<UUId, std::shared_ptr<TypeConcept>> membersByRuntimeId_;
};

}  // namespace Zorun
