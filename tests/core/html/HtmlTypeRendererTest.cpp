// The one-line HTML of every kind of type.

#include "HtmlTestSupport.h"
#include "core/html/Zorun_Html.h"
#include "core/html/Zorun_HtmlTypeRenderer.h"
#include "core/types/Zorun_NameSpace.h"
#include "core/types/Zorun_TypeAny.h"
#include "core/types/Zorun_TypeAnyConcept.h"
#include "core/types/Zorun_TypeClub.h"
#include "core/types/Zorun_TypeContainer.h"
#include "core/types/Zorun_TypeMap.h"
#include "core/types/Zorun_TypeMat.h"
#include "core/types/Zorun_TypePrimitives.h"
#include "core/types/Zorun_TypeTuple.h"
#include "core/types/Zorun_TypeVariant.h"
#include "core/types/Zorun_TypeVec.h"
#include "types/TestErrors.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Zorun::Testing {
namespace {

// Pins the exact one-line HTML of types by comparing whole strings, so a changed separator or span
// fails a test. The expected text is put together from the small builders of the support header,
// and the actual text comes from Html::type or HtmlTypeRenderer::renderType. Each test runs on a
// new fixture, so no test sees the `types` object of another.
class HtmlTypeRendererTest : public ::testing::Test {
protected:
    HtmlTypes types;
};

TEST_F(HtmlTypeRendererTest, PrimitivesAreBuiltInTypeSpansOfTheirKeyword) {
    const std::vector<std::string> keywords = {"void",  "bool",  "uint8",  "uint16",  "uint32", "uint64",
                                               "int8",  "int16", "int32",  "int64",   "float",  "double",
                                               "blob_id", "commit_id", "uuid", "string", "blob"};
    for (const std::string& keyword : keywords) {
        const auto primitives = types.registry->queryTypes(keyword);
        // Ends the test when the keyword finds no type or several, because the next line reads
        // primitives[0], which an empty result does not have.
        ASSERT_EQ(primitives.size(), 1u) << keyword;
        EXPECT_EQ(Html::type(primitives[0]), zt(keyword));
    }
}

TEST_F(HtmlTypeRendererTest, ParameterisedTypes) {
    const auto int32 = TypeInt32::instance();
    const auto string = TypeString::instance();
    // Separators differ by kind: vec, mat and map put a bare comma between their arguments, tuple
    // a comma and a space, and variant joins its alternatives with a bar and has no wrapping name.
    // A tuple without members keeps its wrapper with nothing inside.
    const std::vector<std::pair<std::shared_ptr<Type>, std::string>> cases = {
        {TypeVec::make(TypeFloat::instance(), 3), wrapped("vec", zt("float") + "," + num("3"))},
        {TypeMat::make(TypeDouble::instance(), 2, 3), wrapped("mat", zt("double") + "," + num("2") + "," + num("3"))},
        {TypeTuple::make({int32, string}), wrapped("tuple", zt("int32") + ", " + zt("string"))},
        {TypeTuple::make(std::vector<std::shared_ptr<Type>>{}), wrapped("tuple", "")},
        {TypeOptional::make(int32), wrapped("optional", zt("int32"))},
        {TypeVector::make(int32), wrapped("vector", zt("int32"))},
        {TypeSet::make(string), wrapped("set", zt("string"))},
        {TypeMap::make(string, TypeVector::make(int32)),
         wrapped("map", zt("string") + "," + wrapped("vector", zt("int32")))},
        {TypeXArray::make(int32), wrapped("xarray", zt("int32"))},
        {TypeAny::instance(), zt("any")},
        {TypeVariant::make({int32, string}), zt("int32") + "|" + zt("string")},
        {TypeOptional::make(TypeOptional::make(TypeSet::make(int32))),
         wrapped("optional", wrapped("optional", wrapped("set", zt("int32"))))},
    };
    for (const auto& [type, expected] : cases) {
        // The representation is printed on a mismatch, since the table rows carry no name of their
        // own.
        EXPECT_EQ(HtmlTypeRenderer::renderType(type), expected) << type->representation();
    }
}

TEST_F(HtmlTypeRendererTest, UserTypesShowTheirBareNameAndKeysTheKeyword) {
    const auto club = types.registry->createClub(Tools, "Members", "");
    EXPECT_EQ(Html::type(types.point), ut("Point"));
    EXPECT_EQ(Html::type(types.color), ut("Color"));
    EXPECT_EQ(Html::type(types.person), ut("Person"));
    EXPECT_EQ(Html::type(club), ut("Members"));
    // The key keyword is built with kw, while the element inside the angle brackets renders just
    // as it would alone.
    EXPECT_EQ(Html::type(TypeKey::make(types.person)), kw("key") + Lt + ut("Person") + Gt);
    EXPECT_EQ(Html::type(TypeKey::make(club)), kw("key") + Lt + ut("Members") + Gt);
    // The same name in another name space renders the same.
    const auto otherPoint = types.registry->createStructure(
        Tools, structureDescriptor("Point", {{"y", TypeInt8::instance()}}));
    // The two structures differ in their fields as well, so field lists have to stay out of the
    // HTML.
    EXPECT_EQ(Html::type(otherPoint), Html::type(types.point));
}

TEST_F(HtmlTypeRendererTest, AnyConceptRendersAsItsKeyword) {
    EXPECT_EQ(Html::type(TypeAnyConcept::instance()), zt("any_concept"));
    // The element of this key is a zt span, unlike the ut names inside keys of structures and
    // clubs.
    EXPECT_EQ(Html::type(TypeAnyConcept::keyType()), kw("key") + Lt + zt("any_concept") + Gt);
}

TEST_F(HtmlTypeRendererTest, UnknownCodeRaisesTheUnhandledTypePanic) {
    // Called through Html::type, the error still names HtmlTypeRenderer and renderType, where the
    // panic starts.
    EXPECT_ZORUN_ERROR(Html::type(std::make_shared<UnknownKindType>()), "Zorun.HtmlTypeRenderer", "PanicErrors", 0,
                       "Panic: unhandled type unknown [renderType].");
    // Inside a container the failure ends the whole rendering.
    EXPECT_ZORUN_ERROR(Html::type(TypeVector::make(std::make_shared<UnknownKindType>())), "Zorun.HtmlTypeRenderer",
                       "PanicErrors", 0, "Panic: unhandled type unknown [renderType].");
}

TEST_F(HtmlTypeRendererTest, NestingBeyondTheLimitIsRefused) {
    std::shared_ptr<Type> type = TypeInt32::instance();
    // Starts at 1 because the int32 is itself a level: 1023 optionals around it make 1024 levels,
    // the deepest type accepted.
    for (int i = 1; i < 1024; ++i) {
        type = TypeOptional::make(type);
    }
    EXPECT_NO_THROW(Html::type(type));
    // One more optional makes 1025 levels, so the limit is pinned from both sides.
    type = TypeOptional::make(type);
    EXPECT_ZORUN_ERROR(Html::type(type), "Zorun.HtmlTypeRenderer", "GeneralErrors", 0,
                       "the type is nested deeper than 1024 levels [renderType].");
}

}  // namespace
}  // namespace Zorun::Testing
