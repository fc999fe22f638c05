#include "core/types/Zorun_TypeAnyConcept.h"

#include "core/types/Zorun_Keywords.h"
#include "core/types/Zorun_TypeContainer.h"
#include "core/types/Zorun_TypeHelper.h"

namespace Zorun {

TypeAnyConcept::TypeAnyConcept(TypeName typeName, const UUId& runtimeId)
    : Type(TypeCode::AnyConcept, runtimeId), typeName_(std::move(typeName)) {}

std::shared_ptr<TypeAnyConcept> TypeAnyConcept::instance() {
    static const std::shared_ptr<TypeAnyConcept> shared = std::make_shared<TypeAnyConcept>(
        TypeName(Keywords::AnyConcept), TypeHelper::runtimeIdOfPrimitive(Keywords::AnyConcept));
    return shared;
}

std::shared_ptr<TypeKey> TypeAnyConcept::keyType() {
    static const std::shared_ptr<TypeKey> shared = TypeKey::make(instance());
    return shared;
}

std::string TypeAnyConcept::representation(const NameSpace& nameSpace) const {
    return typeName_.representation(nameSpace);
}

}  // namespace Zorun
