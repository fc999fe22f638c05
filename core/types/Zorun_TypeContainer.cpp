#include "core/types/Zorun_TypeContainer.h"

#include "core/types/Zorun_Keywords.h"
#include "core/types/Zorun_TypeAny.h"
#include "core/types/Zorun_TypeCast.h"
#include "core/types/Zorun_TypeErrors.h"
#include "core/types/Zorun_TypeHelper.h"

namespace Zorun {

namespace {

const std::string TypeOptionalComponent = "Zorun.TypeOptional";
const std::string TypeVectorComponent = "Zorun.TypeVector";
const std::string TypeSetComponent = "Zorun.TypeSet";
const std::string TypeXArrayComponent = "Zorun.TypeXArray";
const std::string TypeKeyComponent = "Zorun.TypeKey";

template <TypeCode Code>
const std::string& containerComponent() {
    if constexpr (Code == TypeCode::Optional) {
        return TypeOptionalComponent;
    } else if constexpr (Code == TypeCode::Vector) {
        return TypeVectorComponent;
    } else if constexpr (Code == TypeCode::Set) {
        return TypeSetComponent;
    } else if constexpr (Code == TypeCode::XArray) {
        return TypeXArrayComponent;
    } else {
        return TypeKeyComponent;
    }
}

template <TypeCode Code>
UUId containerRuntimeId(const std::shared_ptr<Type>& elementType) {
    if constexpr (Code == TypeCode::Optional) {
        return TypeHelper::runtimeIdOfOptional(elementType);
    } else if constexpr (Code == TypeCode::Vector) {
        return TypeHelper::runtimeIdOfVector(elementType);
    } else if constexpr (Code == TypeCode::Set) {
        return TypeHelper::runtimeIdOfSet(elementType);
    } else if constexpr (Code == TypeCode::XArray) {
        return TypeHelper::runtimeIdOfXArray(elementType);
    } else {
        return TypeHelper::runtimeIdOfKey(elementType);
    }
}

}  // namespace

template <TypeCode Code>
std::shared_ptr<TypeContainerOf<Code>> TypeContainerOf<Code>::make(std::shared_ptr<Type> elementType) {
    const bool conceptLike = TypeHelper::isConceptLike(elementType->typeCode());
    if constexpr (Code == TypeCode::Key) {
        if (!conceptLike) {
            throw TypeErrors::expectedConceptClubOrAnyConcept(containerComponent<Code>(), "make", elementType);
        }
    } else if (conceptLike) {
        throw TypeErrors::expectedKey(containerComponent<Code>(), "make", elementType);
    }
    std::shared_ptr<TypeVector> elementsType;
    if constexpr (HasElementsType) {
        elementsType = TypeVector::make(elementType);
    }
    const UUId runtimeId = containerRuntimeId<Code>(elementType);
    return std::make_shared<TypeContainerOf>(Token{}, runtimeId, std::move(elementType), std::move(elementsType));
}

template <TypeCode Code>
std::shared_ptr<TypeContainerOf<Code>> TypeContainerOf<Code>::cast(const std::shared_ptr<Type>& type) {
    return castType<TypeContainerOf>(type, Code, containerComponent<Code>());
}

template <TypeCode Code>
std::shared_ptr<TypeContainerOf<Code>> TypeContainerOf<Code>::vectorOfAny()
    requires(Code == TypeCode::Vector)
{
    static const std::shared_ptr<TypeContainerOf> shared = make(TypeAny::instance());
    return shared;
}

template <TypeCode Code>
std::string TypeContainerOf<Code>::representation(const NameSpace& nameSpace) const {
    return *Keywords::ofTypeCode(static_cast<std::uint8_t>(Code)) + "<" + elementType_->representation(nameSpace) +
           ">";
}

template class TypeContainerOf<TypeCode::Optional>;
template class TypeContainerOf<TypeCode::Vector>;
template class TypeContainerOf<TypeCode::Set>;
template class TypeContainerOf<TypeCode::XArray>;
template class TypeContainerOf<TypeCode::Key>;

}  // namespace Zorun
