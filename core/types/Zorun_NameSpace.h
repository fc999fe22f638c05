#pragma once

#include "core/foundation/Zorun_UUId.h"

#include <cstdint>
#include <functional>
#include <string>

namespace Zorun {

// A name space of user types: a uuid, which is its whole identity, and a name used
// only in texts. The nil uuid is the global name space of the built-in types.
class NameSpace {
public:
    // The global name space: the nil uuid and an empty name.
    NameSpace() = default;
    // A name space with that uuid and name; neither is checked.
    NameSpace(const UUId& uuid, std::string name);

    const UUId& uuid() const noexcept { return uuid_; }
    const std::string& name() const noexcept { return name_; }

    // Whether the uuid is nil, whatever the name.
    bool isGlobal() const noexcept;
    // "<name space name>::<name>", or the name alone in the global name space.
    std::string qualifiedName(const std::string& name) const;
    // The name alone when seen from a name space with this uuid, else qualifiedName.
    std::string relativeName(const NameSpace& pointOfView, const std::string& name) const;

    // Equality, order and hash look at the uuid only.
    bool operator==(const NameSpace& other) const noexcept { return uuid_ == other.uuid_; }
    bool operator!=(const NameSpace& other) const noexcept { return uuid_ != other.uuid_; }
    bool operator<(const NameSpace& other) const noexcept { return uuid_ < other.uuid_; }
    std::uint64_t hash() const noexcept { return uuid_.hash(); }

private:
    UUId uuid_;
    std::string name_;
};

}  // namespace Zorun

template <>
struct std::hash<Zorun::NameSpace> {
    std::size_t operator()(const Zorun::NameSpace& nameSpace) const noexcept { return nameSpace.hash(); }
};
