/*
 * Builds the successor of a value by switching on its type code and handing it to a helper for
 * that kind. Helpers for compound values copy or rebuild the outer value and, where they advance a
 * part it holds, call back into Nexter::next for that part, so the recursion goes down one level
 * at a time. Where an optional, set or map holds nothing to advance, Value::create supplies a
 * default from the declared type. The helpers cast without checking, so they are correct only
 * behind the switch. Uuids and keys take fresh ids, so their successors differ from call to call.
 */
#include "core/valuetools/Zorun_Nexter.h"

#include "core/foundation/Zorun_ContainerErrors.h"
#include "core/foundation/Zorun_PanicErrors.h"
#include "core/foundation/Zorun_UUId.h"
#include "core/types/Zorun_TypeContainer.h"
#include "core/types/Zorun_TypeEnumeration.h"
#include "core/types/Zorun_TypeMap.h"
#include "core/types/Zorun_TypeStructure.h"
#include "core/types/Zorun_TypeStructureField.h"
#include "core/values/Zorun_ValueAny.h"
#include "core/values/Zorun_ValueBlob.h"
#include "core/values/Zorun_ValueBool.h"
#include "core/values/Zorun_ValueDigestId.h"
#include "core/values/Zorun_ValueEnumeration.h"
#include "core/values/Zorun_ValueKey.h"
#include "core/values/Zorun_ValueMap.h"
#include "core/values/Zorun_ValueMat.h"
#include "core/values/Zorun_ValueNumbers.h"
#include "core/values/Zorun_ValueOptional.h"
#include "core/values/Zorun_ValueSet.h"
#include "core/values/Zorun_ValueString.h"
#include "core/values/Zorun_ValueStructure.h"
#include "core/values/Zorun_ValueTuple.h"
#include "core/values/Zorun_ValueUUId.h"
#include "core/values/Zorun_ValueVariant.h"
#include "core/values/Zorun_ValueVec.h"
#include "core/values/Zorun_ValueVector.h"
#include "core/values/Zorun_ValueVoid.h"
#include "core/values/Zorun_ValueXArray.h"

#include <cstddef>
#include <limits>

