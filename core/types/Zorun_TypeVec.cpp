/*
 * Builds fixed-size numeric vector types and prints them. make checks the element type and derives
 * the runtime id from element and size, and the constructor adds the matching vector type. make
 * itself sets no limit on the size.
 */
#include "core/types/Zorun_TypeVec.h"

#include "core/types/Zorun_TypeCast.h"
#include "core/types/Zorun_TypeErrors.h"
#include "core/types/Zorun_TypeHelper.h"

namespace Zorun {

namespace {
const std::string TypeVecComponent = "Zorun.TypeVec";
}

// elementsType_ is built from the member, as the parameter has been moved from by then;
// elementType_ must stay declared before it.
TypeVec::TypeVec(Token, const UUId& runtimeId, std::shared_ptr<Type> elementType, std::uint64_t size)
    : Type(TypeCode::Vec, runtimeId),
      elementType_(std::move(elementType)),
      size_(size),
      elementsType_(TypeVector::make(elementType_)) {}

std::shared_ptr<TypeVec> TypeVec::make(std::shared_ptr<Type> elementType, std::uint64_t size) {
    if (!TypeHelper::isNumeric(elementType->typeCode())) {
        throw TypeErrors::notNumericType(TypeVecComponent, "make", elementType);
    }
    const UUId runtimeId = TypeHelper::runtimeIdOfVec(elementType, size);
    return std::make_shared<TypeVec>(Token{}, runtimeId, std::move(elementType), size);
}

std::shared_ptr<TypeVec> TypeVec::cast(const std::shared_ptr<Type>& type) {
    return castType<TypeVec>(type, TypeCode::Vec, TypeVecComponent);
}

std::string TypeVec::representation(const NameSpace& nameSpace) const {
    return "vec<" + elementType_->representation(nameSpace) + ", " + std::to_string(size_) + ">";
}

}  // namespace Zorun
