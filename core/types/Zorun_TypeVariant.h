#pragma once

#include "core/types/Zorun_Type.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace Zorun {

// variant<T0, ...> (code 26): 1 to 256 distinct alternative types in a fixed order;
// a variant value holds a value of one of them. Identified by the members' runtime
// ids in order.
class TypeVariant final : public Type {
    struct Token {};

public:
    // Called by make only.
    TypeVariant(Token, const UUId& runtimeId, std::vector<std::shared_ptr<Type>> types);

    // A variant of those members. Throws TypeErrors code 70 for no member, 71 for more
    // than 256, then for the first faulty member in order code 1 ("make") for a
    // concept, a club or any_concept, and code 72 ("make") for a member whose
    // description an earlier member has.
    static std::shared_ptr<TypeVariant> make(std::vector<std::shared_ptr<Type>> types);
    // The same object as a variant; TypeErrors code 110 for another code.
    static std::shared_ptr<TypeVariant> cast(const std::shared_ptr<Type>& type);

    // The members in make order.
    const std::vector<std::shared_ptr<Type>>& types() const noexcept { return types_; }
    // Whether a member is that object or has its code and runtime id.
    bool contains(const std::shared_ptr<Type>& type) const noexcept;
    // The position of the first member that matches as in contains, or nothing.
    std::optional<std::uint8_t> indexOf(const std::shared_ptr<Type>& type) const noexcept;
    // The members by ascending type code (members of one code keep their order);
    // computed on the first call.
    const std::vector<std::shared_ptr<Type>>& sortedTypes() const;

    using Type::representation;
    // The members seen from the name space joined by "|", such as int32|string.
    std::string representation(const NameSpace& nameSpace) const override;
    using Type::description;
    // "variant<" + the members joined by ", " + ">".
    std::string description(const NameSpace& nameSpace) const override;

private:
    const std::vector<std::shared_ptr<Type>> types_;
    mutable std::once_flag sortedOnce_;
    mutable std::vector<std::shared_ptr<Type>> sortedTypes_;
};

}  // namespace Zorun
