#include "core/types/Zorun_TypeAny.h"

#include "core/types/Zorun_Keywords.h"
#include "core/types/Zorun_TypeHelper.h"

namespace Zorun {

TypeAny::TypeAny(TypeName typeName, const UUId& runtimeId)
    : Type(TypeCode::Any, runtimeId), typeName_(std::move(typeName)) {}

std::shared_ptr<TypeAny> TypeAny::instance() {
    static const std::shared_ptr<TypeAny> shared =
        std::make_shared<TypeAny>(TypeName(Keywords::Any), TypeHelper::runtimeIdOfPrimitive(Keywords::Any));
    return shared;
}

std::string TypeAny::representation(const NameSpace& nameSpace) const { return typeName_.representation(nameSpace); }

}  // namespace Zorun
