#pragma once

#include "Zorun_Type.h"
#include "Zorun_Value.h"

#include <memory>

namespace Zorun {

// The order of the members of set values and of the keys of map values: a goes
// before b exactly when a->compare(b) is 0 (less). Two values are the same member
// when neither goes before the other. Neither pointer may be null.
//
// Made for a member type, the order of the numeric types compares the two numbers
// directly (the same order as compare, without its virtual calls); it may only be
// given values of that type, which the set and map check on every way in.
class ValueLess {
public:
    // The order of values of any types.
    ValueLess() noexcept = default;
    // The order of values of the member type only.
    explicit ValueLess(const Type& memberType) noexcept;

    bool operator()(const std::shared_ptr<Value>& a, const std::shared_ptr<Value>& b) const {
        return sameTypeLess_ != nullptr ? sameTypeLess_(*a, *b) : a->compare(b) == 0;
    }

private:
    using SameTypeLess = bool (*)(const Value&, const Value&) noexcept;
    SameTypeLess sameTypeLess_ = nullptr;
};

}  // namespace Zorun
