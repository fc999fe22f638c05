// Enumeration values: the makers by case, position and name, the order by runtime id
// then case name, the texts and the hash.

#include "SequenceFixtures.h"
#include "core/values/Zorun_HashBytes.h"
#include "core/values/Zorun_Value.h"
#include "core/values/Zorun_ValueEnumeration.h"

#include <gtest/gtest.h>

namespace Zorun::ValueEnumerationTests {
namespace {

using Testing::gardenEnumeration;

class ValueEnumerationTest : public ::testing::Test {
protected:
    // The positions run Red 0, Green 1, Blue 2 while the names sort as Blue, Green, Red. The
    // difference lets the tests tell an order by name from an order by position.
    std::shared_ptr<TypeEnumeration> color = gardenEnumeration("Color", {"Red", "Green", "Blue"});
};

TEST_F(ValueEnumerationTest, MakersFindTheirCases) {
    // The default of an enumeration type is its first case, so putting another case in front would
    // change it.
    const auto byDefault = Value::create(color);
    EXPECT_EQ(byDefault->representation(), ".Red");
    // The argument's type selects the maker: std::uint8_t looks up a position, std::string a name.
    EXPECT_EQ(ValueEnumeration::make(color, std::uint8_t{2})->representation(), ".Blue");
    EXPECT_EQ(ValueEnumeration::make(color, std::string("Green"))->representation(), ".Green");
    // With three cases 3 is the first index past the end. The error names TypeEnumeration, where
    // the lookup is done, and not the value class.
    EXPECT_ZORUN_ERROR(ValueEnumeration::make(color, std::uint8_t{3}), "Zorun.TypeEnumeration", "TypeErrors", 34,
                       "the index 3 is not defined for enum Garden::Color [Zorun.EnumerationCase.make].");
    EXPECT_ZORUN_ERROR(ValueEnumeration::make(color, std::string("Purple")), "Zorun.TypeEnumeration", "TypeErrors",
                       33, "the case Purple is not defined for enum Garden::Color [Zorun.EnumerationCase.make].");
}

TEST_F(ValueEnumerationTest, ACaseMadeAnyWayIsTheSameValue) {
    const auto byCase = ValueEnumeration::make(color, color->cases()[1]);
    const auto byIndex = ValueEnumeration::make(color, std::uint8_t{1});
    EXPECT_TRUE(byCase->equal(byIndex));
    EXPECT_EQ(byCase->compare(byIndex), 1);
    EXPECT_EQ(byCase->hash(), byIndex->hash());
    // The standard hash of the name (python3: 15575602915291900756 for "Red") XOR the
    // UUId hash of the enumeration's runtime id.
    EXPECT_EQ(ValueEnumeration::make(color, std::uint8_t{0})->hash(),
              15575602915291900756ull ^ color->runtimeId().hash());
    // copy returns the very same object, not an equal new one, as the comparison of pointers
    // shows.
    EXPECT_EQ(Value::copy(byCase), byCase);
}

TEST_F(ValueEnumerationTest, CasesOrderByNameAndEnumerationsByRuntimeId) {
    const auto red = ValueEnumeration::make(color, std::string("Red"));
    const auto blue = ValueEnumeration::make(color, std::string("Blue"));
    const auto green = ValueEnumeration::make(color, std::string("Green"));
    // Blue comes before Red by name, although its position 2 is above Red's 0.
    EXPECT_EQ(blue->compare(red), 0);
    EXPECT_EQ(green->compare(blue), 2);
    EXPECT_EQ(red->compare(green), 2);

    // This enumeration also has Red at position 0, so only the runtime id can tell the two values
    // apart.
    const auto light = gardenEnumeration("Light", {"Red", "Amber"});
    const auto otherRed = ValueEnumeration::make(light, std::string("Red"));
    EXPECT_FALSE(red->equal(otherRed));
    const std::uint8_t byId = color->runtimeId().compare(light->runtimeId());
    // The mirrored check below would mean nothing for equal ids, since 2 - 1 is again 1. With 0 or
    // 2 the subtraction swaps less and greater.
    ASSERT_NE(byId, 1);
    EXPECT_EQ(red->compare(otherRed), byId);
    EXPECT_EQ(otherRed->compare(red), 2 - byId);
    // The error carries the component and context given by the caller, so it points to the place
    // that asked for the check.
    EXPECT_ZORUN_ERROR(red->checkType("Zorun.Caller", "set", light.get()), "Zorun.Caller", "TypeErrors", 110,
                       "expected Garden::Light, got Garden::Color [set].");
    EXPECT_NO_THROW(red->checkType("Zorun.Caller", "set", color.get()));
}

TEST_F(ValueEnumerationTest, DescriptionsNameTheEnumerationFromTheNameSpace) {
    const auto red = ValueEnumeration::make(color, std::uint8_t{0});
    EXPECT_EQ(red->description(), ".Red:Garden::Color");
    // Seen from its own name space the enumeration goes by its short name; from a different one it
    // keeps the Garden prefix.
    EXPECT_EQ(red->description(Testing::Garden), ".Red:Color");
    EXPECT_EQ(red->description(NameSpace(UUId::create(), "Elsewhere")), ".Red:Garden::Color");
    EXPECT_ZORUN_ERROR(red->equal(nullptr), "Zorun.ValueEnumeration", "ContainerErrors", 0,
                       "Unexpected null value [equal].");
    EXPECT_ZORUN_ERROR(ValueEnumeration::cast(Testing::int32Value(1)), "Zorun.ValueEnumeration", "TypeErrors", 110,
                       "expected enum, got int32 [cast].");
}

}  // namespace
}  // namespace Zorun::ValueEnumerationTests
