#pragma once

#include "core/types/Zorun_Type.h"
#include "core/values/Zorun_NumericCodes.h"
#include "core/values/Zorun_Value.h"
#include "core/values/Zorun_ValueNumbers.h"

#include <cmath>
#include <memory>
#include <type_traits>

namespace Zorun {

// A number standing for the member of its number type that holds it, in the look-ups
// of a set or map of that member type (find, lower_bound, ...) without a value made of it.
template <typename Number>
struct NumberKey {
    Number number;
};

// The order of the members of set values and of the keys of map values: a goes
// before b exactly when a->compare(b) is 0 (less). Two values are the same member
// when neither goes before the other. Neither pointer may be null.
//
// Made for a member type, the order of the numeric types compares the two numbers
// directly (the same order as compare, without its virtual calls); it may only be
// given values of that type, which the set and map check on every way in. A NumberKey
// is ordered against the members of its number type in the same way; it may only meet
// members of that type.
class ValueLess {
public:
    // Look-ups may take a NumberKey.
    using is_transparent = void;

    // The order of values of any types.
    ValueLess() noexcept = default;
    // The order of values of the member type only.
    explicit ValueLess(const Type& memberType) noexcept;

    bool operator()(const std::shared_ptr<Value>& a, const std::shared_ptr<Value>& b) const {
        return sameTypeLess_ != nullptr ? sameTypeLess_(*a, *b) : a->compare(b) == 0;
    }
    template <typename Number>
    bool operator()(const std::shared_ptr<Value>& member, NumberKey<Number> key) const noexcept {
        return numberLess(numberOf<Number>(*member), key.number);
    }
    template <typename Number>
    bool operator()(NumberKey<Number> key, const std::shared_ptr<Value>& member) const noexcept {
        return numberLess(key.number, numberOf<Number>(*member));
    }

    // visit(NumberKey<Number>{its number}) for a value of the number type the order was
    // made for, whose look-ups then compare the numbers without a call; visit(value) for
    // any other value. The value may not be null.
    template <typename Visit>
    decltype(auto) visitKey(const std::shared_ptr<Value>& value, Visit&& visit) const {
        if (numberCode_ != TypeCode::Void && value->typeCode() == numberCode_) {
            switch (numberCode_) {
                case TypeCode::UInt8: return visit(keyOf<TypeCode::UInt8>(*value));
                case TypeCode::UInt16: return visit(keyOf<TypeCode::UInt16>(*value));
                case TypeCode::UInt32: return visit(keyOf<TypeCode::UInt32>(*value));
                case TypeCode::UInt64: return visit(keyOf<TypeCode::UInt64>(*value));
                case TypeCode::Int8: return visit(keyOf<TypeCode::Int8>(*value));
                case TypeCode::Int16: return visit(keyOf<TypeCode::Int16>(*value));
                case TypeCode::Int32: return visit(keyOf<TypeCode::Int32>(*value));
                case TypeCode::Int64: return visit(keyOf<TypeCode::Int64>(*value));
                case TypeCode::Float: return visit(keyOf<TypeCode::Float>(*value));
                case TypeCode::Double: return visit(keyOf<TypeCode::Double>(*value));
                default: break;
            }
        }
        return visit(value);
    }

    // compare's order of two numbers of one number type: NaN goes before every number,
    // two NaNs and the two zeros are the same member.
    template <typename Number>
    static bool numberLess(Number mine, Number theirs) noexcept {
        if constexpr (std::is_floating_point_v<Number>) {
            if (std::isnan(mine) || std::isnan(theirs)) {
                return std::isnan(mine) && !std::isnan(theirs);
            }
        }
        return mine < theirs;
    }

private:
    template <typename Number>
    static Number numberOf(const Value& member) noexcept {
        return static_cast<const ValueNumberOf<codeOfNumber<Number>()>&>(member).value();
    }
    template <TypeCode Code>
    static NumberKey<NumberOf<Code>> keyOf(const Value& value) noexcept {
        return {static_cast<const ValueNumberOf<Code>&>(value).value()};
    }

    using SameTypeLess = bool (*)(const Value&, const Value&) noexcept;
    SameTypeLess sameTypeLess_ = nullptr;
    // The number type the order was made for; void for any other member type.
    TypeCode numberCode_ = TypeCode::Void;
};

// The key of a member of a set or of an entry of a map.
inline const std::shared_ptr<Value>& orderedKey(const std::shared_ptr<Value>& member) noexcept { return member; }
template <typename Entry>
const std::shared_ptr<Value>& orderedKey(const Entry& entry) noexcept {
    return entry.first;
}

// find and lower_bound of a key in the members of a set or the entries of a map, by
// the quick form of visitKey. lower_bound is the end at once for a key above the last,
// so that keys added in ascending order take no search.
template <typename Ordered>
auto findValue(Ordered& ordered, const std::shared_ptr<Value>& key) {
    return ordered.key_comp().visitKey(key, [&](const auto& quick) { return ordered.find(quick); });
}

template <typename Ordered>
auto lowerBoundValue(Ordered& ordered, const std::shared_ptr<Value>& key) {
    return ordered.key_comp().visitKey(key, [&](const auto& quick) {
        if (!ordered.empty() && ordered.key_comp()(orderedKey(*ordered.rbegin()), quick)) {
            return ordered.end();
        }
        return ordered.lower_bound(quick);
    });
}

}  // namespace Zorun
