#pragma once

#include "core/foundation/Zorun_UUId.h"
#include "core/types/Zorun_NameSpace.h"
#include "core/types/Zorun_TypeCode.h"

#include <string>

namespace Zorun {

// The abstract type: a kind (the type code) and an identity within that kind (the
// runtime id, an MD5 digest of the type's canonical stream). Two type objects are
// the same type when their codes and runtime ids are equal. Types never change after
// construction (a club's members excepted) and are held by shared pointers.
class Type {
public:
    virtual ~Type() = default;

    // The short text of the type as seen from the global name space.
    virtual std::string representation() const;
    // The short text as seen from the given name space: names of that name space
    // lose their prefix.
    virtual std::string representation(const NameSpace& nameSpace) const = 0;
    // The long text as seen from the global name space.
    virtual std::string description() const;
    // The long text as seen from the given name space; the short text unless the
    // kind has a longer one.
    virtual std::string description(const NameSpace& nameSpace) const;

    TypeCode typeCode() const noexcept { return typeCode_; }
    const UUId& runtimeId() const noexcept { return runtimeId_; }

protected:
    Type(TypeCode typeCode, const UUId& runtimeId) noexcept : typeCode_(typeCode), runtimeId_(runtimeId) {}

private:
    const TypeCode typeCode_;
    const UUId runtimeId_;
};

}  // namespace Zorun
