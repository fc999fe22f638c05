/*
 * Sorts structure fields and xarray members by name, keeping one order per structure type under
 * the type's address, so a cached type must outlive the object that cached it.
 */
#include "core/json/Zorun_JsonFieldOrder.h"

#include "core/values/Zorun_XArrayContent.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace Zorun {

const std::vector<std::uint32_t>& JsonFieldOrder::of(const TypeStructure& type) {
    if (&type == lastType_) {
        return *lastOrder_;
    }
    lastType_ = &type;
    const auto found = orders_.find(&type);
    if (found != orders_.end()) {
        lastOrder_ = &found->second;
        return found->second;
    }
    const auto& fields = type.fields();
    std::vector<std::uint32_t> order(fields.size());
    std::iota(order.begin(), order.end(), 0U);
    // Sorts indices and leaves the type's own list alone: fields named "b", "a", "c" give {1, 0,
    // 2}.
    std::sort(order.begin(), order.end(),
              [&fields](std::uint32_t left, std::uint32_t right) { return fields[left]->name() < fields[right]->name(); });
    // Elements of an unordered_map stay in place when it rehashes, so this pointer and references
    // returned earlier survive later insertions.
    lastOrder_ = &orders_.emplace(&type, std::move(order)).first->second;
    return *lastOrder_;
}

std::vector<std::pair<std::string, const Value*>> JsonFieldOrder::xarrayMembers(const XArrayContent& content) {
    std::vector<std::pair<std::string, const Value*>> members;
    members.reserve(content.elements.size());
    for (const auto& [position, element] : content.elements) {
        // The value is borrowed from content, not copied.
        members.emplace_back(position.toString(), element.get());
    }
    std::sort(members.begin(), members.end(),
              [](const auto& left, const auto& right) { return left.first < right.first; });
    return members;
}

}  // namespace Zorun
