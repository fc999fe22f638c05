/*
 * Builds small enumeration descriptors and checks the enumeration types made from them. Data runs
 * one way: cases go into a mutable descriptor through addCase, and TypeEnumeration::make joins
 * them with a type name and a runtime id. The type then answers lookups by name or position and
 * prints itself relative to a name space. Failures are compared by component, domain, code and
 * exact message, so rewording an error text breaks these tests.
 */
#include "TestErrors.h"
#include "core/types/Zorun_TypeEnumeration.h"
#include "core/types/Zorun_TypeEnumerationDescriptor.h"
#include "core/types/Zorun_TypePrimitives.h"

#include <gtest/gtest.h>

namespace Zorun {
namespace {

const NameSpace Palette(UUId("5e5e5e5e-0000-4000-8000-000000000001"), "Palette");
// Every enumeration here gets this same id, whatever its name or cases, so the expected results
// cannot depend on the runtime id.
const UUId ColorId("00000000-0000-0000-0000-0000000000c0");

// Returns a new descriptor on each call, because a descriptor can still grow and one test must not
// see the additions of another. The order of the calls fixes the positions: red 0, green 1, blue
// 2.
std::shared_ptr<TypeEnumerationDescriptor> colorDescriptor() {
    const auto descriptor = TypeEnumerationDescriptor::make("Color", "the colours");
    descriptor->addCase("red", "warm");
    descriptor->addCase("green", "");
    descriptor->addCase("blue", "");
    return descriptor;
}

TEST(TypeEnumerationDescriptor, TakesExactly256CasesAndRefusesTheLimitFirst) {
    const auto descriptor = TypeEnumerationDescriptor::make("Many", "");
    // Fills the descriptor exactly to its limit, with c0 to c255 at positions 0 to 255.
    for (int i = 0; i < 256; ++i) {
        descriptor->addCase("c" + std::to_string(i), "");
    }
    EXPECT_ZORUN_ERROR(descriptor->addCase("new", ""), "Zorun.TypeEnumerationDescriptor", "TypeErrors", 31,
                       "the enum cases are limited to 256.");
    // The name c0 is already present, yet the error has code 31 and not the repeated-name code 30:
    // the limit is tested before the names are compared.
    EXPECT_ZORUN_ERROR(descriptor->addCase("c0", ""), "Zorun.TypeEnumerationDescriptor", "TypeErrors", 31,
                       "the enum cases are limited to 256.");
    // Both refused calls left the list as it was. The size is asserted first because a wrong count
    // would make the check of the last case meaningless.
    ASSERT_EQ(descriptor->cases().size(), 256u);
    EXPECT_EQ(descriptor->cases().back()->name(), "c255");
}

TEST(TypeEnumerationDescriptor, RefusesARepeatedNameAndDescribesItsCases) {
    const auto descriptor = colorDescriptor();
    // Only the name decides about a repetition; the documentation differs here from that of the
    // first red and does not help.
    EXPECT_ZORUN_ERROR(descriptor->addCase("red", ""), "Zorun.TypeEnumerationDescriptor", "TypeErrors", 30,
                       "the case red is already defined.");
    EXPECT_EQ(descriptor->cases().size(), 3u);
    EXPECT_EQ(descriptor->description(), "{.red, .green, .blue}:Color");
    EXPECT_EQ(descriptor->name(), "Color");
    EXPECT_EQ(descriptor->documentation(), "the colours");
    EXPECT_EQ(descriptor->cases().front()->documentation(), "warm");
    EXPECT_EQ(descriptor->cases().front()->representation(), ".red");
    EXPECT_EQ(TypeEnumerationDescriptor::make("Color", "")->description(), "{}:Color");
    const auto empty = TypeEnumerationDescriptor::make("E", "");
    empty->addCase("", "");
    EXPECT_ZORUN_ERROR(empty->addCase("", ""), "Zorun.TypeEnumerationDescriptor", "TypeErrors", 30,
                       "the case  is already defined.");
}

TEST(TypeEnumeration, PrintsItsNameAndCasesRelativeToTheNameSpace) {
    // A type name given without a name space is global, so no prefix is printed.
    const auto global = TypeEnumeration::make(TypeName("Color"), ColorId, colorDescriptor());
    EXPECT_EQ(global->typeCode(), TypeCode::Enumeration);
    EXPECT_EQ(global->representation(), "Color");
    EXPECT_EQ(global->description(), "{.red, .green, .blue}:Color");
    const auto color = TypeEnumeration::make(TypeName(Palette, "Color"), ColorId, colorDescriptor());
    EXPECT_EQ(color->representation(), "Palette::Color");
    // Seen from its own name space the type loses its prefix; the cases read the same in both
    // forms.
    EXPECT_EQ(color->representation(Palette), "Color");
    EXPECT_EQ(color->description(), "{.red, .green, .blue}:Palette::Color");
    EXPECT_EQ(color->description(Palette), "{.red, .green, .blue}:Color");
    // Name spaces are matched by uuid, so the same uuid under another name still counts as the
    // type's own.
    EXPECT_EQ(color->description(NameSpace(Palette.uuid(), "Renamed")), "{.red, .green, .blue}:Color");
    EXPECT_EQ(color->documentation(), "the colours");
}

TEST(TypeEnumeration, FindsCasesByNameAndPosition) {
    const auto color = TypeEnumeration::make(TypeName("Color"), ColorId, colorDescriptor());
    // The first argument is the name of the calling operation, used only for the bracket at the
    // end of an error text. Positions start at 0, so with three cases 2 is the last valid one and
    // 3 the first refused.
    EXPECT_EQ(color->at("make", 2)->name(), "blue");
    EXPECT_ZORUN_ERROR(color->at("make", 3), "Zorun.TypeEnumeration", "TypeErrors", 34,
                       "the index 3 is not defined for enum Color [make].");
    EXPECT_ZORUN_ERROR(color->at("readValue", 255), "Zorun.TypeEnumeration", "TypeErrors", 34,
                       "the index 255 is not defined for enum Color [readValue].");
    // Lookup hands out the stored case object itself, not an equal copy. A missing name gives null
    // from query, while check throws with code 33.
    EXPECT_EQ(color->query("green"), color->cases()[1]);
    EXPECT_EQ(color->query("purple"), nullptr);
    EXPECT_EQ(color->query("Red"), nullptr);
    EXPECT_EQ(color->check("set", "red"), color->cases()[0]);
    EXPECT_ZORUN_ERROR(color->check("set", "purple"), "Zorun.TypeEnumeration", "TypeErrors", 33,
                       "the case purple is not defined for enum Color [set].");
    const auto other = TypeEnumeration::make(TypeName("Other"), ColorId, colorDescriptor());
    // The case comes from a separately built descriptor, so it is another object than color's own
    // green. It is still found at position 1, because index compares names and not pointers.
    EXPECT_EQ(color->index(other->cases()[1]), 1);
    // The caller passes no operation name here; index puts its own name in the bracket.
    EXPECT_ZORUN_ERROR(color->index(TypeEnumerationCase::make("purple", "")), "Zorun.TypeEnumeration", "TypeErrors",
                       33, "the case purple is not defined for enum Color [index].");
}

TEST(TypeEnumeration, SharesCasesWithItsDescriptorButNotLaterAdditions) {
    const auto descriptor = colorDescriptor();
    const auto color = TypeEnumeration::make(TypeName("Color"), ColorId, descriptor);
    EXPECT_EQ(color->cases()[0], descriptor->cases()[0]);
    // The type took its list of cases when it was made: the case objects are shared, but a case
    // added to the descriptor afterwards does not reach the type.
    descriptor->addCase("black", "");
    EXPECT_EQ(color->cases().size(), 3u);
    EXPECT_EQ(color->query("black"), nullptr);
}

TEST(TypeEnumeration, CastRefusesOtherKinds) {
    // Held as a plain Type, so that cast has to recover the enumeration class from the base
    // pointer. It returns the same object.
    const std::shared_ptr<Type> color = TypeEnumeration::make(TypeName("Color"), ColorId, colorDescriptor());
    EXPECT_EQ(TypeEnumeration::cast(color), color);
    EXPECT_ZORUN_ERROR(TypeEnumeration::cast(TypeBool::instance()), "Zorun.TypeEnumeration", "TypeErrors", 110,
                       "expected enum, got bool [cast].");
}

}  // namespace
}  // namespace Zorun
