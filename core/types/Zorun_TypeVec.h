#pragma once

#include "core/types/Zorun_Type.h"
#include "core/types/Zorun_TypeContainer.h"

#include <cstdint>
#include <memory>

namespace Zorun {

// vec<N, size> (code 17): size numbers of the numeric type N (codes 2-11). It also
// carries vector<N>, the type of the list of its numbers. Identified by N's runtime
// id and the size.
class TypeVec final : public Type {
    struct Token {};

public:
    // Called by make only.
    TypeVec(Token, const UUId& runtimeId, std::shared_ptr<Type> elementType, std::uint64_t size);

    // The vec of that element and size. Throws TypeErrors code 50 ("make") when the
    // element is not numeric.
    static std::shared_ptr<TypeVec> make(std::shared_ptr<Type> elementType, std::uint64_t size);
    // The same object as a vec; TypeErrors code 110 for another code.
    static std::shared_ptr<TypeVec> cast(const std::shared_ptr<Type>& type);

    const std::shared_ptr<Type>& elementType() const noexcept { return elementType_; }
    std::uint64_t size() const noexcept { return size_; }
    // vector<N>.
    const std::shared_ptr<TypeVector>& elementsType() const noexcept { return elementsType_; }

    using Type::representation;
    // "vec<N, size>", such as vec<float, 3>.
    std::string representation(const NameSpace& nameSpace) const override;

private:
    const std::shared_ptr<Type> elementType_;
    const std::uint64_t size_;
    const std::shared_ptr<TypeVector> elementsType_;
};

}  // namespace Zorun
