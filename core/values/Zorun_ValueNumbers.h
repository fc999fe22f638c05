#pragma once

#include "core/values/Zorun_NumericCodes.h"
#include "core/values/Zorun_Value.h"
#include "core/values/Zorun_ValueNumberArena.h"

#include <cmath>
#include <memory>
#include <new>

namespace Zorun {

// The values of the numeric types uint8 to double (codes 2-11): one immutable number
// per object. The classes differ only by their number type and code; each is an
// instance of this template. Integers print in decimal and hash as their 64-bit
// pattern (signed ones sign-extended); float and double print with the shared number
// texts, fold every NaN into the shared nan, order NaN below every number and treat
// +0.0 and -0.0 as equal.
template <TypeCode Code>
class ValueNumberOf final : public Value {
    struct Token {};
    static constexpr bool IsSigned = isSignedCode(Code);
    static constexpr bool IsReal = isRealCode(Code);

public:
    using Number = NumberOf<Code>;

    // Called by make and the shared-instance accessors only.
    ValueNumberOf(Token, Number value) noexcept : value_(value) {}

    // A value holding the number. Integers: always a new object (0 and 1 too). float
    // and double: any NaN gives nan, infinities give inf or negInf, +0.0 gives zero and
    // 1.0 gives one (no allocation); every other number, -0.0 included, a new object.
    static std::shared_ptr<ValueNumberOf> make(Number value);
    // The same value, a new object built in the arena's room where make makes one.
    // Inline, since the value reader calls it once per number read.
    static std::shared_ptr<ValueNumberOf> make(Number value, ValueNumberArena& arena) {
        if constexpr (IsReal) {
            if (std::shared_ptr<ValueNumberOf> shared = sharedInstanceOf(value)) {
                return shared;
            }
        }
        return arena.make<ValueNumberOf>([value](void* slot) { return buildInSlot(slot, value); });
    }
    // A new object holding the number built in a free slot of a ValueNumberArena, whose
    // block keeps it; it is never destroyed (it holds nothing to release). The special
    // floats and doubles are built too: sharedInstanceOf tells where make shares.
    static ValueNumberOf* buildInSlot(void* slot, Number value) noexcept {
        static_assert(sizeof(ValueNumberOf) <= ValueNumberArena::SlotSize);
        return new (slot) ValueNumberOf(Token{}, value);
    }
    // The shared instance make returns for the number (the special floats and doubles:
    // any NaN, the infinities, +0.0 and 1.0), or null. Inline, since the value reader
    // asks it of every float and double read.
    static std::shared_ptr<ValueNumberOf> sharedInstanceOf(Number value) {
        if (mayBeShared(value)) {
            return specialInstanceOf(value);
        }
        return nullptr;
    }
    // Whether sharedInstanceOf may give a shared instance for the number: false for
    // most, so that a caller can leave the rest of the test out of its hot path.
    static bool mayBeShared(Number value) noexcept {
        if constexpr (IsReal) {
            return value == 0 || value == 1 || !std::isfinite(value);
        }
        return false;
    }

    // The shared 0 and 1 of the unsigned classes, made on first use.
    static std::shared_ptr<ValueNumberOf> zeroValue()
        requires(isUnsignedCode(Code));
    static std::shared_ptr<ValueNumberOf> oneValue()
        requires(isUnsignedCode(Code));
    // The shared 0 and 1 of the signed, float and double classes, made on first use.
    static std::shared_ptr<ValueNumberOf> zero()
        requires(isSignedCode(Code) || isRealCode(Code));
    static std::shared_ptr<ValueNumberOf> one()
        requires(isSignedCode(Code) || isRealCode(Code));
    // The shared positive infinity, negative infinity and quiet NaN of float and double.
    static std::shared_ptr<ValueNumberOf> inf()
        requires(isRealCode(Code));
    static std::shared_ptr<ValueNumberOf> negInf()
        requires(isRealCode(Code));
    static std::shared_ptr<ValueNumberOf> nan()
        requires(isRealCode(Code));

    // The same object as this class; TypeErrors code 110 "expected <keyword>, got
    // <type> [cast]." with the class's component ("Zorun.ValueInt32", ...) for another code.
    static std::shared_ptr<ValueNumberOf> cast(const std::shared_ptr<Value>& value);
    // The same for a constant value (uint64 only).
    static std::shared_ptr<const ValueNumberOf> cast(const std::shared_ptr<const Value>& value)
        requires(Code == TypeCode::UInt64);

    Number value() const noexcept { return value_; }

    // The class's code; the shared primitive type of that code.
    TypeCode typeCode() const override;
    std::shared_ptr<Type> type() const override;
    // Passes when the expected code is the class's, else TypeErrors code 110 with the
    // caller's component and operation.
    void checkType(const std::string& component, const std::string& operation, const Type* expected) const override;
    // Decimal for integers (an int8 as a number, never a character); floatRepresentation
    // or doubleRepresentation for float and double.
    std::string representation() const override;
    // The representation, ":" and the keyword; the name space plays no part.
    std::string description() const override;
    std::string description(const NameSpace& nameSpace) const override;
    // Integers: the number as 64 bits (signed ones sign-extended). float and double: 0
    // for either zero, the NaN bit pattern for NaN, else the standard hash of the bytes.
    std::uint64_t hash() const override;
    // Equal numbers (any two NaNs equal); false for another code; ContainerErrors code
    // 0 ("equal") for a null other.
    bool equal(const std::shared_ptr<Value>& other) const override;
    // Numeric order (NaN lowest, two NaNs equal), other codes by code; ContainerErrors
    // code 0 ("compare") for a null other.
    std::uint8_t compare(const std::shared_ptr<Value>& other) const override;

private:
    // sharedInstanceOf for a zero, 1.0, an infinity or a NaN.
    static std::shared_ptr<ValueNumberOf> specialInstanceOf(Number value);

    const Number value_;
};

#define ZORUN_NUMBER_VALUE(ClassName, Code)     \
    extern template class ValueNumberOf<Code>; \
    using ClassName = ValueNumberOf<Code>;

ZORUN_NUMBER_VALUE(ValueUInt8, TypeCode::UInt8)
ZORUN_NUMBER_VALUE(ValueUInt16, TypeCode::UInt16)
ZORUN_NUMBER_VALUE(ValueUInt32, TypeCode::UInt32)
ZORUN_NUMBER_VALUE(ValueUInt64, TypeCode::UInt64)
ZORUN_NUMBER_VALUE(ValueInt8, TypeCode::Int8)
ZORUN_NUMBER_VALUE(ValueInt16, TypeCode::Int16)
ZORUN_NUMBER_VALUE(ValueInt32, TypeCode::Int32)
ZORUN_NUMBER_VALUE(ValueInt64, TypeCode::Int64)
ZORUN_NUMBER_VALUE(ValueFloat, TypeCode::Float)
ZORUN_NUMBER_VALUE(ValueDouble, TypeCode::Double)

#undef ZORUN_NUMBER_VALUE

}  // namespace Zorun
