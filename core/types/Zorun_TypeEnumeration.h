#pragma once

#include "core/types/Zorun_Type.h"
#include "core/types/Zorun_TypeEnumerationCase.h"
#include "core/types/Zorun_TypeName.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Zorun {

class TypeEnumerationDescriptor;

// An enumeration (code 27, keyword "enum"): a named type with an ordered list of
// cases, at most 256; a value holds one case, stored as its position. Immutable;
// identified by its runtime id, which the registry derives from the name and the
// case names.
class TypeEnumeration final : public Type {
    struct Token {};

public:
    // Called by make only.
    TypeEnumeration(Token, TypeName typeName, const UUId& runtimeId, const TypeEnumerationDescriptor& descriptor);

    // The enumeration of the descriptor's documentation and cases (the case objects
    // are shared). The descriptor is not checked.
    static std::shared_ptr<TypeEnumeration> make(TypeName typeName, const UUId& runtimeId,
                                                 const std::shared_ptr<TypeEnumerationDescriptor>& descriptor);
    // The same object as an enumeration; TypeErrors code 110 for another code.
    static std::shared_ptr<TypeEnumeration> cast(const std::shared_ptr<Type>& type);

    const TypeName& typeName() const noexcept { return typeName_; }
    const std::string& documentation() const noexcept { return documentation_; }
    const std::vector<std::shared_ptr<TypeEnumerationCase>>& cases() const noexcept { return cases_; }

    // The case of that name, or null.
    std::shared_ptr<TypeEnumerationCase> query(const std::string& name) const;
    // The case of that name; TypeErrors code 33 with the context when there is none.
    std::shared_ptr<TypeEnumerationCase> check(const std::string& context, const std::string& name) const;
    // The case at that position; TypeErrors code 34 with the context past the end.
    std::shared_ptr<TypeEnumerationCase> at(const std::string& context, std::uint8_t index) const;
    // The position of the first case with the given case's name (by name only);
    // TypeErrors code 33 with the context "index" when there is none.
    std::uint8_t index(const std::shared_ptr<TypeEnumerationCase>& enumerationCase) const;

    using Type::representation;
    // The type name seen from the name space.
    std::string representation(const NameSpace& nameSpace) const override;
    using Type::description;
    // "{.<case>, ...}:" + the representation seen from the name space.
    std::string description(const NameSpace& nameSpace) const override;

private:
    const TypeName typeName_;
    const std::string documentation_;
    const std::vector<std::shared_ptr<TypeEnumerationCase>> cases_;
    std::unordered_map<std::string, std::shared_ptr<TypeEnumerationCase>> casesByName_;
};

}  // namespace Zorun
