/*
 * Chooses, once per ValueLess, how two members are ordered. The constructor maps a numeric type
 * code to an instance of valueLessNumbers, which operator() then calls through the stored pointer
 * for each pair. For the other types the pointer stays null and operator() falls back to the
 * values' own compare.
 */
#include "Zorun_ValueLess.h"

#include "Zorun_ValueNumbers.h"

#include <cmath>
#include <type_traits>

namespace Zorun {

namespace {

// compare(b) == 0 for two values of one number class: NaN goes before every number,
// two NaNs and the two zeros are the same member.
template <typename NumberValue>
bool valueLessNumbers(const Value& a, const Value& b) noexcept {
    const auto mine = static_cast<const NumberValue&>(a).value();
    const auto theirs = static_cast<const NumberValue&>(b).value();
    if constexpr (std::is_floating_point_v<decltype(mine)>) {
        // NaN < x and x < NaN are both false, so without this branch NaN would count as the same
        // member as every number, which breaks the strict weak order. NaN against 1.0 gives true,
        // 1.0 against NaN false, two NaNs false.
        if (std::isnan(mine) || std::isnan(theirs)) {
            return std::isnan(mine) && !std::isnan(theirs);
        }
    }
    return mine < theirs;
}

}  // namespace

ValueLess::ValueLess(const Type& memberType) noexcept {
    switch (memberType.typeCode()) {
        case TypeCode::UInt8: sameTypeLess_ = &valueLessNumbers<ValueUInt8>; break;
        case TypeCode::UInt16: sameTypeLess_ = &valueLessNumbers<ValueUInt16>; break;
        case TypeCode::UInt32: sameTypeLess_ = &valueLessNumbers<ValueUInt32>; break;
        case TypeCode::UInt64: sameTypeLess_ = &valueLessNumbers<ValueUInt64>; break;
        case TypeCode::Int8: sameTypeLess_ = &valueLessNumbers<ValueInt8>; break;
        case TypeCode::Int16: sameTypeLess_ = &valueLessNumbers<ValueInt16>; break;
        case TypeCode::Int32: sameTypeLess_ = &valueLessNumbers<ValueInt32>; break;
        case TypeCode::Int64: sameTypeLess_ = &valueLessNumbers<ValueInt64>; break;
        case TypeCode::Float: sameTypeLess_ = &valueLessNumbers<ValueFloat>; break;
        case TypeCode::Double: sameTypeLess_ = &valueLessNumbers<ValueDouble>; break;
        default: break;
    }
}

}  // namespace Zorun
