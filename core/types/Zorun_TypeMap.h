#pragma once

#include "core/types/Zorun_Type.h"
#include "core/types/Zorun_TypeContainer.h"
#include "core/types/Zorun_TypeTuple.h"

#include <memory>

namespace Zorun {

// map<K, V> (code 23): keys of type K associated with elements of type V. It also
// carries the types of what map values hand out: tuple<K, V>, vector<tuple<K, V>>,
// set<K> and vector<V>. Identified by the runtime ids of K and V.
class TypeMap final : public Type {
    struct Token {};

public:
    // Called by make only.
    TypeMap(Token, const UUId& runtimeId, std::shared_ptr<Type> keyType, std::shared_ptr<Type> elementType);

    // The map of those types. Throws TypeErrors code 1 ("make") when K, else V, is a
    // concept, a club or any_concept.
    static std::shared_ptr<TypeMap> make(std::shared_ptr<Type> keyType, std::shared_ptr<Type> elementType);
    // The same object as a map; TypeErrors code 110 for another code.
    static std::shared_ptr<TypeMap> cast(const std::shared_ptr<Type>& type);

    const std::shared_ptr<Type>& keyType() const noexcept { return keyType_; }
    const std::shared_ptr<Type>& elementType() const noexcept { return elementType_; }
    // tuple<K, V>, one entry.
    const std::shared_ptr<TypeTuple>& itemType() const noexcept { return itemType_; }
    // vector<tuple<K, V>>, the entries.
    const std::shared_ptr<TypeVector>& itemsType() const noexcept { return itemsType_; }
    // set<K>, the keys.
    const std::shared_ptr<TypeSet>& keysType() const noexcept { return keysType_; }
    // vector<V>, the values.
    const std::shared_ptr<TypeVector>& valuesType() const noexcept { return valuesType_; }
    // Whether K and V are both primitive (codes 0-16).
    bool hasPrimitiveKeyAndElement() const noexcept;

    using Type::representation;
    // "map<K, V>" with K and V seen from the name space.
    std::string representation(const NameSpace& nameSpace) const override;

private:
    const std::shared_ptr<Type> keyType_;
    const std::shared_ptr<Type> elementType_;
    const std::shared_ptr<TypeTuple> itemType_;
    const std::shared_ptr<TypeVector> itemsType_;
    const std::shared_ptr<TypeSet> keysType_;
    const std::shared_ptr<TypeVector> valuesType_;
};

}  // namespace Zorun
