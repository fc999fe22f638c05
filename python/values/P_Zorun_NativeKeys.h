#pragma once

#include "python/runtime/P_ZorunNativeNumbers.h"
#include "python/runtime/P_Zorun_Python.h"

#include "core/values/Zorun_ValueLess.h"

#include <optional>

// The look-ups of the number sets and maps by a native Python number, without a value
// made of it: the binding's fast paths of `in`, indexing and get.
namespace P_Zorun {

template <Zorun::TypeCode Code, typename Ordered>
std::optional<typename Ordered::const_iterator> findNativeNumberOf(const Ordered& ordered, PyObject* object) {
    const std::optional<Zorun::NumberOf<Code>> number = P_ZorunDecoder::nativeNumber<Code>(object);
    if (!number) {
        return std::nullopt;
    }
    return ordered.find(Zorun::NumberKey<Zorun::NumberOf<Code>>{*number});
}

// The member of a set's members or a map's entries of the member type of the code that
// is equal to the object, when the code is a number kind's and the object a native
// number of it (P_ZorunDecoder::nativeNumber): the member, or the end when none is
// equal. Nothing otherwise, for the general path to decide (and raise).
template <typename Ordered>
std::optional<typename Ordered::const_iterator> findNativeNumber(const Ordered& ordered, Zorun::TypeCode code,
                                                                 PyObject* object) {
    using Zorun::TypeCode;
    switch (code) {
        case TypeCode::UInt8: return findNativeNumberOf<TypeCode::UInt8>(ordered, object);
        case TypeCode::UInt16: return findNativeNumberOf<TypeCode::UInt16>(ordered, object);
        case TypeCode::UInt32: return findNativeNumberOf<TypeCode::UInt32>(ordered, object);
        case TypeCode::UInt64: return findNativeNumberOf<TypeCode::UInt64>(ordered, object);
        case TypeCode::Int8: return findNativeNumberOf<TypeCode::Int8>(ordered, object);
        case TypeCode::Int16: return findNativeNumberOf<TypeCode::Int16>(ordered, object);
        case TypeCode::Int32: return findNativeNumberOf<TypeCode::Int32>(ordered, object);
        case TypeCode::Int64: return findNativeNumberOf<TypeCode::Int64>(ordered, object);
        case TypeCode::Float: return findNativeNumberOf<TypeCode::Float>(ordered, object);
        case TypeCode::Double: return findNativeNumberOf<TypeCode::Double>(ordered, object);
        default: return std::nullopt;
    }
}

}  // namespace P_Zorun
