// Variant values: the wrapped value and its replacement under the alternatives' check,
// texts and hash of the wrapped value, equality and order that ignore the variant type.

#include "SequenceFixtures.h"
#include "core/types/Zorun_TypeContainer.h"
#include "core/types/Zorun_TypeVariant.h"
#include "core/values/Zorun_ValueEnumeration.h"
#include "core/values/Zorun_ValueVariant.h"
#include "core/values/Zorun_ValueVector.h"

#include <gtest/gtest.h>

namespace Zorun {
namespace {

using Testing::int32Value;
using Testing::stringValue;

// Pins that a ValueVariant shows, hashes and compares as the value it wraps, while its list of
// alternatives matters when a value is put in and when the type is checked. make and wrap test the
// value against the alternatives, and unwrap returns the held object itself. Against a value of
// another kind the variant counts with its own type code and is not unwrapped. The last two tests
// cover the deep copy and the casts.
const std::string VariantTestComponent = "Zorun.ValueVariant";

// Lists int32 before string, the order in which the error texts print them. One test below builds
// the reverse order for comparison.
std::shared_ptr<TypeVariant> variantTestInt32OrString() {
    return TypeVariant::make({TypeInt32::instance(), TypeString::instance()});
}

TEST(ValueVariant, ShowsAndHashesTheWrappedValue) {
    const auto five = int32Value(5);
    const auto variant = ValueVariant::make(variantTestInt32OrString(), five);
    EXPECT_EQ(variant->unwrap(), five);
    EXPECT_EQ(variant->typeCode(), TypeCode::Variant);
    EXPECT_EQ(variant->representation(), "5");
    // The text names the type of the wrapped value, int32. The alternatives appear only in the
    // text of the variant's type.
    EXPECT_EQ(variant->description(), "5:int32");
    EXPECT_EQ(variant->description(Testing::Garden), "5:int32");
    // Equality ignores the variant type, so the hash must not include it either, or equal variants
    // could hash differently. A plain int32 of 5 shares this hash but is not equal to the variant.
    EXPECT_EQ(variant->hash(), five->hash());
    EXPECT_EQ(variant->type()->representation(), "int32|string");
}

TEST(ValueVariant, MakeAndWrapAcceptOnlyAlternatives) {
    // The double is not converted to int32; a value has to be of one of the listed types.
    EXPECT_ZORUN_ERROR(ValueVariant::make(variantTestInt32OrString(), Testing::doubleValue(1.5)), VariantTestComponent, "TypeErrors",
                       74, "the type double is not a member of variant int32|string [make].");

    const auto variant = ValueVariant::make(variantTestInt32OrString(), int32Value(5));
    const auto text = stringValue("ab");
    // wrap changes the variant in place and may switch to another alternative, here from int32 to
    // string.
    variant->wrap(text);
    EXPECT_EQ(variant->unwrap(), text);
    EXPECT_EQ(variant->representation(), "'ab'");

    EXPECT_ZORUN_ERROR(variant->wrap(Testing::doubleValue(1.5)), VariantTestComponent, "TypeErrors", 74,
                       "the type double is not a member of variant int32|string [wrap].");
    EXPECT_ZORUN_ERROR(variant->wrap(nullptr), VariantTestComponent, "ContainerErrors", 0,
                       "Unexpected null value [wrap].");
    // Both failed calls leave the earlier value in place, as the same object.
    EXPECT_EQ(variant->unwrap(), text);
}

TEST(ValueVariant, EqualityAndOrderFollowTheWrappedValuesOnly) {
    // The two variants list their alternatives in opposite order but wrap the same number, 5.
    const auto first = ValueVariant::make(variantTestInt32OrString(), int32Value(5));
    const auto otherType = ValueVariant::make(TypeVariant::make({TypeString::instance(), TypeInt32::instance()}),
                                              int32Value(5));
    EXPECT_TRUE(first->equal(otherType));
    EXPECT_EQ(first->compare(otherType), 1);

    const auto six = ValueVariant::make(variantTestInt32OrString(), int32Value(6));
    EXPECT_FALSE(first->equal(six));
    // The wrapped numbers give the order: 5 before 6 is 0, and the reverse below is 2.
    EXPECT_EQ(first->compare(six), 0);
    EXPECT_EQ(six->compare(first), 2);

    // Another code: unequal, ordered by code (variant is 26).
    EXPECT_FALSE(first->equal(int32Value(5)));
    const auto colour = Testing::gardenEnumeration("Colour", {"red", "green"});
    // The enumeration's code is above 26, so the variant comes first.
    EXPECT_EQ(first->compare(ValueEnumeration::make(colour)), 0);
    // A vector has code 21, so the variant with 26 comes after it. Comparing the wrapped int32
    // instead would give 0, since its code is below 21.
    EXPECT_EQ(first->compare(ValueVector::make(TypeVector::make(TypeInt32::instance()), false, nullptr)), 2);

    EXPECT_ZORUN_ERROR(first->equal(nullptr), VariantTestComponent, "ContainerErrors", 0, "Unexpected null value [equal].");
    EXPECT_ZORUN_ERROR(first->compare(nullptr), VariantTestComponent, "ContainerErrors", 0,
                       "Unexpected null value [compare].");
}

TEST(ValueVariant, CopyDuplicatesACompositeWrappedValue) {
    // The wrapped value has to be of a kind that can change: an immutable one comes back shared
    // from a copy, and the pointer check below would fail.
    const auto vectorType = TypeVector::make(TypeInt32::instance());
    const auto elements = ValueVector::make(vectorType, false, nullptr);
    elements->append(int32Value(1));
    const auto variant = ValueVariant::make(TypeVariant::make({vectorType, TypeString::instance()}), elements);

    const auto copied = variant->copy();
    EXPECT_EQ(copied->typeVariant(), variant->typeVariant());
    EXPECT_NE(copied->unwrap(), variant->unwrap());
    EXPECT_TRUE(copied->equal(variant));
    // The append reaches only the copy's vector, so the original still has one element.
    ValueVector::cast(copied->unwrap())->append(int32Value(2));
    EXPECT_EQ(elements->size(), 1u);
}

TEST(ValueVariant, CastAndCheckTypeNameTheTypes) {
    const auto variant = ValueVariant::make(variantTestInt32OrString(), int32Value(5));
    EXPECT_EQ(ValueVariant::cast(variant), variant);
    EXPECT_ZORUN_ERROR(ValueVariant::cast(int32Value(5)), VariantTestComponent, "TypeErrors", 110,
                       "expected variant, got int32 [cast].");

    // Passes because the alternatives match, although this type comes from another call of the
    // helper.
    variant->checkType("Zorun.Caller", "assign", variantTestInt32OrString().get());
    // The held 5 would fit int32|double, but checkType compares the variant's type and not its
    // content. For the same reason plain int32 is refused below.
    const auto other = TypeVariant::make({TypeInt32::instance(), TypeDouble::instance()});
    EXPECT_ZORUN_ERROR(variant->checkType("Zorun.Caller", "assign", other.get()), "Zorun.Caller", "TypeErrors", 110,
                       "expected int32|double, got int32|string [assign].");
    EXPECT_ZORUN_ERROR(variant->checkType("Zorun.Caller", "assign", TypeInt32::instance().get()), "Zorun.Caller",
                       "TypeErrors", 110, "expected int32, got int32|string [assign].");
}

}  // namespace
}  // namespace Zorun
