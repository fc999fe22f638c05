#pragma once

#include "core/types/Zorun_Type.h"
#include "core/types/Zorun_TypeContainer.h"

#include <cstdint>
#include <memory>

namespace Zorun {

// mat<N, columns, rows> (code 18): columns × rows numbers of the numeric type N
// (codes 2-11), stored column by column. It also carries vector<N>. Identified by
// N's runtime id, the columns and the rows.
class TypeMat final : public Type {
    struct Token {};

public:
    // Called by make only.
    TypeMat(Token, const UUId& runtimeId, std::shared_ptr<Type> elementType, std::uint64_t columns,
            std::uint64_t rows);

    // The mat of that element and shape. Throws TypeErrors code 50 ("make") when the
    // element is not numeric, and GeneralErrors code 0 when columns × rows does not
    // fit in 64 bits (no value of such a type could hold its elements).
    static std::shared_ptr<TypeMat> make(std::shared_ptr<Type> elementType, std::uint64_t columns,
                                         std::uint64_t rows);
    // The same object as a mat; TypeErrors code 110 for another code.
    static std::shared_ptr<TypeMat> cast(const std::shared_ptr<Type>& type);

    const std::shared_ptr<Type>& elementType() const noexcept { return elementType_; }
    std::uint64_t columns() const noexcept { return columns_; }
    std::uint64_t rows() const noexcept { return rows_; }
    // columns × rows, the number of stored numbers.
    std::uint64_t elementCount() const noexcept { return columns_ * rows_; }
    // vector<N>.
    const std::shared_ptr<TypeVector>& elementsType() const noexcept { return elementsType_; }

    using Type::representation;
    // "mat<N, columns, rows>", such as mat<double, 4, 3>.
    std::string representation(const NameSpace& nameSpace) const override;

private:
    const std::shared_ptr<Type> elementType_;
    const std::uint64_t columns_;
    const std::uint64_t rows_;
    const std::shared_ptr<TypeVector> elementsType_;
};

}  // namespace Zorun
