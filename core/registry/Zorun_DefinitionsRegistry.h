#pragma once

#include "core/foundation/Zorun_UUId.h"
#include "core/types/Zorun_TypeErrors.h"
#include "core/types/Zorun_TypeName.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Zorun {

// One kind's registry inside Definitions: the objects of that kind keyed by runtime
// id, in runtime-id order, and the kind name its "unregistered" errors show; for the
// kinds with a type name, also an index by type name. It only grows: nothing removes
// or replaces an entry.
template <typename Item>
class DefinitionsRegistry {
    static constexpr bool HasTypeName = requires(const Item& item) { item.typeName(); };

public:
    using Items = std::map<UUId, std::shared_ptr<Item>>;

    explicit DefinitionsRegistry(std::string kind) : kind_(std::move(kind)) {}

    const std::string& kind() const noexcept { return kind_; }
    const Items& items() const noexcept { return items_; }
    std::size_t size() const noexcept { return items_.size(); }

    // The object under the runtime id, or null.
    std::shared_ptr<Item> query(const UUId& runtimeId) const {
        const auto found = items_.find(runtimeId);
        return found == items_.end() ? nullptr : found->second;
    }
    // The object under the runtime id; TypeErrors code 85 "unregistered <kind> {<id>}"
    // with the component and context when there is none.
    std::shared_ptr<Item> check(const std::string& component, const std::string& context,
                                const UUId& runtimeId) const {
        std::shared_ptr<Item> item = query(runtimeId);
        if (!item) {
            throw TypeErrors::unregistered(component, context, runtimeId, kind_);
        }
        return item;
    }
    bool contains(const UUId& runtimeId) const { return items_.find(runtimeId) != items_.end(); }
    // The object under the runtime id; std::out_of_range ("map::at") when there is none.
    const std::shared_ptr<Item>& at(const UUId& runtimeId) const { return items_.at(runtimeId); }

    // Stores the object under the runtime id unless the id is taken.
    void add(const UUId& runtimeId, std::shared_ptr<Item> item) {
        const auto [entry, added] = items_.emplace(runtimeId, std::move(item));
        if constexpr (HasTypeName) {
            if (added && entry->second) {
                byTypeName_.emplace(entry->second->typeName(), entry->second);
            }
        }
    }

    // The registered objects whose type name equals the given one (name-space uuid and
    // name), in no particular order.
    std::vector<std::shared_ptr<Item>> withTypeName(const TypeName& typeName) const
        requires HasTypeName
    {
        std::vector<std::shared_ptr<Item>> found;
        const auto [first, last] = byTypeName_.equal_range(typeName);
        for (auto entry = first; entry != last; ++entry) {
            found.push_back(entry->second);
        }
        return found;
    }
    bool holdsTypeName(const TypeName& typeName) const
        requires HasTypeName
    {
        return byTypeName_.count(typeName) != 0;
    }

    // The runtime ids in order.
    std::set<UUId> runtimeIds() const {
        std::set<UUId> runtimeIds;
        for (const auto& entry : items_) {
            runtimeIds.insert(runtimeIds.end(), entry.first);
        }
        return runtimeIds;
    }
    // The objects in runtime-id order.
    std::vector<std::shared_ptr<Item>> list() const {
        std::vector<std::shared_ptr<Item>> list;
        list.reserve(items_.size());
        for (const auto& entry : items_) {
            list.push_back(entry.second);
        }
        return list;
    }

private:
    const std::string kind_;
    Items items_;
    std::multimap<TypeName, std::shared_ptr<Item>> byTypeName_;
};

}  // namespace Zorun
