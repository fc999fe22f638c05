#include "TestErrors.h"
#include "TestNameSpaces.h"
#include "core/registry/Zorun_Definitions.h"
#include "core/streams/Zorun_StreamBinaryCodec.h"
#include "core/streams/Zorun_StreamTokenBinaryCodec.h"
#include "core/types/Zorun_TypeAny.h"
#include "core/types/Zorun_TypeAnyConcept.h"
#include "core/types/Zorun_TypeClub.h"
#include "core/types/Zorun_TypeConcept.h"
#include "core/types/Zorun_TypeContainer.h"
#include "core/types/Zorun_TypeEnumeration.h"
#include "core/types/Zorun_TypeEnumerationDescriptor.h"
#include "core/types/Zorun_TypeErrors.h"
#include "core/types/Zorun_TypeHelper.h"
#include "core/types/Zorun_TypeMap.h"
#include "core/types/Zorun_TypeMat.h"
#include "core/types/Zorun_TypePrimitives.h"
#include "core/types/Zorun_TypeSizer.h"
#include "core/types/Zorun_TypeStructure.h"
#include "core/types/Zorun_TypeStructureDescriptor.h"
#include "core/types/Zorun_TypeTuple.h"
#include "core/types/Zorun_TypeVariant.h"
#include "core/types/Zorun_TypeVec.h"

#include <gtest/gtest.h>

namespace Zorun {
namespace {

using Testing::Geo;

class TypeSizerTest : public ::testing::Test {
protected:
    std::shared_ptr<TypeStructure> structure(const std::string& name,
                                             const std::vector<std::shared_ptr<Type>>& fieldTypes) {
        const auto descriptor = TypeStructureDescriptor::make(name, "");
        for (std::size_t i = 0; i < fieldTypes.size(); ++i) {
            descriptor->addField("f" + std::to_string(i), fieldTypes[i], "");
        }
        if (fieldTypes.empty()) {
            // The registry refuses a structure without fields; the sizer still sizes one.
            TypeName typeName(Geo, name);
            const UUId runtimeId = TypeHelper::runtimeIdOfStructure(typeName, descriptor);
            return TypeStructure::make(std::move(typeName), runtimeId, descriptor);
        }
        return definitions->createStructure(Geo, descriptor);
    }

