// The numbers of vec and mat values: zeros of every numeric type, element access and
// its error order, the typed accessors, hash, equality and ordering (NaN and signed
// zeros), and the one-call stream transfer of the whole block.

#include "../types/TestErrors.h"
#include "core/streams/Zorun_StreamBinaryCodec.h"
#include "core/streams/Zorun_StreamDecoding.h"
#include "core/streams/Zorun_StreamEncoding.h"
#include "core/streams/Zorun_StreamTokenBinaryCodec.h"
#include "core/types/Zorun_TypePrimitives.h"
#include "core/values/Zorun_NumericArray.h"
#include "core/values/Zorun_ValueNumbers.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace Zorun::NumericArrayTests {
namespace {

const std::string ArrayComponent = "Zorun.NumericArray";

TEST(NumericArray, MakeHoldsZerosOfEveryNumericType) {
    struct Case {
        std::shared_ptr<Type> type;
        std::string text;
    };
    const std::vector<Case> cases = {
        {TypeUInt8::instance(), "(0, 0)"},   {TypeUInt16::instance(), "(0, 0)"}, {TypeUInt32::instance(), "(0, 0)"},
        {TypeUInt64::instance(), "(0, 0)"},  {TypeInt8::instance(), "(0, 0)"},   {TypeInt16::instance(), "(0, 0)"},
        {TypeInt32::instance(), "(0, 0)"},   {TypeInt64::instance(), "(0, 0)"},  {TypeFloat::instance(), "(0.0, 0.0)"},
        {TypeDouble::instance(), "(0.0, 0.0)"},
    };
    for (const Case& c : cases) {
        const auto array = NumericArray::make(c.type, 2);
        EXPECT_EQ(array->size("t"), 2u);
        EXPECT_EQ(array->elementTypeCode(), c.type->typeCode());
        EXPECT_EQ(array->representation("t"), c.text) << c.type->representation();
        EXPECT_EQ(array->at("t", 1)->typeCode(), c.type->typeCode());
    }
}

TEST(NumericArray, MakeRefusesTypesThatAreNotNumeric) {
    EXPECT_ZORUN_ERROR(NumericArray::make(TypeBool::instance(), 1), ArrayComponent, "PanicErrors", 0,
                       "Panic: unhandled type bool [make].");
    EXPECT_ZORUN_ERROR(NumericArray::make(TypeString::instance(), 0), ArrayComponent, "PanicErrors", 0,
                       "Panic: unhandled type string [make].");
}

TEST(NumericArray, EmptyArrayPrintsHashesAndComparesAsEmpty) {
    const auto empty = NumericArray::make(TypeFloat::instance(), 0);
    const auto other = NumericArray::make(TypeFloat::instance(), 0);
    EXPECT_EQ(empty->size("t"), 0u);
    EXPECT_EQ(empty->representation("t"), "()");
    EXPECT_EQ(empty->hash(), 0u);
    EXPECT_TRUE(empty->equal("t", other));
    EXPECT_EQ(empty->compare("t", other), 1);
    EXPECT_FALSE(empty->isAValidIndex("t", 0));
}

TEST(NumericArray, AtAndSetCheckNullThenTypeThenIndex) {
    const auto array = NumericArray::make(TypeInt32::instance(), 3);
    EXPECT_ZORUN_ERROR(array->at("at", 3), ArrayComponent, "ContainerErrors", -2, "Index 3 is out of range [at].");
    EXPECT_ZORUN_ERROR(array->checkIndex("check", 7), ArrayComponent, "ContainerErrors", -2,
                       "Index 7 is out of range [check].");
    EXPECT_ZORUN_ERROR(array->set("set", 9, nullptr), ArrayComponent, "ContainerErrors", 0,
                       "Unexpected null value [set].");
    EXPECT_ZORUN_ERROR(array->set("set", 9, ValueInt16::make(1)), ArrayComponent, "TypeErrors", 110,
                       "expected int32, got int16 [set].");
    EXPECT_ZORUN_ERROR(array->set("set", 3, ValueInt32::make(1)), ArrayComponent, "ContainerErrors", -2,
                       "Index 3 is out of range [set].");
    EXPECT_EQ(array->representation("t"), "(0, 0, 0)");  // nothing stored by the failures

    array->set("set", 2, ValueInt32::make(-7));
    EXPECT_EQ(ValueInt32::cast(array->at("at", 2))->value(), -7);
    EXPECT_EQ(array->representation("t"), "(0, 0, -7)");
}

TEST(NumericArray, TypedAccessorWritesInPlaceAndRefusesOtherTypes) {
    const auto array = NumericArray::make(TypeUInt8::instance(), 3);
    std::uint8_t* numbers = array->uint8s("fill");
    numbers[0] = 255;
    numbers[2] = 4;
    EXPECT_EQ(array->representation("t"), "(255, 0, 4)");
    EXPECT_ZORUN_ERROR(array->int16s("fill"), ArrayComponent, "TypeErrors", 51,
                       "expected element type int16, got uint8 for fill.");
    EXPECT_ZORUN_ERROR(NumericArray::make(TypeDouble::instance(), 1)->floats("readVec"), ArrayComponent, "TypeErrors",
                       51, "expected element type float, got double for readVec.");
}

TEST(NumericArray, CopyOwnsItsNumbers) {
    const auto source = NumericArray::make(TypeInt64::instance(), 2);
    source->int64s("t")[0] = 5;
    const auto copied = NumericArray::copy(*source);
    copied->int64s("t")[0] = 6;
    EXPECT_EQ(source->representation("t"), "(5, 0)");
    EXPECT_EQ(copied->representation("t"), "(6, 0)");
    EXPECT_EQ(copied->elementType(), source->elementType());
}

TEST(NumericArray, HashFoldsNumbersWhateverTheirType) {
    const auto small = NumericArray::make(TypeUInt8::instance(), 2);
    small->uint8s("t")[0] = 1;
    small->uint8s("t")[1] = 2;
    const auto wide = NumericArray::make(TypeUInt64::instance(), 2);
    wide->uint64s("t")[0] = 1;
    wide->uint64s("t")[1] = 2;
    // h = h ^ (x + 0x9e3779b97f4a7c15 + (h << 6) + (h >> 2)) over 1 then 2, from 0.
    EXPECT_EQ(small->hash(), 0xcd94bf3ecef65c8aull);
    EXPECT_EQ(wide->hash(), small->hash());

    const auto minusOne = NumericArray::make(TypeInt8::instance(), 1);
    minusOne->int8s("t")[0] = -1;  // sign-extended to 0xffffffffffffffff
    EXPECT_EQ(minusOne->hash(), 0x9e3779b97f4a7c14ull);

    const auto zero = NumericArray::make(TypeFloat::instance(), 1);
    const auto negativeZero = NumericArray::make(TypeFloat::instance(), 1);
    negativeZero->floats("t")[0] = -0.0f;
    // Either zero adds 0, like an integer zero: 0 ^ (0 + 0x9e3779b97f4a7c15).
    EXPECT_EQ(zero->hash(), 0x9e3779b97f4a7c15ull);
    EXPECT_EQ(negativeZero->hash(), zero->hash());
    EXPECT_EQ(NumericArray::make(TypeInt32::instance(), 1)->hash(), zero->hash());
    EXPECT_TRUE(zero->equal("t", negativeZero));
    const auto half = NumericArray::make(TypeDouble::instance(), 1);
    half->doubles("t")[0] = 0.5;
    // Any other number adds the standard library's hash of it: 0 ^ (that + 0x9e3779b97f4a7c15).
    EXPECT_EQ(half->hash(), std::hash<double>{}(0.5) + 0x9e3779b97f4a7c15ull);
    const auto third = NumericArray::make(TypeFloat::instance(), 1);
    third->floats("t")[0] = 0.25f;
    EXPECT_EQ(third->hash(), std::hash<float>{}(0.25f) + 0x9e3779b97f4a7c15ull);
}

std::shared_ptr<NumericArray> doublesOf(const std::vector<double>& numbers) {
    const auto array = NumericArray::make(TypeDouble::instance(), numbers.size());
    std::copy(numbers.begin(), numbers.end(), array->doubles("t"));
    return array;
}

std::shared_ptr<NumericArray> int8sOf(const std::vector<std::int8_t>& numbers) {
    const auto array = NumericArray::make(TypeInt8::instance(), numbers.size());
    std::copy(numbers.begin(), numbers.end(), array->int8s("t"));
    return array;
}

TEST(NumericArray, EqualAndCompareFollowTheNumberRules) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const auto nanA = doublesOf({nan});
    const auto nanB = doublesOf({nan});
    EXPECT_FALSE(nanA->equal("equal", nanB));  // a NaN equals nothing
    EXPECT_EQ(nanA->compare("compare", nanB), 1);  // but two NaNs order alike
    EXPECT_TRUE(nanA->equal("equal", nanA));      // the same array is equal
    EXPECT_EQ(nanA->compare("compare", doublesOf({1.0})), 0);
    EXPECT_EQ(doublesOf({1.0})->compare("compare", nanA), 2);
    EXPECT_EQ(doublesOf({nan, 1.0})->compare("compare", doublesOf({nan, 2.0})), 0);  // NaNs tie, go on

