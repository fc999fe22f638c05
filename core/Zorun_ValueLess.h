#pragma once

#include "Zorun_Value.h"

#include <memory>

namespace Zorun {

// The order of the members of set values and of the keys of map values: a goes
// before b exactly when a->compare(b) is 0 (less). Two values are the same member
// when neither goes before the other. Neither pointer may be null.
struct ValueLess {
    bool operator()(const std::shared_ptr<Value>& a, const std::shared_ptr<Value>& b) const {
        return a->compare(b) == 0;
    }
};

}  // namespace Zorun
