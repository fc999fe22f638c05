#pragma once

#include "core/types/Zorun_Type.h"
#include "core/types/Zorun_TypeName.h"

#include <memory>

namespace Zorun {

// The type any (code 25): a value of it wraps a value of any type, or nothing.
class TypeAny final : public Type {
public:
    // Called by instance() only.
    TypeAny(TypeName typeName, const UUId& runtimeId);

    // The shared object of the process.
    static std::shared_ptr<TypeAny> instance();

    const TypeName& typeName() const noexcept { return typeName_; }

    using Type::representation;
    // "any", whatever the name space.
    std::string representation(const NameSpace& nameSpace) const override;

private:
    const TypeName typeName_;
};

}  // namespace Zorun
