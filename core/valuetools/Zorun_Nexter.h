#pragma once

#include "core/values/Zorun_Value.h"

#include <memory>

namespace Zorun {

// The successor of a value: a new value of the same type that differs from the given
// one in a fixed, predictable way (the next number, the next case, one more element).
// Errors carry the component "Zorun.Nexter" and the context "next".
class Nexter {
public:
    Nexter() = delete;

    // A new value of the value's type following it; the given value is never changed.
    // Numbers add one and wrap from the greatest value to the least (float and double to
    // the negative of the greatest finite value); bool is negated; blob_id and commit_id
    // give the invalid id, uuid a fresh random id, string appends "+", blob a zero byte;
    // vec, mat, tuple and structure give a copy whose first element (or field) is its
    // successor; optional, any and variant hold the successor of what they hold (an
    // empty optional its element type's default, an empty any the uint64 value 0);
    // vector and xarray append the element type's default; set adds the successor of its
    // greatest member, map sets the successor of its greatest key to the element default
    // (an empty set or map gets the defaults); an enumeration gives the next case,
    // cyclically; a key a fresh instance id of its own concept. Throws ContainerErrors
    // code 0 for a null value, PanicErrors code 0 for concept, club, any_concept and any
    // unknown code, KeyErrors code 2 (from the key maker) for a key of a club or of
    // any_concept; the errors of the copies and of the value operations pass through.
    static std::shared_ptr<Value> next(const std::shared_ptr<Value>& value);
};

}  // namespace Zorun
