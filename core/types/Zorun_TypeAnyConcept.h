#pragma once

#include "core/types/Zorun_Type.h"
#include "core/types/Zorun_TypeName.h"

#include <memory>

namespace Zorun {

template <TypeCode Code>
class TypeContainerOf;
using TypeKey = TypeContainerOf<TypeCode::Key>;

// The type any_concept (code 32): the element of keys that may name an instance of
// any concept.
class TypeAnyConcept final : public Type {
public:
    // Called by instance() only.
    TypeAnyConcept(TypeName typeName, const UUId& runtimeId);

    // The shared object of the process.
    static std::shared_ptr<TypeAnyConcept> instance();
    // The shared type key<any_concept>, made on first use.
    static std::shared_ptr<TypeKey> keyType();

    const TypeName& typeName() const noexcept { return typeName_; }

    using Type::representation;
    // "any_concept", whatever the name space.
    std::string representation(const NameSpace& nameSpace) const override;

private:
    const TypeName typeName_;
};

}  // namespace Zorun