namespace Zorun {

namespace {

const std::string NexterComponent = "Zorun.Nexter";
const std::string NexterContext = "next";

// The number plus one, wrapping from the greatest value to the least; for float and
// double from the greatest finite value to its negative (NaN and the infinities stay).
template <TypeCode Code>
std::shared_ptr<Value> nextNumber(const Value& value) {
    using Number = NumberOf<Code>;
    const Number number = static_cast<const ValueNumberOf<Code>&>(value).value();
    constexpr Number greatest = std::numeric_limits<Number>::max();
    if constexpr (isRealCode(Code)) {
        // NaN and the infinities never equal the greatest finite value, so they take the addition,
        // which leaves them as they are.
        return ValueNumberOf<Code>::make(number == greatest ? -greatest : static_cast<Number>(number + Number{1}));
    } else {
        // The greatest value is tested before the addition, because one more would overflow int32
        // or int64, which is undefined. So uint8 255 gives 0 and int8 127 gives -128.
        return ValueNumberOf<Code>::make(number == greatest ? std::numeric_limits<Number>::lowest()
                                                            : static_cast<Number>(number + 1));
    }
}

std::shared_ptr<Value> nextString(const Value& value) {
    return ValueString::make(static_cast<const ValueString&>(value).text() + "+");
}

std::shared_ptr<Value> nextBlob(const Value& value) {
    // The bytes are copied into a local first, so that the append leaves the given blob alone; the
    // local is then moved into the new value.
    Blob bytes = static_cast<const ValueBlob&>(value).blob();
    bytes.push_back(0);
    return ValueBlob::make(std::move(bytes));
}

// A copy of the vec or mat whose number at flat index 0 is its successor.
template <typename Numbers>
std::shared_ptr<Value> nextFirstNumber(const Value& value) {
    const auto copy = static_cast<const Numbers&>(value).copy();
    // The recursion ends one level down, since the element is a number: a vec (1, 2, 3) becomes
    // (2, 2, 3).
    copy->set(0, Nexter::next(copy->at(0)));
    return copy;
}

std::shared_ptr<Value> nextTuple(const Value& value) {
    const std::shared_ptr<ValueTuple> copy = static_cast<const ValueTuple&>(value).copy();
    // An empty tuple has no element 0 to read, so its copy is returned unaltered. Otherwise only
    // the first element moves: (1, "a") gives (2, "a").
    if (!copy->empty()) {
        copy->set(0, Nexter::next(copy->at(0)));
    }
    return copy;
}

std::shared_ptr<Value> nextOptional(const Value& value) {
    const auto& optional = static_cast<const ValueOptional&>(value);
    // Nil must be handled before unwrap is reached. Both branches give a present optional, so nil
    // is never a result: nil of uint8 gives 0, and the next call gives 1.
    if (optional.isNil()) {
        return ValueOptional::make(optional.typeOptional(), Value::create(optional.typeOptional()->elementType()));
    }
    return ValueOptional::make(optional.typeOptional(), Nexter::next(optional.unwrap()));
}

// A copy of the vector or xarray with the default of the element type appended.
template <typename Sequence>
std::shared_ptr<Value> nextAppending(const Sequence& sequence, const std::shared_ptr<Type>& elementType) {
    // Existing elements are left as they are and Nexter::next is not called, so each call only
    // makes the sequence one element longer. The caller passes the element type because the two
    // classes reach it through different type accessors.
    const auto copy = sequence.copy();
    copy->append(Value::create(elementType));
    return copy;
}

std::shared_ptr<Value> nextVector(const Value& value) {
    const auto& vector = static_cast<const ValueVector&>(value);
    return nextAppending(vector, vector.typeVector()->elementType());
}

std::shared_ptr<Value> nextXArray(const Value& value) {
    const auto& xarray = static_cast<const ValueXArray&>(value);
    return nextAppending(xarray, xarray.typeXArray()->elementType());
}

std::shared_ptr<Value> nextSet(const Value& value) {
    const auto& set = static_cast<const ValueSet&>(value);
    const std::shared_ptr<ValueSet> copy = set.copy();
    // The greatest member is advanced because the successor of a smaller one may already be
    // present, as 2 is in {1, 2}; here the set becomes {1, 2, 3}. The empty test comes first, as
    // there is then no greatest member to take.
    copy->add(set.empty() ? Value::create(set.typeSet()->elementType()) : Nexter::next(set.max()));
    return copy;
}

std::shared_ptr<Value> nextMap(const Value& value) {
    const auto& map = static_cast<const ValueMap&>(value);
    const std::shared_ptr<ValueMap> copy = map.copy();
    // The new key follows the greatest one for the same reason as in nextSet: keys 1 and 5 gain 6.
    // Only the key is advanced; the entries' elements play no part in choosing it.
    std::shared_ptr<Value> key = map.empty() ? Value::create(map.typeMap()->keyType()) : Nexter::next(map.max());
    copy->set(key, Value::create(map.typeMap()->elementType()));
    return copy;
}

std::shared_ptr<Value> nextAny(const Value& value) {
    const auto& any = static_cast<const ValueAny&>(value);
    // The held value keeps its own type, whatever that is. A nil any has no type to build a
    // default from, hence the fixed uint64 start: nil gives 0, then 1, then 2.
    return ValueAny::make(any.isNil() ? ValueUInt64::zeroValue() : Nexter::next(any.unwrap()));
}

std::shared_ptr<Value> nextVariant(const Value& value) {
    const auto& variant = static_cast<const ValueVariant&>(value);
    // Since the successor has the type of the held value, the variant stays on the same member and
    // never moves to another alternative.
    return ValueVariant::make(variant.typeVariant(), Nexter::next(variant.unwrap()));
}

// The index is widened before one is added, so that 255 becomes 256 and not 0 before the remainder
// is taken. With three cases, index 2 gives 3 % 3 = 0, the first case again; a single case is
// followed by itself.
std::shared_ptr<Value> nextEnumeration(const Value& value) {
    const auto& enumeration = static_cast<const ValueEnumeration&>(value);
    const std::shared_ptr<TypeEnumeration>& typeEnumeration = enumeration.typeEnumeration();
    // A value holds one of the cases, so there is at least one; an enumeration has at
    // most 256, so the following index fits the case index of make.
    const std::size_t following =
        (std::size_t{typeEnumeration->index(enumeration.enumerationCase())} + 1) % typeEnumeration->cases().size();
    return ValueEnumeration::make(typeEnumeration, static_cast<std::uint8_t>(following));
}

std::shared_ptr<Value> nextStructure(const Value& value) {
    const auto& structure = static_cast<const ValueStructure&>(value);
    const std::shared_ptr<ValueStructure> copy = structure.copy();
    const auto& fields = structure.typeStructure()->fields();
    // Calling front on an empty field list would be undefined, so a structure without fields comes
    // back as a plain copy.
    if (!fields.empty()) {
        const std::string& name = fields.front()->name();
        // Fields are reached by name, and only the first in the type's field list is advanced; the
        // others keep the values of the copy.
        copy->set(name, Nexter::next(copy->at(name)));
    }
    return copy;
}

std::shared_ptr<Value> nextKey(const Value& value) {
    // Only the key's type is carried over. The old instance id is not read, so the new id bears no
    // relation to it.
    return ValueKey::make(static_cast<const ValueKey&>(value).typeKey(), UUId::create());
}

}  // namespace

std::shared_ptr<Value> Nexter::next(const std::shared_ptr<Value>& value) {
    // Tested before the dereference below. The helpers recurse through this same check, so a null
    // found inside a container raises the same error, with nothing to tell at which depth it was.
    if (!value) {
        throw ContainerErrors::unexpectedNullValue(NexterComponent, NexterContext);
    }
    const Value& given = *value;
    // Each case must name the helper that matches its code, since the helper casts the reference
    // to that value class unchecked.
    switch (given.typeCode()) {
        case TypeCode::Void: return ValueVoid::make();
        case TypeCode::Bool: return ValueBool::make(!static_cast<const ValueBool&>(given).value());
        case TypeCode::UInt8: return nextNumber<TypeCode::UInt8>(given);
        case TypeCode::UInt16: return nextNumber<TypeCode::UInt16>(given);
        case TypeCode::UInt32: return nextNumber<TypeCode::UInt32>(given);
        case TypeCode::UInt64: return nextNumber<TypeCode::UInt64>(given);
        case TypeCode::Int8: return nextNumber<TypeCode::Int8>(given);
        case TypeCode::Int16: return nextNumber<TypeCode::Int16>(given);
        case TypeCode::Int32: return nextNumber<TypeCode::Int32>(given);
        case TypeCode::Int64: return nextNumber<TypeCode::Int64>(given);
        case TypeCode::Float: return nextNumber<TypeCode::Float>(given);
        case TypeCode::Double: return nextNumber<TypeCode::Double>(given);
        // Neither id kind looks at the given value, so repeated calls keep giving the same invalid
        // id.
        case TypeCode::BlobId: return ValueBlobId::make();
        case TypeCode::CommitId: return ValueCommitId::make();
        case TypeCode::UUId: return ValueUUId::create();
        case TypeCode::String: return nextString(given);
        case TypeCode::Blob: return nextBlob(given);
        case TypeCode::Vec: return nextFirstNumber<ValueVec>(given);
        case TypeCode::Mat: return nextFirstNumber<ValueMat>(given);
        case TypeCode::Tuple: return nextTuple(given);
        case TypeCode::Optional: return nextOptional(given);
        case TypeCode::Vector: return nextVector(given);
        case TypeCode::Set: return nextSet(given);
        case TypeCode::Map: return nextMap(given);
        case TypeCode::XArray: return nextXArray(given);
        case TypeCode::Any: return nextAny(given);
        case TypeCode::Variant: return nextVariant(given);
        case TypeCode::Enumeration: return nextEnumeration(given);
        case TypeCode::Structure: return nextStructure(given);
        case TypeCode::Key: return nextKey(given);
        // A type code added without a case above compiles but ends here at run time, also when it
        // belongs to a nested value that a helper tries to advance.
        default: throw PanicErrors::unhandledType(NexterComponent, NexterContext, given.type());
    }
}

}  // namespace Zorun
