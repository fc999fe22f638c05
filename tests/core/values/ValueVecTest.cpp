// Vec values: zeros at make, element access through the numeric array (whose
// component the errors carry), texts, copy, the vector view, identity by type.

#include "../types/TestErrors.h"
#include "core/types/Zorun_TypeMat.h"
#include "core/types/Zorun_TypePrimitives.h"
#include "core/types/Zorun_TypeVec.h"
#include "core/values/Zorun_NumericArray.h"
#include "core/values/Zorun_ValueMat.h"
#include "core/values/Zorun_ValueNumbers.h"
#include "core/values/Zorun_ValueVec.h"
#include "core/values/Zorun_ValueVector.h"

#include <gtest/gtest.h>

namespace Zorun::ValueVecTests {
namespace {

// Covers ValueVec, which keeps its numbers in a NumericArray and adds the type, the texts, the
// casts and the comparison. Access by index goes through the array, so its errors carry the second
// constant, while null operands and failed casts are reported under the vec's own name. Comparison
// looks at the type first and at the numbers only when the types match.
const std::string VecComponent = "Zorun.ValueVec";
const std::string ArrayComponent = "Zorun.NumericArray";

// Returns a new vec of zeros on each call. The type is made anew too, so comparing two results
// also checks that types from separate calls match.
std::shared_ptr<ValueVec> uint8Vec(std::uint64_t size) {
    return ValueVec::make(TypeVec::make(TypeUInt8::instance(), size));
}

TEST(ValueVec, NewVecHoldsZerosAndPrintsThemWithItsType) {
    const auto vec = uint8Vec(3);
    EXPECT_EQ(vec->size(), 3u);
    EXPECT_EQ(vec->typeCode(), TypeCode::Vec);
    EXPECT_EQ(vec->representation(), "(0, 0, 0)");
    // The type follows the numbers once, and its second part, 3, is the size.
    EXPECT_EQ(vec->description(), "(0, 0, 0):vec<uint8, 3>");
    EXPECT_EQ(vec->description(NameSpace()), "(0, 0, 0):vec<uint8, 3>");
    EXPECT_EQ(vec->numericArray()->size("t"), 3u);
    EXPECT_TRUE(vec->isAValidIndex(2));
    EXPECT_FALSE(vec->isAValidIndex(3));
}

TEST(ValueVec, ElementAccessReportsThroughTheNumericArray) {
    const auto vec = uint8Vec(3);
    EXPECT_ZORUN_ERROR(vec->at(3), ArrayComponent, "ContainerErrors", -2, "Index 3 is out of range [at].");
    EXPECT_ZORUN_ERROR(vec->set(0, nullptr), ArrayComponent, "ContainerErrors", 0, "Unexpected null value [set].");
    // Index 5 is out of range and uint16 is the wrong type, and the type error is the one
    // reported: set checks the type before the index. A tuple checks them the other way round.
    EXPECT_ZORUN_ERROR(vec->set(5, ValueUInt16::make(7)), ArrayComponent, "TypeErrors", 110,
                       "expected uint8, got uint16 [set].");
    EXPECT_ZORUN_ERROR(vec->set(3, ValueUInt8::make(7)), ArrayComponent, "ContainerErrors", -2,
                       "Index 3 is out of range [set].");
    // None of the failed calls wrote a number.
    EXPECT_EQ(vec->representation(), "(0, 0, 0)");

    vec->set(0, ValueUInt8::make(7));
    // The array holds bare numbers, yet at returns a full value of the element type.
    const auto element = vec->at(0);
    EXPECT_EQ(element->typeCode(), TypeCode::UInt8);
    EXPECT_EQ(ValueUInt8::cast(element)->value(), 7);
    EXPECT_EQ(vec->representation(), "(7, 0, 0)");
}

TEST(ValueVec, CopyOwnsItsNumbersAndSharesTheType) {
    const auto vec = uint8Vec(2);
    vec->set(1, ValueUInt8::make(4));
    const auto copied = vec->copy();
    EXPECT_TRUE(copied->equal(vec));
    EXPECT_EQ(copied->hash(), vec->hash());
    copied->set(1, ValueUInt8::make(5));
    EXPECT_EQ(vec->representation(), "(0, 4)");
    EXPECT_EQ(copied->representation(), "(0, 5)");
    EXPECT_EQ(copied->typeVec(), vec->typeVec());
    // The copy shares the type object but has an array of its own, which is why setting 5 in the
    // copy left the 4 in the original.
    EXPECT_NE(copied->numericArray(), vec->numericArray());
    EXPECT_FALSE(copied->equal(vec));
    // Both begin with 0, so the second number decides: 4 is below 5.
    EXPECT_EQ(vec->compare(copied), 0);
}

TEST(ValueVec, VectorListsTheNumbersInOrder) {
    const auto vec = uint8Vec(3);
    for (std::uint8_t i = 0; i < 3; ++i) {
        // Writes 1, 2, 3, different at each index, so a reversed or shifted vector would be
        // noticed below.
        vec->set(i, ValueUInt8::make(i + 1));
    }
    const auto vector = vec->vector();
    // elementsType of a vec type is the type of this whole vector, not the uint8 of a single
    // number.
    EXPECT_EQ(vector->typeVector()->runtimeId(), vec->typeVec()->elementsType()->runtimeId());
    // The result is an ordinary vector, not a packed one, although uint8 has a fixed size.
    EXPECT_FALSE(vector->isPackSized());
    ASSERT_EQ(vector->size(), 3u);
    for (std::uint8_t i = 0; i < 3; ++i) {
        EXPECT_EQ(ValueUInt8::cast(vector->at(i))->value(), i + 1);
    }
}

TEST(ValueVec, VecsOfOtherTypesDifferWhateverTheirNumbers) {
    const auto three = uint8Vec(3);
    const auto four = uint8Vec(4);
    EXPECT_FALSE(three->equal(four));
    // Both hold only zeros, so the numbers cannot tell them apart; the runtime ids of the types
    // give the order, and the expected result is computed from them.
    EXPECT_EQ(three->compare(four), three->typeVec()->runtimeId().compare(four->typeVec()->runtimeId()));
    // A result of 1 would mean equal and contradict the check above.
    EXPECT_NE(three->compare(four), 1);
    EXPECT_TRUE(three->equal(uint8Vec(3)));
    EXPECT_EQ(three->compare(uint8Vec(3)), 1);

    // Other kinds order by type code: uint8 (2) below vec (17), mat (18) above.
    EXPECT_FALSE(three->equal(ValueUInt8::make(0)));
    EXPECT_EQ(three->compare(ValueUInt8::make(0)), 2);
    EXPECT_EQ(three->compare(ValueMat::make(TypeMat::make(TypeUInt8::instance(), 1, 1))), 0);
}

TEST(ValueVec, NullOthersCastsAndTypeChecksFail) {
    const auto vec = uint8Vec(1);
    EXPECT_ZORUN_ERROR(vec->equal(nullptr), VecComponent, "ContainerErrors", 0, "Unexpected null value [equal].");
    EXPECT_ZORUN_ERROR(vec->compare(nullptr), VecComponent, "ContainerErrors", 0, "Unexpected null value [compare].");
    // The argument is converted to a pointer to Value first. The check below passes a pointer to
    // const Value, so both forms of cast have to raise the same error.
    EXPECT_ZORUN_ERROR(ValueVec::cast(std::shared_ptr<Value>(ValueInt32::make(1))), VecComponent, "TypeErrors", 110,
                       "expected vec, got int32 [cast].");
    const std::shared_ptr<const Value> constant = ValueInt32::make(1);
    EXPECT_ZORUN_ERROR(ValueVec::cast(constant), VecComponent, "TypeErrors", 110, "expected vec, got int32 [cast].");
    const std::shared_ptr<Value> asValue = vec;
    // A successful cast returns the same object, not a copy.
    EXPECT_EQ(ValueVec::cast(asValue), vec);

    vec->checkType("Zorun.Caller", "op", vec->typeVec().get());
    // The size belongs to the type, so a vec of one uint8 does not pass for a vec of four.
    const auto other = TypeVec::make(TypeUInt8::instance(), 4);
    EXPECT_ZORUN_ERROR(vec->checkType("Zorun.Caller", "op", other.get()), "Zorun.Caller", "TypeErrors", 110,
                       "expected vec<uint8, 4>, got vec<uint8, 1> [op].");
}

}  // namespace
}  // namespace Zorun::ValueVecTests
