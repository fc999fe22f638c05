#include "core/values/Zorun_ValueNumbers.h"

#include "core/foundation/Zorun_Formatting.h"
#include "core/foundation/Zorun_TextHelpers.h"
#include "core/types/Zorun_Keywords.h"
#include "core/types/Zorun_TypePrimitives.h"
#include "core/values/Zorun_HashBytes.h"
#include "core/values/Zorun_ValueCast.h"
#include "core/values/Zorun_ValueComparing.h"
#include "core/values/Zorun_ValueNumberArena.h"
#include "core/values/Zorun_ValueTypeCheck.h"

#include <cmath>
#include <limits>
#include <new>

namespace Zorun {

namespace {

// "Zorun.ValueUInt8" ... "Zorun.ValueDouble": the component of each number class, made
// once at start-up (every compare and equal names it).
const std::string NumberValueComponents[] = {
    "Zorun.ValueUInt8", "Zorun.ValueUInt16", "Zorun.ValueUInt32", "Zorun.ValueUInt64", "Zorun.ValueInt8",
    "Zorun.ValueInt16", "Zorun.ValueInt32",  "Zorun.ValueInt64",  "Zorun.ValueFloat",  "Zorun.ValueDouble",
};

const std::string& numberValueComponent(TypeCode code) noexcept {
    return NumberValueComponents[static_cast<std::uint8_t>(code) - static_cast<std::uint8_t>(TypeCode::UInt8)];
}

const std::string& numberValueKeyword(TypeCode code) {
    return *Keywords::ofTypeCode(static_cast<std::uint8_t>(code));
}

// The bit pattern of the quiet NaN, the hash of every NaN value.
template <typename Real>
constexpr std::uint64_t numberValueNaNHash() noexcept {
    return std::is_same_v<Real, float> ? 0x7fc00000ull : 0x7ff8000000000000ull;
}

}  // namespace

template <TypeCode Code>
std::shared_ptr<ValueNumberOf<Code>> ValueNumberOf<Code>::specialInstanceOf(Number value) {
    if constexpr (IsReal) {
        if (std::isnan(value)) {
            return nan();
        }
        if (std::isinf(value)) {
            return value > 0 ? inf() : negInf();
        }
        if (value == 0 && !std::signbit(value)) {
            return zero();
        }
        if (value == 1) {
            return one();
        }
    }
    return nullptr;
}

template <TypeCode Code>
std::shared_ptr<ValueNumberOf<Code>> ValueNumberOf<Code>::make(Number value) {
    if constexpr (IsReal) {
        if (std::shared_ptr<ValueNumberOf> shared = sharedInstanceOf(value)) {
            return shared;
        }
    }
    return std::make_shared<ValueNumberOf>(Token{}, value);
}

template <TypeCode Code>
std::shared_ptr<ValueNumberOf<Code>> ValueNumberOf<Code>::zeroValue()
    requires(isUnsignedCode(Code))
{
    static const std::shared_ptr<ValueNumberOf> shared = std::make_shared<ValueNumberOf>(Token{}, Number{0});
    return shared;
}

template <TypeCode Code>
std::shared_ptr<ValueNumberOf<Code>> ValueNumberOf<Code>::oneValue()
    requires(isUnsignedCode(Code))
{
    static const std::shared_ptr<ValueNumberOf> shared = std::make_shared<ValueNumberOf>(Token{}, Number{1});
    return shared;
}

template <TypeCode Code>
std::shared_ptr<ValueNumberOf<Code>> ValueNumberOf<Code>::zero()
    requires(isSignedCode(Code) || isRealCode(Code))
{
    static const std::shared_ptr<ValueNumberOf> shared = std::make_shared<ValueNumberOf>(Token{}, Number{0});
    return shared;
}

template <TypeCode Code>
std::shared_ptr<ValueNumberOf<Code>> ValueNumberOf<Code>::one()
    requires(isSignedCode(Code) || isRealCode(Code))
{
    static const std::shared_ptr<ValueNumberOf> shared = std::make_shared<ValueNumberOf>(Token{}, Number{1});
    return shared;
}

template <TypeCode Code>
std::shared_ptr<ValueNumberOf<Code>> ValueNumberOf<Code>::inf()
    requires(isRealCode(Code))
{
    static const std::shared_ptr<ValueNumberOf> shared =
        std::make_shared<ValueNumberOf>(Token{}, std::numeric_limits<Number>::infinity());
    return shared;
}

template <TypeCode Code>
std::shared_ptr<ValueNumberOf<Code>> ValueNumberOf<Code>::negInf()
    requires(isRealCode(Code))
{
    static const std::shared_ptr<ValueNumberOf> shared =
        std::make_shared<ValueNumberOf>(Token{}, -std::numeric_limits<Number>::infinity());
    return shared;
}

template <TypeCode Code>
std::shared_ptr<ValueNumberOf<Code>> ValueNumberOf<Code>::nan()
    requires(isRealCode(Code))
{
    static const std::shared_ptr<ValueNumberOf> shared =
        std::make_shared<ValueNumberOf>(Token{}, std::numeric_limits<Number>::quiet_NaN());
    return shared;
}

template <TypeCode Code>
std::shared_ptr<ValueNumberOf<Code>> ValueNumberOf<Code>::cast(const std::shared_ptr<Value>& value) {
    return castValue<ValueNumberOf>(value, Code, numberValueComponent(Code));
}

template <TypeCode Code>
std::shared_ptr<const ValueNumberOf<Code>> ValueNumberOf<Code>::cast(const std::shared_ptr<const Value>& value)
    requires(Code == TypeCode::UInt64)
{
    return castValue<ValueNumberOf>(value, Code, numberValueComponent(Code));
}

template <TypeCode Code>
TypeCode ValueNumberOf<Code>::typeCode() const {
    return Code;
}

template <TypeCode Code>
std::shared_ptr<Type> ValueNumberOf<Code>::type() const {
    return TypePrimitiveOf<Code>::instance();
}

template <TypeCode Code>
void ValueNumberOf<Code>::checkType(const std::string& component, const std::string& operation,
                                    const Type* expected) const {
    checkValueType(*this, nullptr, component, operation, expected);
}

template <TypeCode Code>
std::string ValueNumberOf<Code>::representation() const {
    if constexpr (Code == TypeCode::Float) {
        return floatRepresentation(value_);
    } else if constexpr (Code == TypeCode::Double) {
        return doubleRepresentation(value_);
    } else {
        return std::to_string(value_);
    }
}

template <TypeCode Code>
std::string ValueNumberOf<Code>::description() const {
    return joinColon(representation(), numberValueKeyword(Code));
}

template <TypeCode Code>
std::string ValueNumberOf<Code>::description(const NameSpace&) const {
    return description();
}

template <TypeCode Code>
std::uint64_t ValueNumberOf<Code>::hash() const {
    if constexpr (IsReal) {
        if (std::isnan(value_)) {
            return numberValueNaNHash<Number>();
        }
        if (value_ == 0) {
            return 0;
        }
        return hashStandardBytes(&value_, sizeof(value_));
    } else if constexpr (IsSigned) {
        return static_cast<std::uint64_t>(static_cast<std::int64_t>(value_));
    } else {
        return static_cast<std::uint64_t>(value_);
    }
}

template <TypeCode Code>
bool ValueNumberOf<Code>::equal(const std::shared_ptr<Value>& other) const {
    if (const auto decided = ValueComparing::equalBeforeContents(*this, other, numberValueComponent(Code))) {
        return *decided;
    }
    const Number theirs = static_cast<const ValueNumberOf&>(*other).value_;
    if constexpr (IsReal) {
        if (std::isnan(value_) || std::isnan(theirs)) {
            return std::isnan(value_) && std::isnan(theirs);
        }
    }
    return value_ == theirs;
}

template <TypeCode Code>
std::uint8_t ValueNumberOf<Code>::compare(const std::shared_ptr<Value>& other) const {
    if (const auto decided = ValueComparing::compareBeforeContents(*this, other, numberValueComponent(Code))) {
        return *decided;
    }
    const Number theirs = static_cast<const ValueNumberOf&>(*other).value_;
    if constexpr (IsReal) {
        // NaN sorts below every number, and two NaNs are equal.
        if (std::isnan(value_)) {
            return std::isnan(theirs) ? 1 : 0;
        }
        if (std::isnan(theirs)) {
            return 2;
        }
    }
    return ValueComparing::order(value_, theirs);
}

template class ValueNumberOf<TypeCode::UInt8>;
template class ValueNumberOf<TypeCode::UInt16>;
template class ValueNumberOf<TypeCode::UInt32>;
template class ValueNumberOf<TypeCode::UInt64>;
template class ValueNumberOf<TypeCode::Int8>;
template class ValueNumberOf<TypeCode::Int16>;
template class ValueNumberOf<TypeCode::Int32>;
template class ValueNumberOf<TypeCode::Int64>;
template class ValueNumberOf<TypeCode::Float>;
template class ValueNumberOf<TypeCode::Double>;

}  // namespace Zorun
