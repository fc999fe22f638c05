#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace Zorun {

class Type;
class Value;

// One field of a structure type: its position, name, type, optional default value
// and documentation. Immutable; shared by a descriptor and the structures made from it.
class TypeStructureField {
    struct Token {};

public:
    // Called by make only.
    TypeStructureField(Token, std::uint64_t index, std::string name, std::shared_ptr<Type> type,
                       std::shared_ptr<Value> defaultValue, std::string documentation);

    // A field holding its own copy (Value::copy) of a present default value.
    static std::shared_ptr<TypeStructureField> make(std::uint64_t index, std::string name, std::shared_ptr<Type> type,
                                                    const std::shared_ptr<Value>& defaultValue,
                                                    std::string documentation);

    std::uint64_t index() const noexcept { return index_; }
    const std::string& name() const noexcept { return name_; }
    const std::shared_ptr<Type>& type() const noexcept { return type_; }
    // Null when the field has no default value.
    const std::shared_ptr<Value>& defaultValue() const noexcept { return defaultValue_; }
    const std::string& documentation() const noexcept { return documentation_; }

    // "<name>:<type>" followed by "=<default value>" when there is one.
    std::string representation() const;

private:
    const std::uint64_t index_;
    const std::string name_;
    const std::shared_ptr<Type> type_;
    const std::shared_ptr<Value> defaultValue_;
    const std::string documentation_;
};

}  // namespace Zorun