    const std::shared_ptr<Definitions> definitions = Definitions::make();
    const std::shared_ptr<StreamSizing> binary = StreamBinaryCodec::instance()->createSizer();
};

TEST_F(TypeSizerTest, FixedSizesWithTheBinaryCodec) {
    const auto colors = TypeEnumerationDescriptor::make("Color", "");
    colors->addCase("red", "");
    const auto inner = structure("Inner", {TypeUInt8::instance(), TypeDouble::instance(), TypeUUId::instance()});
    const std::vector<std::pair<std::shared_ptr<Type>, std::uint64_t>> cases = {
        {TypeBool::instance(), 1},
        {TypeUInt16::instance(), 2},
        {TypeInt32::instance(), 4},
        {TypeFloat::instance(), 4},
        {TypeUInt64::instance(), 8},
        {TypeDouble::instance(), 8},
        {definitions->createEnumeration(Geo, colors), 1},
        {TypeUUId::instance(), 16},
        {TypeBlobId::instance(), 20},
        {TypeCommitId::instance(), 20},
        {TypeVec::make(TypeFloat::instance(), 3), 12},
        {TypeMat::make(TypeDouble::instance(), 4, 4), 128},
        {TypeTuple::make({TypeUInt8::instance(), TypeDouble::instance()}), 9},
        {inner, 25},
        {structure("Outer", {inner, TypeInt16::instance()}), 27},
        {TypeTuple::make({}), 0},
        {structure("Empty", {}), 0},
    };
    for (const auto& [type, size] : cases) {
        EXPECT_TRUE(TypeSizer::isSized(type)) << type->representation();
        EXPECT_EQ(TypeSizer::sizeOf(type, binary), size) << type->representation();
    }
}

TEST_F(TypeSizerTest, ArraysTakeTheSizerSizeNotTheElementSizeTimesTheCount) {
    const auto token = StreamTokenBinaryCodec::instance()->createSizer();
    EXPECT_EQ(TypeSizer::sizeOf(TypeVec::make(TypeFloat::instance(), 3), token), token->sizeOfFloats(3));
    EXPECT_EQ(TypeSizer::sizeOfArray(TypeCode::Int16, 5, binary), 10u);
    EXPECT_EQ(TypeSizer::sizeOfArray(TypeCode::UInt64, 2, token), token->sizeOfUInt64s(2));
    EXPECT_ZORUN_ERROR(TypeSizer::sizeOfArray(TypeCode::Bool, 1, binary), "Zorun.TypeSizer", "PanicErrors", 1,
                       "Panic: unhandled type code bool [sizeOfArray].");
}

TEST_F(TypeSizerTest, SizesBeyond64BitsAreRefusedRatherThanWrapped) {
    // 2^61 doubles take 2^64 bytes, which would wrap to 0; 2^61 + 1 would wrap to 8.
    const std::uint64_t count = std::uint64_t{1} << 61;
    const auto token = StreamTokenBinaryCodec::instance()->createSizer();
    EXPECT_EQ(TypeSizer::sizeOfArray(TypeCode::Double, count - 1, binary), 18446744073709551608ull);
    EXPECT_ZORUN_ERROR(TypeSizer::sizeOfArray(TypeCode::Double, count, binary), "Zorun.TypeSizer", "GeneralErrors", 0,
                       "the size of an array of 2305843009213693952 double does not fit in 64 bits [sizeOfArray].");
    // The token and count of the token-binary array leave 11 bytes less room.
    EXPECT_ZORUN_ERROR(TypeSizer::sizeOfArray(TypeCode::UInt8, 18446744073709551605ull, token), "Zorun.TypeSizer",
                       "GeneralErrors", 0,
                       "the size of an array of 18446744073709551605 uint8 does not fit in 64 bits [sizeOfArray].");
    EXPECT_EQ(TypeSizer::sizeOfArray(TypeCode::UInt8, 18446744073709551604ull, token), 18446744073709551615ull);
    EXPECT_ZORUN_ERROR(TypeSizer::sizeOf(TypeVec::make(TypeDouble::instance(), count + 1), binary), "Zorun.TypeSizer",
                       "GeneralErrors", 0,
                       "the size of an array of 2305843009213693953 double does not fit in 64 bits [sizeOfArray].");
    const auto half = TypeVec::make(TypeUInt8::instance(), std::uint64_t{1} << 63);
    EXPECT_ZORUN_ERROR(TypeSizer::sizeOf(TypeTuple::make({half, half, TypeUInt8::instance()}), binary),
                       "Zorun.TypeSizer", "GeneralErrors", 0,
                       "the size of tuple<vec<uint8, 9223372036854775808>, vec<uint8, 9223372036854775808>, uint8> "
                       "does not fit in 64 bits [sizeOf].");
}

TEST_F(TypeSizerTest, TypesOfVaryingSizeAreRefused) {
    const auto person = definitions->createConcept(Geo, "Person", "");
    const std::vector<std::shared_ptr<Type>> unsized = {
        TypeVoid::instance(),
        TypeString::instance(),
        TypeBlob::instance(),
        TypeAny::instance(),
        TypeKey::make(person),
        person,
        TypeAnyConcept::instance(),
        TypeOptional::make(TypeInt8::instance()),
        TypeVector::make(TypeInt8::instance()),
        TypeSet::make(TypeInt8::instance()),
        TypeMap::make(TypeInt8::instance(), TypeInt8::instance()),
        TypeXArray::make(TypeInt8::instance()),
        TypeVariant::make({TypeInt8::instance()}),
        TypeTuple::make({TypeUInt8::instance(), TypeString::instance()}),
        structure("WithOptional", {TypeInt8::instance(), TypeOptional::make(TypeInt8::instance())}),
    };
    for (const auto& type : unsized) {
        EXPECT_FALSE(TypeSizer::isSized(type)) << type->representation();
        EXPECT_ZORUN_ERROR(TypeSizer::sizeOf(type, binary), "Zorun.TypeSizer", "TypeErrors", 60,
                           type->representation() + " is not a type with a fixed size [sizeOf].");
    }
}

}  // namespace
}  // namespace Zorun
