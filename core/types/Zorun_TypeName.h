#pragma once

#include "core/types/Zorun_NameSpace.h"

#include <cstdint>
#include <functional>
#include <string>

namespace Zorun {

// The name of a type: a name space and a name. Equality, order and hash ignore the
// name of the name space; only its uuid counts.
class TypeName {
public:
    // The name in the global name space.
    explicit TypeName(std::string name);
    TypeName(NameSpace nameSpace, std::string name);

    const NameSpace& nameSpace() const noexcept { return nameSpace_; }
    const std::string& name() const noexcept { return name_; }

    // "<name space name>::<name>", or the name alone in the global name space.
    std::string representation() const;
    // The name alone when seen from a name space with the same uuid, else representation().
    std::string representation(const NameSpace& pointOfView) const;

    // By name-space uuid, then by name (byte-wise).
    bool operator<(const TypeName& other) const noexcept;
    bool operator==(const TypeName& other) const noexcept;
    bool operator!=(const TypeName& other) const noexcept { return !(*this == other); }
    // The name's string hash combined with the name-space uuid's hash.
    std::uint64_t hash() const noexcept;

private:
    NameSpace nameSpace_;
    std::string name_;
};

}  // namespace Zorun

template <>
struct std::hash<Zorun::TypeName> {
    std::size_t operator()(const Zorun::TypeName& typeName) const noexcept { return typeName.hash(); }
};
