#include "TestNameSpaces.h"
#include "core/foundation/Zorun_Error.h"
#include "core/registry/Zorun_Definitions.h"
#include "core/types/Zorun_TypeAny.h"
#include "core/types/Zorun_TypeClub.h"
#include "core/types/Zorun_TypeConcept.h"
#include "core/types/Zorun_TypeContainer.h"
#include "core/types/Zorun_TypeEnumeration.h"
#include "core/types/Zorun_TypeEnumerationDescriptor.h"
#include "core/types/Zorun_TypeErrors.h"
#include "core/types/Zorun_TypeHelper.h"
#include "core/types/Zorun_TypeMap.h"
#include "core/types/Zorun_TypePrimitives.h"
#include "core/types/Zorun_TypeStructure.h"
#include "core/types/Zorun_TypeStructureDescriptor.h"
#include "core/types/Zorun_TypeTuple.h"
#include "core/types/Zorun_TypeVariant.h"

#include <gtest/gtest.h>

namespace Zorun {
namespace {

using Predicate = bool (*)(TypeCode) noexcept;

TEST(TypeHelper, PredicatesHoldExactlyForTheirCodes) {
    const std::vector<std::pair<Predicate, std::vector<int>>> cases = {
        {TypeHelper::isBoolOrNumeric, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
        {TypeHelper::isPrimitive, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}},
        {TypeHelper::isNumeric, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
        {TypeHelper::isInteger, {2, 3, 4, 5, 6, 7, 8, 9}},
        {TypeHelper::isReal, {10, 11}},
        {TypeHelper::isPolymorphic, {25, 26, 31, 32}},
        {TypeHelper::isConceptLike, {30, 31, 32}},
        {TypeHelper::isOptionalAnyOrVariant, {20, 25, 26}},
        {TypeHelper::isGenericContainer, {19, 20, 21, 22, 23, 24, 25, 26}},
    };
    for (std::size_t predicate = 0; predicate < cases.size(); ++predicate) {
        const auto& [test, codes] = cases[predicate];
        for (int code = 0; code < 256; ++code) {
            const bool expected = std::find(codes.begin(), codes.end(), code) != codes.end();
            EXPECT_EQ(test(static_cast<TypeCode>(code)), expected) << "predicate " << predicate << " code " << code;
        }
    }
}

TEST(TypeHelper, KeywordOfEachCodeAndPanicAbove32) {
    EXPECT_EQ(TypeHelper::to_string(TypeCode::Void), "void");
    EXPECT_EQ(TypeHelper::to_string(TypeCode::Enumeration), "enum");
    EXPECT_EQ(TypeHelper::to_string(TypeCode::AnyConcept), "any_concept");
    try {
        TypeHelper::to_string(static_cast<TypeCode>(33));
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_EQ(e.component(), "Zorun.TypeHelper");
        EXPECT_EQ(e.domain(), "PanicErrors");
        EXPECT_EQ(e.code(), 1);
        EXPECT_EQ(e.message(), "Panic: unhandled type code ??? [to_string].");
    }
}

TEST(TypeHelper, SetOrMapIsFoundThroughTuplesVariantsXArraysAndStructures) {
    const auto int8 = TypeInt8::instance();
    const auto setOfInt8 = TypeSet::make(int8);
    const auto mapType = TypeMap::make(int8, int8);
    const auto withMap = TypeStructureDescriptor::make("WithMap", "");
    withMap->addField("a", int8, "");
    withMap->addField("m", mapType, "");
    const auto plain = TypeStructureDescriptor::make("Plain", "");
    plain->addField("a", TypeVector::make(setOfInt8), "");
    const std::shared_ptr<Definitions> definitions = Definitions::make();
    const NameSpace& ns = Testing::Geo;
    const auto withMapType = definitions->createStructure(ns, withMap);
    const auto plainType = definitions->createStructure(ns, plain);
    const auto concept_ = definitions->createConcept(ns, "Person", "");

    const std::vector<std::pair<std::shared_ptr<Type>, bool>> cases = {
        {setOfInt8, true},
        {mapType, true},
        {TypeTuple::make({int8, setOfInt8}), true},
        {TypeXArray::make(mapType), true},
        {TypeVariant::make({int8, setOfInt8}), true},
        {withMapType, true},
        {TypeOptional::make(setOfInt8), false},
        {TypeVector::make(mapType), false},
        {TypeAny::instance(), false},
        {TypeKey::make(concept_), false},
        {plainType, false},
        {TypeTuple::make({}), false},
    };
    for (const auto& [type, expected] : cases) {
        EXPECT_EQ(TypeHelper::containsSetOrMap(type), expected) << type->representation();
    }
}

}  // namespace
}  // namespace Zorun
