#pragma once

#include "core/values/Zorun_ValueNumberRuns.h"
#include "core/values/Zorun_ValueVector.h"
#include "core/values/Zorun_ValueVectorStoring.h"

#include <memory>
#include <vector>

namespace Zorun {

// Visits every element of the vector in order, as a const Value&, without an owner made
// for each, where its store allows: all its elements shared, or its numbers still in
// their runs (the same objects at gives). Returns false, having visited nothing, for a
// store that allows neither (a packed one); the caller then walks by at.
template <class Visit>
bool visitVectorElementsInPlace(const ValueVector& vector, Visit&& visit) {
    const ValueVectorStoring& store = *vector.store();
    const std::uint64_t size = vector.size();
    if (const std::vector<std::shared_ptr<Value>>* shared = store.sharedElements();
        shared != nullptr && shared->size() == size) {
        for (const std::shared_ptr<Value>& element : *shared) {
            visit(*element);
        }
        return true;
    }
    if (const ValueNumberRuns* runs = store.numberRuns(); runs != nullptr && runs->size() == size) {
        runs->forEachValue(visit);
        return true;
    }
    return false;
}

}  // namespace Zorun
