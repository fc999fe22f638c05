#pragma once

#include "core/types/Zorun_Type.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Zorun {

// tuple<T0, ...> (code 19): an ordered, fixed list of member types, possibly empty,
// possibly repeating a type. Identified by the members' runtime ids in order.
class TypeTuple final : public Type {
    struct Token {};

public:
    // Called by make only.
    TypeTuple(Token, const UUId& runtimeId, std::vector<std::shared_ptr<Type>> types);

    // A tuple of those members. Throws TypeErrors code 1 ("make") for the first
    // member that is a concept, a club or any_concept.
    static std::shared_ptr<TypeTuple> make(std::vector<std::shared_ptr<Type>> types);
    // A tuple of count members all of that type; the same checks.
    static std::shared_ptr<TypeTuple> make(const std::shared_ptr<Type>& type, std::uint64_t count);
    // The same object as a tuple; TypeErrors code 110 for another code.
    static std::shared_ptr<TypeTuple> cast(const std::shared_ptr<Type>& type);

    const std::vector<std::shared_ptr<Type>>& types() const noexcept { return types_; }

    using Type::representation;
    // "tuple<" + the members seen from the name space, joined by ", " + ">".
    std::string representation(const NameSpace& nameSpace) const override;

private:
    const std::vector<std::shared_ptr<Type>> types_;
};

}  // namespace Zorun
