/*
 * Builds map types from a key and an element type. The factory rejects concept-like types, derives
 * the runtime id and hands both to the constructor, which also builds the item, items, keys and
 * values types once, so that the accessors just return them.
 */
#include "core/types/Zorun_TypeMap.h"

#include "core/types/Zorun_TypeCast.h"
#include "core/types/Zorun_TypeErrors.h"
#include "core/types/Zorun_TypeHelper.h"

namespace Zorun {

namespace {
const std::string TypeMapComponent = "Zorun.TypeMap";
}

// The derived types read the members, not the parameters, which are already moved from. This needs
// keyType_ and elementType_ declared first, and itemType_ before itemsType_.
TypeMap::TypeMap(Token, const UUId& runtimeId, std::shared_ptr<Type> keyType, std::shared_ptr<Type> elementType)
    : Type(TypeCode::Map, runtimeId),
      keyType_(std::move(keyType)),
      elementType_(std::move(elementType)),
      itemType_(TypeTuple::make({keyType_, elementType_})),
      itemsType_(TypeVector::make(itemType_)),
      keysType_(TypeSet::make(keyType_)),
      valuesType_(TypeVector::make(elementType_)) {}

std::shared_ptr<TypeMap> TypeMap::make(std::shared_ptr<Type> keyType, std::shared_ptr<Type> elementType) {
    // Pointers avoid copying the shared pointers, and the key is checked before the element.
    for (const std::shared_ptr<Type>* type : {&keyType, &elementType}) {
        if (TypeHelper::isConceptLike((*type)->typeCode())) {
            throw TypeErrors::expectedKey(TypeMapComponent, "make", *type);
        }
    }
    // The id must be computed before the types are moved away.
    const UUId runtimeId = TypeHelper::runtimeIdOfMap(keyType, elementType);
    return std::make_shared<TypeMap>(Token{}, runtimeId, std::move(keyType), std::move(elementType));
}

std::shared_ptr<TypeMap> TypeMap::cast(const std::shared_ptr<Type>& type) {
    return castType<TypeMap>(type, TypeCode::Map, TypeMapComponent);
}

bool TypeMap::hasPrimitiveKeyAndElement() const noexcept {
    return TypeHelper::isPrimitive(keyType_->typeCode()) && TypeHelper::isPrimitive(elementType_->typeCode());
}

std::string TypeMap::representation(const NameSpace& nameSpace) const {
    return "map<" + keyType_->representation(nameSpace) + ", " + elementType_->representation(nameSpace) + ">";
}

}  // namespace Zorun
