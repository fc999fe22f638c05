/*
 * Chooses, when an order is made for a member type, a direct number comparison for the ten numeric
 * types, sparing sets and maps of numbers the virtual compare.
 */
#include "core/values/Zorun_ValueLess.h"

namespace Zorun {

namespace {

// compare(b) == 0 for two values of one number class.
template <typename NumberValue>
bool valueLessNumbers(const Value& a, const Value& b) noexcept {
    return ValueLess::numberLess(static_cast<const NumberValue&>(a).value(),
                                 static_cast<const NumberValue&>(b).value());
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
        // Other types leave sameTypeLess_ null and numberCode_ at Void, so operator() falls back
        // to compare and visitKey passes the value through.
        default: return;
    }
    // Set only for the types matched above, because visitKey reads it to decide whether a look-up
    // can use a NumberKey.
    numberCode_ = memberType.typeCode();
}

}  // namespace Zorun
