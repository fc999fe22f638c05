/*
 * Builds matrix types from a numeric element type and a shape. The factory checks the element and
 * then the shape, derives the runtime id and passes all to the constructor, which adds the
 * matching vector type.
 */
#include "core/types/Zorun_TypeMat.h"

#include "core/foundation/Zorun_GeneralErrors.h"
#include "core/types/Zorun_TypeCast.h"
#include "core/types/Zorun_TypeErrors.h"
#include "core/types/Zorun_TypeHelper.h"

namespace Zorun {

namespace {
const std::string TypeMatComponent = "Zorun.TypeMat";

// Shared by the overflow error and representation, so both spell the type alike.
std::string matTypeText(const std::string& element, std::uint64_t columns, std::uint64_t rows) {
    return "mat<" + element + ", " + std::to_string(columns) + ", " + std::to_string(rows) + ">";
}
}  // namespace

// elementsType_ is built from the member, since the parameter has been moved from by then.
TypeMat::TypeMat(Token, const UUId& runtimeId, std::shared_ptr<Type> elementType, std::uint64_t columns,
                 std::uint64_t rows)
    : Type(TypeCode::Mat, runtimeId),
      elementType_(std::move(elementType)),
      columns_(columns),
      rows_(rows),
      elementsType_(TypeVector::make(elementType_)) {}

std::shared_ptr<TypeMat> TypeMat::make(std::shared_ptr<Type> elementType, std::uint64_t columns, std::uint64_t rows) {
    if (!TypeHelper::isNumeric(elementType->typeCode())) {
        throw TypeErrors::notNumericType(TypeMatComponent, "make", elementType);
    }
    std::uint64_t elementCount = 0;
    // The product itself is dropped; the check is what lets elementCount() multiply unguarded
    // later. With 4294967296 columns and as many rows it is 2^64, one too many, and make throws. A
    // zero column or row count passes.
    if (__builtin_mul_overflow(columns, rows, &elementCount)) {
        throw GeneralErrors::error(TypeMatComponent, "the element count of " +
                                                         matTypeText(elementType->representation(), columns, rows) +
                                                         " does not fit in 64 bits [make].");
    }
    const UUId runtimeId = TypeHelper::runtimeIdOfMat(elementType, columns, rows);
    return std::make_shared<TypeMat>(Token{}, runtimeId, std::move(elementType), columns, rows);
}

std::shared_ptr<TypeMat> TypeMat::cast(const std::shared_ptr<Type>& type) {
    return castType<TypeMat>(type, TypeCode::Mat, TypeMatComponent);
}

std::string TypeMat::representation(const NameSpace& nameSpace) const {
    return matTypeText(elementType_->representation(nameSpace), columns_, rows_);
}

}  // namespace Zorun
