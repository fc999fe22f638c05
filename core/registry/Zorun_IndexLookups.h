#pragma once

#include "core/types/Zorun_NameSpace.h"
#include "core/types/Zorun_TypeName.h"

#include <map>
#include <memory>
#include <set>
#include <string>

namespace Zorun {

// The lookups of the read-only indexes (inspectors) over definitions: a map from a key
// to a shared item.

// A new set of the map's keys, in key order.
template <typename Key, typename Item>
std::set<Key> indexKeys(const std::map<Key, std::shared_ptr<Item>>& map) {
    std::set<Key> keys;
    for (const auto& entry : map) {
        keys.insert(keys.end(), entry.first);
    }
    return keys;
}

// The item of the key, or null.
template <typename Key, typename Item>
std::shared_ptr<Item> indexQuery(const std::map<Key, std::shared_ptr<Item>>& map, const Key& key) {
    const auto found = map.find(key);
    return found == map.end() ? nullptr : found->second;
}

// The bare-name index of the inspectors: each bare name with the type names carrying it.
using TypeNamesByName = std::map<std::string, std::set<TypeName>>;

// Records the type name's name space (kept with the name first seen for its uuid) and
// puts the type name under its bare name.
void indexTypeName(const TypeName& typeName, std::set<NameSpace>& nameSpaces, TypeNamesByName& typeNamesByName);

// The bare name when exactly one indexed type name carries it, else the full text.
std::string shortestTypeNameText(const TypeNamesByName& typeNamesByName, const TypeName& typeName);

}  // namespace Zorun