    EXPECT_EQ(int8sOf({-1})->compare("compare", int8sOf({1})), 0);
    const auto big = NumericArray::make(TypeUInt8::instance(), 1);
    big->uint8s("t")[0] = 255;
    const auto one = NumericArray::make(TypeUInt8::instance(), 1);
    one->uint8s("t")[0] = 1;
    EXPECT_EQ(big->compare("compare", one), 2);
    EXPECT_EQ(int8sOf({5})->compare("compare", int8sOf({1, 1})), 0);  // the shorter first
    EXPECT_FALSE(int8sOf({5})->equal("equal", int8sOf({5, 0})));
    EXPECT_TRUE(int8sOf({5, -3})->equal("equal", int8sOf({5, -3})));
}

TEST(NumericArray, EqualAndCompareRefuseAnotherElementType) {
    const auto signedArray = NumericArray::make(TypeInt32::instance(), 1);
    const auto unsignedArray = NumericArray::make(TypeUInt32::instance(), 1);
    EXPECT_ZORUN_ERROR(signedArray->equal("equal", unsignedArray), ArrayComponent, "TypeErrors", 51,
                       "expected element type int32, got uint32 for equal.");
    EXPECT_ZORUN_ERROR(unsignedArray->compare("compare", signedArray), ArrayComponent, "TypeErrors", 51,
                       "expected element type uint32, got int32 for compare.");
}

