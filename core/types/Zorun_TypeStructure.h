#pragma once

#include "core/types/Zorun_Type.h"
#include "core/types/Zorun_TypeName.h"
#include "core/types/Zorun_TypeStructureField.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace Zorun {

class TypeStructureDescriptor;

// A structure (code 28): a named record type with an ordered list of fields, made by
// the registry from a validated descriptor. Immutable; identified by its runtime id.
class TypeStructure final : public Type {
    struct Token {};

public:
    // Called by make only.
    TypeStructure(Token, TypeName typeName, const UUId& runtimeId, const TypeStructureDescriptor& descriptor);

    // The structure of the descriptor's documentation and fields (the field records
    // are shared). Nothing is checked.
    static std::shared_ptr<TypeStructure> make(TypeName typeName, const UUId& runtimeId,
                                               const std::shared_ptr<TypeStructureDescriptor>& descriptor);
    // The same object as a structure; TypeErrors code 110 for another code.
    static std::shared_ptr<TypeStructure> cast(const std::shared_ptr<Type>& type);

    // Every structure of the map once, each after the structures its fields use
    // (through containers too), by the dependency graph over the structures numbered
    // by runtime id. A used structure missing from the map throws std::out_of_range.
    static std::vector<std::shared_ptr<TypeStructure>> orderedStructures(
        const std::map<UUId, std::shared_ptr<TypeStructure>>& structures);
    // Adds to the set the runtime ids of the structures the type is or contains
    // through tuple, optional, vector, set, map, xarray and variant types (not
    // through the fields of a structure found).
    static void collectUsedStructures(const std::shared_ptr<Type>& type, std::set<UUId>& runtimeIds);

    const TypeName& typeName() const noexcept { return typeName_; }
    const std::string& documentation() const noexcept { return documentation_; }
    const std::vector<std::shared_ptr<TypeStructureField>>& fields() const noexcept { return fields_; }

    // The field of that name, or null.
    std::shared_ptr<TypeStructureField> query(const std::string& name) const;
    // The field of that name; TypeErrors code 41 when there is none.
    std::shared_ptr<TypeStructureField> check(const std::string& name) const;
    // Whether every field is of bool or a number type (true without fields).
    bool isCompact() const noexcept;

    using Type::representation;
    // The type name seen from the name space.
    std::string representation(const NameSpace& nameSpace) const override;
    // "{<fields>}:" + the representation, field types seen from the structure's own
    // name space and the name from the global one.
    std::string description() const override;
    // "{<fields>}:" + the representation, both seen from the name space.
    std::string description(const NameSpace& nameSpace) const override;

private:
    const TypeName typeName_;
    const std::string documentation_;
    const std::vector<std::shared_ptr<TypeStructureField>> fields_;
    std::unordered_map<std::string, std::shared_ptr<TypeStructureField>> fieldsByName_;
};

}  // namespace Zorun
