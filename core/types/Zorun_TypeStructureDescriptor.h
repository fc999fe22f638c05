#pragma once

#include "core/types/Zorun_TypeCode.h"
#include "core/types/Zorun_TypeStructureField.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Zorun {

// The builder of a structure type: its name, documentation and fields in the order
// they were added (field i has index i). It only grows; the registry makes the type
// from it. A failed addField changes nothing.
class TypeStructureDescriptor {
    struct Token {};

public:
    // Called by make only.
    TypeStructureDescriptor(Token, std::string name, std::string documentation);

    // A descriptor without fields.
    static std::shared_ptr<TypeStructureDescriptor> make(std::string name, std::string documentation);

    const std::string& name() const noexcept { return name_; }
    const std::string& documentation() const noexcept { return documentation_; }
    const std::vector<std::shared_ptr<TypeStructureField>>& fields() const noexcept { return fields_; }

    // Whether values of the kind may serve as a field's default value: bool, the numbers,
    // uuid, string, vec, mat, tuple, optional, vector, set, map, xarray, enum and struct.
    static bool takesDefaultValue(TypeCode code) noexcept;

    // Appends a field; the default value may be null, and neither it nor the type is
    // checked. Throws TypeErrors code 120 for a reserved name, then code 40 for a name
    // already used.
    void addField(std::string name, std::shared_ptr<Type> type, const std::shared_ptr<Value>& defaultValue,
                  std::string documentation);
    // Appends a field of the value's type with a copy of the value as its default.
    // Throws ContainerErrors code 0 for a null value and TypeErrors code 42 for a value
    // of a kind that takes no default (void, blob_id, commit_id, blob, any, variant,
    // key), then as the form above.
    void addField(std::string name, const std::shared_ptr<Value>& value, std::string documentation);
    // Appends a field of the type without default. Throws TypeErrors code 43 for void
    // and code 1 ("addField") for a concept, a club or any_concept, then as the first
    // form.
    void addField(std::string name, std::shared_ptr<Type> type, std::string documentation);

    // "{<fields>}:<name>", the field types seen from the global name space.
    std::string description() const;

private:
    const std::string name_;
    const std::string documentation_;
    std::uint64_t fieldCount_ = 0;
    std::vector<std::shared_ptr<TypeStructureField>> fields_;
    std::unordered_map<std::string, std::shared_ptr<TypeStructureField>> fieldsByName_;
};

}  // namespace Zorun