TEST(NumericArray, WriteIsOneArrayCallOfTheElementType) {
    const auto array = NumericArray::make(TypeInt16::instance(), 2);
    array->int16s("t")[0] = -2;
    array->int16s("t")[1] = 3;

    const auto binary = StreamBinaryCodec::instance()->createEncoder();
    array->write("writeVec", binary);
    EXPECT_EQ(binary->endEncoding(), (Blob{0xFE, 0xFF, 0x03, 0x00}));

    // The token-binary form tags each call: one array token (0x10), the int16 token,
    // the count token and the count, then the numbers; element calls would differ.
    const auto tokens = StreamTokenBinaryCodec::instance()->createEncoder();
    array->write("writeVec", tokens);
    EXPECT_EQ(tokens->endEncoding(), (Blob{0x10, 0x06, 0x04, 0x02, 0, 0, 0, 0, 0, 0, 0, 0xFE, 0xFF, 0x03, 0x00}));
}

TEST(NumericArray, ReadFillsExactlyItsCountInOneCall) {
    const Blob bytes{0x10, 0x02, 0x04, 0x04, 0, 0, 0, 0, 0, 0, 0, 0x01, 0x00, 0x02, 0x00,
                     0x03, 0x00, 0xFF, 0xFF, 0x01, 0x07};
    const auto decoder = StreamTokenBinaryCodec::instance()->createDecoder(bytes);
    const auto array = NumericArray::make(TypeUInt16::instance(), 4);
    array->read("readVec", decoder);
    EXPECT_EQ(array->representation("t"), "(1, 2, 3, 65535)");
    EXPECT_EQ(decoder->readUInt8(), 7);  // the next item is untouched

    const Blob binaryBytes{0x00, 0x00, 0x80, 0x3F};  // 1.0f
    const auto floats = NumericArray::make(TypeFloat::instance(), 1);
    floats->read("readVec", StreamBinaryCodec::instance()->createDecoder(binaryBytes));
    EXPECT_EQ(floats->representation("t"), "(1.0)");
}

TEST(NumericArray, ReadOfAShortStreamPassesTheStreamError) {
    const Blob bytes{0x01, 0x00, 0x00};
    const auto array = NumericArray::make(TypeUInt16::instance(), 2);
    EXPECT_THROW(array->read("readVec", StreamBinaryCodec::instance()->createDecoder(bytes)), Error);
}

}  // namespace
}  // namespace Zorun::NumericArrayTests
