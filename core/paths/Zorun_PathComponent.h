#pragma once

#include "core/foundation/Zorun_PathComponentType.h"
#include "core/foundation/Zorun_UUId.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Zorun {

class Value;

// One step of a value path: its kind and the value it holds (the index, key, position
// or field name; the void value for Unwrap). Never changed after make, so any number of
// paths may share it.
class PathComponent {
    struct Token {};

public:
    // Called by make only.
    PathComponent(Token, PathComponentType type, std::shared_ptr<Value> value) noexcept
        : type_(type), value_(std::move(value)) {}

    // A step of the kind holding Value::copy of the value (not null): immutable values
    // are shared, composite ones copied, so the caller's later changes do not reach it.
    static std::shared_ptr<PathComponent> make(PathComponentType type, const std::shared_ptr<Value>& value);

    PathComponentType type() const noexcept { return type_; }
    // The value held, shared.
    const std::shared_ptr<Value>& value() const noexcept { return value_; }

    // The value read as an index (uint64), a field name (string) or a position (uuid);
    // TypeErrors code 110 ("cast") when the value is of another kind.
    std::uint64_t indexValue() const;
    const std::string& fieldName() const;
    const UUId& positionValue() const;

    // Whether both steps have the same kind and equal values.
    bool isAlike(const PathComponent& other) const;
    // "{type: <kind name>, value: <description of the value>}".
    std::string representation() const;
    // The text of the step inside a path text: "!", "[2]", "['k']", "[{<uuid>}]",
    // ".name", "['k'].entry" or ".element[2]"; nothing for an unknown kind.
    std::string text() const;

private:
    const PathComponentType type_;
    const std::shared_ptr<Value> value_;
};

}  // namespace Zorun
