// Bool and number values: the shared instances that make hands out, the texts, the
// hashes, and the equality and order of each class, NaN and -0.0 included.

#include "../types/TestErrors.h"
#include "core/types/Zorun_TypePrimitives.h"
#include "core/values/Zorun_ValueBool.h"
#include "core/values/Zorun_ValueNumbers.h"
#include "core/values/Zorun_ValueString.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

namespace Zorun::ValueNumbersTests {
namespace {

// The pointer comparisons check identity: make returns one of two shared objects and creates no
// new one for these calls. Hashes are 1 and 0, and false orders before true.
TEST(ValueBool, OnlyTheTwoSharedObjectsExist) {
    EXPECT_EQ(ValueBool::make(true), ValueBool::trueValue());
    EXPECT_EQ(ValueBool::make(true), ValueBool::make(true));
    EXPECT_EQ(ValueBool::make(false), ValueBool::falseValue());
    EXPECT_EQ(ValueBool::trueValue()->representation(), "true");
    EXPECT_EQ(ValueBool::falseValue()->description(), "false:bool");
    EXPECT_EQ(ValueBool::trueValue()->hash(), 1u);
    EXPECT_EQ(ValueBool::falseValue()->hash(), 0u);
    EXPECT_EQ(ValueBool::falseValue()->compare(ValueBool::trueValue()), 0);
    EXPECT_EQ(ValueBool::trueValue()->compare(ValueBool::falseValue()), 2);
    EXPECT_FALSE(ValueBool::trueValue()->equal(ValueBool::falseValue()));
    EXPECT_EQ(ValueBool::trueValue()->type(), TypeBool::instance());
}

// One integer value: its texts and hash, as the standard conversions and the
// sign extension to 64 bits give them.
struct IntegerCase {
    // Held through the base class so that one loop can run the same checks on all the integer
    // classes in the table.
    std::shared_ptr<Value> value;
    const char* representation;
    const char* description;
    std::uint64_t hash;
};

TEST(ValueIntegers, PrintInDecimalAndHashTheirSixtyFourBitPattern) {
    // Signed numbers are sign-extended before hashing, so int8 -128 becomes 0xffffffffffffff80,
    // while uint32 4294967295 keeps its upper half zero. The type is not part of the hash: int32
    // -1, int64 -1 and the largest uint64 share one. The int8 65 must print as a number, not as
    // the character "A".
    const IntegerCase cases[] = {
        {ValueInt8::make(-128), "-128", "-128:int8", 0xffffffffffffff80ull},
        {ValueInt8::make(65), "65", "65:int8", 65},
        {ValueInt16::make(-32768), "-32768", "-32768:int16", 0xffffffffffff8000ull},
        {ValueInt16::make(32767), "32767", "32767:int16", 32767},
        {ValueInt32::make(-1), "-1", "-1:int32", 0xffffffffffffffffull},
        {ValueInt64::make(-1), "-1", "-1:int64", 18446744073709551615ull},
        {ValueInt64::make(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808",
         "-9223372036854775808:int64", 0x8000000000000000ull},
        {ValueUInt8::make(255), "255", "255:uint8", 255},
        {ValueUInt16::make(42), "42", "42:uint16", 42},
        {ValueUInt32::make(4294967295u), "4294967295", "4294967295:uint32", 4294967295ull},
        {ValueUInt64::make(18446744073709551615ull), "18446744073709551615", "18446744073709551615:uint64",
         18446744073709551615ull},
    };
    for (const IntegerCase& c : cases) {
        EXPECT_EQ(c.value->representation(), c.representation);
        EXPECT_EQ(c.value->description(), c.description);
        // A namespace with another name does not change the text, since primitive type names are
        // written without a qualifier.
        EXPECT_EQ(c.value->description(NameSpace(UUId::create(), "Elsewhere")), c.description);
        EXPECT_EQ(c.value->hash(), c.hash) << c.representation;
    }
}

TEST(ValueIntegers, MakeGivesNewObjectsAndSharedZerosAndOnesStayTheSame) {
    // Unlike the real classes, make for integers does not look for the shared zero or one. Code
    // must therefore compare integers with equal or compare, not by pointer.
    const auto made = ValueInt32::make(0);
    EXPECT_NE(made, ValueInt32::zero());
    EXPECT_TRUE(made->equal(ValueInt32::zero()));
    EXPECT_EQ(made->compare(ValueInt32::zero()), 1);
    // zeroValue hands out the same object on both calls, whereas make(1) below gives one distinct
    // from oneValue.
    EXPECT_EQ(ValueUInt16::zeroValue(), ValueUInt16::zeroValue());
    EXPECT_EQ(ValueUInt16::oneValue()->representation(), "1");
    EXPECT_NE(ValueUInt16::make(1), ValueUInt16::oneValue());
    EXPECT_EQ(ValueInt8::one()->representation(), "1");
}

TEST(ValueIntegers, OrderSignedAndUnsignedAndByCodeAcrossTypes) {
    EXPECT_EQ(ValueInt32::make(-5)->compare(ValueInt32::make(3)), 0);
    EXPECT_EQ(ValueInt32::make(3)->compare(ValueInt32::make(-5)), 2);
    // Read as a signed number this pattern would be -1 and order below 1, so the comparison has to
    // be unsigned. The uint8 200 next to it would likewise turn into -56.
    EXPECT_EQ(ValueUInt64::make(18446744073709551615ull)->compare(ValueUInt64::make(1)), 2);
    EXPECT_EQ(ValueUInt8::make(200)->compare(ValueUInt8::make(100)), 2);
    // Different codes order by code alone, whatever the numbers.
    EXPECT_EQ(ValueUInt16::make(5)->compare(ValueUInt32::make(5)), 0);
    EXPECT_FALSE(ValueUInt16::make(5)->equal(ValueUInt32::make(5)));
    EXPECT_EQ(ValueInt32::make(5)->compare(ValueInt64::make(5)), 0);
    // The int64 is the smaller number but still orders after the int32, because the type codes
    // differ and settle the order before the numbers are looked at.
    EXPECT_EQ(ValueInt64::make(-100)->compare(ValueInt32::make(100)), 2);
    EXPECT_FALSE(ValueInt32::make(5)->equal(ValueInt64::make(5)));
    EXPECT_EQ(ValueInt32::make(5)->compare(ValueBool::trueValue()), 2);
    EXPECT_EQ(ValueBool::trueValue()->compare(ValueInt32::make(5)), 0);
    // Equality does not convert between types either, so the number 1 and true differ although
    // both hash to 1.
    EXPECT_FALSE(ValueInt32::make(1)->equal(ValueBool::trueValue()));
}

TEST(ValueReals, MakeHandsOutTheSharedSpecialNumbers) {
    // These checks compare addresses: zero, one, the infinities and NaN come from make as shared
    // objects.
    EXPECT_EQ(ValueDouble::make(0.0), ValueDouble::zero());
    EXPECT_EQ(ValueDouble::make(1.0), ValueDouble::one());
    EXPECT_EQ(ValueDouble::make(std::numeric_limits<double>::infinity()), ValueDouble::inf());
    EXPECT_EQ(ValueDouble::make(-std::numeric_limits<double>::infinity()), ValueDouble::negInf());
    // A NaN with its sign bit set, or with a payload as on the next line, also becomes the one
    // shared NaN, so its original bits are not kept.
    EXPECT_EQ(ValueDouble::make(-std::numeric_limits<double>::quiet_NaN()), ValueDouble::nan());
    EXPECT_EQ(ValueDouble::make(std::nan("0x123")), ValueDouble::nan());
    EXPECT_EQ(ValueFloat::make(std::numeric_limits<float>::infinity()), ValueFloat::inf());
    EXPECT_EQ(ValueFloat::make(-std::numeric_limits<float>::infinity()), ValueFloat::negInf());
    EXPECT_EQ(ValueFloat::make(std::nanf("7")), ValueFloat::nan());
    EXPECT_EQ(ValueFloat::make(0.0f), ValueFloat::zero());
    EXPECT_EQ(ValueFloat::make(1.0f), ValueFloat::one());
    // Because -0.0 == 0.0 holds, a plain comparison inside make would return the shared zero and
    // lose the sign that the text has to show.
    EXPECT_NE(ValueDouble::make(-0.0), ValueDouble::zero());
    // Other numbers get a new object on each call, so equal reals may still have different
    // addresses.
    EXPECT_NE(ValueDouble::make(2.5), ValueDouble::make(2.5));
    // The shared NaN carries the quiet NaN bits.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(ValueDouble::nan()->value()), 0x7ff8000000000000ull);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(ValueFloat::nan()->value()), 0x7fc00000u);
}

TEST(ValueReals, PrintWithOneDigitWhenIntegralElseSixSignificantDigits) {
    // Integral numbers are written out in full with ".0", so 1e20 has no exponent. Others get six
    // significant digits, where 1234567.25 becomes 1.23457e+06 and 3.14159265 loses its tail. Such
    // a text cannot be relied on to read back as the same number.
    const std::pair<double, const char*> doubles[] = {
        {0.0, "0.0"},     {-0.0, "-0.0"},         {1.0, "1.0"},        {-3.0, "-3.0"},
        {1e20, "100000000000000000000.0"},        {0.5, "0.5"},        {0.1, "0.1"},
        {2.5, "2.5"},     {3.14159265, "3.14159"}, {1234567.25, "1.23457e+06"},
        {1e-07, "1e-07"}, {std::numeric_limits<double>::infinity(), "inf"},
        {-std::numeric_limits<double>::infinity(), "-inf"},                {std::nan(""), "nan"},
    };
    for (const auto& [number, text] : doubles) {
        EXPECT_EQ(ValueDouble::make(number)->representation(), text);
    }
    // The digits are the exact value of the double nearest to 1e300, not a 1 followed by zeros. A
    // buffer for this text must hold over 300 characters.
    EXPECT_EQ(ValueDouble::make(1e300)->representation(),
              "1000000000000000052504760255204420248704468581108159154915854115511802457988908195786371375080447864"
              "0437044438328838781769425232353604305756447921847867069828483872009265758037378302337947880900593689"
              "53234970799945081119038967640880074652742780142494579258788820056842838115669472196386865459400540160"
              ".0");
    // This is 2 to the power 24; six significant digits would have given 1.67772e+07, so floats
    // follow the integral rule too.
    EXPECT_EQ(ValueFloat::make(16777216.0f)->representation(), "16777216.0");
    EXPECT_EQ(ValueFloat::make(0.1f)->representation(), "0.1");
    EXPECT_EQ(ValueFloat::make(-0.0f)->description(), "-0.0:float");
    EXPECT_EQ(ValueDouble::make(2.5)->description(), "2.5:double");
}

TEST(ValueReals, NaNIsEqualToNaNAndOrdersBelowEveryNumber) {
    // In C++ a NaN is unequal to itself and neither less nor greater than any number. compare and
    // equal need a separate rule for it, or NaN values would have no consistent place in an order.
    const auto nan = ValueDouble::nan();
    const auto one = ValueDouble::one();
    EXPECT_EQ(nan->compare(one), 0);
    EXPECT_EQ(one->compare(nan), 2);
    // NaN goes below even negative infinity, which is itself below the finite numbers.
    EXPECT_EQ(nan->compare(ValueDouble::negInf()), 0);
    EXPECT_EQ(nan->compare(ValueDouble::make(std::nan("1"))), 1);
    // Equality agrees with compare returning 1, whatever the sign or payload the NaN was made
    // from.
    EXPECT_TRUE(nan->equal(ValueDouble::make(-std::nan(""))));
    EXPECT_FALSE(nan->equal(one));
    EXPECT_FALSE(one->equal(nan));
    EXPECT_EQ(ValueFloat::nan()->compare(ValueFloat::make(-1e30f)), 0);
    EXPECT_EQ(ValueDouble::negInf()->compare(ValueDouble::make(-1e308)), 0);
    EXPECT_EQ(ValueDouble::make(-2.0)->compare(ValueDouble::make(-1.0)), 0);
}

TEST(ValueReals, BothZerosAreEqualAndHashToZero) {
    const auto negativeZero = ValueDouble::make(-0.0);
    EXPECT_EQ(negativeZero->representation(), "-0.0");
    // Equal values must have equal hashes. The bytes of -0.0 differ from those of 0.0 in the sign
    // bit, so hashing them as they are would separate two values that equal treats as the same.
    EXPECT_EQ(negativeZero->hash(), 0u);
    EXPECT_TRUE(negativeZero->equal(ValueDouble::zero()));
    EXPECT_EQ(negativeZero->compare(ValueDouble::zero()), 1);
    EXPECT_EQ(ValueDouble::zero()->compare(negativeZero), 1);
    EXPECT_EQ(ValueFloat::make(-0.0f)->hash(), 0u);
    EXPECT_TRUE(ValueFloat::make(-0.0f)->equal(ValueFloat::zero()));
}

TEST(ValueReals, HashTheStandardHashOfTheirBytesAndNaNItsPattern) {
    // MurmurHash64A (seed 0xc70f6907) of the little-endian bytes, worked out apart.
    EXPECT_EQ(ValueDouble::make(1.5)->hash(), 4982507072649106663ull);
    EXPECT_EQ(ValueDouble::make(-2.5)->hash(), 7597697928323647975ull);
    EXPECT_EQ(ValueFloat::make(0.5f)->hash(), 11091207835154611716ull);
    // NaN bypasses the byte hash and gives its bit pattern directly; the 32-bit float pattern is
    // widened with zeros.
    EXPECT_EQ(ValueDouble::nan()->hash(), 0x7ff8000000000000ull);
    EXPECT_EQ(ValueFloat::nan()->hash(), 0x7fc00000ull);
    // The two calls make separate objects, so the hash depends on the number and not on the
    // address.
    EXPECT_EQ(ValueDouble::make(1.5)->hash(), ValueDouble::make(1.5)->hash());
}

TEST(ValueNumbers, NullOthersCastsAndTypeChecksFailWithTheirTexts) {
    // Each value is paired with the component its errors must name. The reals use 2.0, which is
    // not one of the shared special numbers.
    const std::pair<std::shared_ptr<Value>, const char*> classes[] = {
        {ValueBool::trueValue(), "Zorun.ValueBool"},   {ValueUInt8::make(1), "Zorun.ValueUInt8"},
        {ValueUInt16::make(1), "Zorun.ValueUInt16"},   {ValueUInt32::make(1), "Zorun.ValueUInt32"},
        {ValueUInt64::make(1), "Zorun.ValueUInt64"},   {ValueInt8::make(1), "Zorun.ValueInt8"},
        {ValueInt16::make(1), "Zorun.ValueInt16"},     {ValueInt32::make(1), "Zorun.ValueInt32"},
        {ValueInt64::make(1), "Zorun.ValueInt64"},     {ValueFloat::make(2.0f), "Zorun.ValueFloat"},
        {ValueDouble::make(2.0), "Zorun.ValueDouble"},
    };
    for (const auto& [value, component] : classes) {
        // Null is refused with an error rather than treated as unequal, and the component is that
        // of the class the call is made on.
        EXPECT_ZORUN_ERROR(value->equal(nullptr), component, "ContainerErrors", 0, "Unexpected null value [equal].");
        EXPECT_ZORUN_ERROR(value->compare(nullptr), component, "ContainerErrors", 0,
                           "Unexpected null value [compare].");
        // Comparing an object with itself gives 1, the code for equal.
        EXPECT_EQ(value->compare(value), 1);
    }
    // cast names the target class's type as expected and the value's own type as got; the
    // component is the target class, not the value's.
    EXPECT_ZORUN_ERROR(ValueBool::cast(ValueInt32::make(1)), "Zorun.ValueBool", "TypeErrors", 110,
                       "expected bool, got int32 [cast].");
    EXPECT_ZORUN_ERROR(ValueInt32::cast(ValueString::make("x")), "Zorun.ValueInt32", "TypeErrors", 110,
                       "expected int32, got string [cast].");
    // A pointer to a const value can be cast as well, and a mismatch gives the same form of error.
    const std::shared_ptr<const Value> constant = ValueInt8::make(3);
    EXPECT_ZORUN_ERROR(ValueUInt64::cast(constant), "Zorun.ValueUInt64", "TypeErrors", 110,
                       "expected uint64, got int8 [cast].");
    const std::shared_ptr<Value> asValue = ValueDouble::make(2.5);
    // Raw pointers are compared to show that the cast returns the same object and makes no
    // converted copy.
    EXPECT_EQ(ValueDouble::cast(asValue).get(), asValue.get());
    // checkType reports under the component and operation passed by the caller, so the error
    // points to the place that needed the type and not to ValueInt32.
    EXPECT_ZORUN_ERROR(ValueInt32::make(1)->checkType("Zorun.Caller", "set", TypeInt64::instance().get()),
                       "Zorun.Caller", "TypeErrors", 110, "expected int64, got int32 [set].");
    EXPECT_NO_THROW(ValueInt32::make(1)->checkType("Zorun.Caller", "set", TypeInt32::instance().get()));
}

}  // namespace
}  // namespace Zorun::ValueNumbersTests
