/*
 * Pins how name spaces and type names are compared, hashed, ordered and printed. Identity rests on
 * the uuid: the name of a name space is only text for the prefix. TypeName builds on this by
 * adding its own name to the uuid, for equality and order as well as for the hash. Printing
 * relative to a name space drops the prefix when the uuids match.
 */
#include "core/types/Zorun_NameSpace.h"
#include "core/types/Zorun_TypeName.h"

#include <gtest/gtest.h>

#include <set>

namespace Zorun {
namespace {

const UUId NameSpaceTestGeoId("6f1f3b1e-2c4d-4e5f-8a9b-0c1d2e3f4a5b");
const UUId NameSpaceTestOtherId("00000000-0000-0000-0000-000000000001");

TEST(NameSpace, GlobalIsTheNilUuidWhateverTheName) {
    EXPECT_TRUE(NameSpace().isGlobal());
    EXPECT_EQ(NameSpace().name(), "");
    // A name does not make a name space: with the nil uuid it stays global, equals the unnamed one
    // and adds no prefix.
    const NameSpace named(UUId::nil(), "Geo");
    EXPECT_TRUE(named.isGlobal());
    EXPECT_EQ(named, NameSpace());
    EXPECT_EQ(named.qualifiedName("Point"), "Point");
}

TEST(NameSpace, NamesAreQualifiedOutsideTheirOwnUuid) {
    const NameSpace geo(NameSpaceTestGeoId, "Geo");
    EXPECT_FALSE(geo.isGlobal());
    EXPECT_EQ(geo.qualifiedName("Point"), "Geo::Point");
    EXPECT_EQ(geo.relativeName(NameSpace(NameSpaceTestGeoId, "Renamed"), "Point"), "Point");
    EXPECT_EQ(geo.relativeName(NameSpace(), "Point"), "Geo::Point");
    // The same name under another uuid is a different name space, so the prefix stays.
    EXPECT_EQ(geo.relativeName(NameSpace(NameSpaceTestOtherId, "Geo"), "Point"), "Geo::Point");
    // Whether a prefix is written depends on the uuid, so the two colons appear whatever the name
    // is.
    EXPECT_EQ(NameSpace(NameSpaceTestGeoId, "").qualifiedName("Point"), "::Point");
}

TEST(NameSpace, IdentityIsTheUuidAlone) {
    const NameSpace a(NameSpaceTestGeoId, "A");
    const NameSpace b(NameSpaceTestGeoId, "B");
    EXPECT_EQ(a, b);
    EXPECT_FALSE(a != b);
    EXPECT_EQ(a.hash(), b.hash());
    EXPECT_EQ(a.hash(), NameSpaceTestGeoId.hash());
    std::set<NameSpace> spaces = {a};
    // The set treats b as a duplicate of a and keeps the element it already has, so the name A
    // survives.
    EXPECT_FALSE(spaces.insert(b).second);
    EXPECT_EQ(spaces.begin()->name(), "A");
    EXPECT_TRUE(NameSpace() < a);
}

TEST(TypeName, PrintsRelativeToTheNameSpaceGiven) {
    const TypeName primitive("int8");
    EXPECT_EQ(primitive.representation(), "int8");
    EXPECT_EQ(primitive.representation(NameSpace(NameSpaceTestGeoId, "Geo")), "int8");
    const TypeName point(NameSpace(NameSpaceTestGeoId, "geo"), "Point");
    EXPECT_EQ(point.representation(), "geo::Point");
    EXPECT_EQ(point.representation(NameSpace(NameSpaceTestGeoId, "anything")), "Point");
    EXPECT_EQ(point.representation(NameSpace()), "geo::Point");
    EXPECT_EQ(point.representation(NameSpace(NameSpaceTestOtherId, "geo")), "geo::Point");
    EXPECT_EQ(TypeName(NameSpace(NameSpaceTestGeoId, ""), "Point").representation(), "::Point");
}

TEST(TypeName, IdentityIgnoresTheNameSpaceName) {
    const TypeName a(NameSpace(NameSpaceTestGeoId, "A"), "Point");
    const TypeName b(NameSpace(NameSpaceTestGeoId, "B"), "Point");
    EXPECT_EQ(a, b);
    EXPECT_FALSE(a < b);
    EXPECT_FALSE(b < a);
    EXPECT_EQ(a.hash(), b.hash());
    const std::uint64_t u = NameSpaceTestGeoId.hash();
    // Spells out the combination so that it cannot change unnoticed. The expected value is
    // computed and not written as a number because std::hash of a string differs between standard
    // libraries. The sum wraps at 64 bits.
    EXPECT_EQ(a.hash(), (std::hash<std::string>{}("Point") + 0x9e3779b97f4a7c15ull + (u << 6) + (u >> 2)) ^ u);
    EXPECT_NE(a, TypeName(NameSpace(NameSpaceTestOtherId, "A"), "Point"));
}

TEST(TypeName, OrdersByNameSpaceUuidThenName) {
    const NameSpace geo(NameSpaceTestGeoId, "geo");
    // The name space uuid is compared before the name, so zzz in the global name space precedes
    // aaa elsewhere.
    EXPECT_TRUE(TypeName("zzz") < TypeName(NameSpace(NameSpaceTestOtherId, ""), "aaa"));
    EXPECT_TRUE(TypeName(geo, "Point") < TypeName(geo, "Points"));
    // Names compare by character code, so upper-case Z comes before lower-case a.
    EXPECT_TRUE(TypeName(geo, "Z") < TypeName(geo, "a"));
    EXPECT_TRUE(TypeName(NameSpace(NameSpaceTestOtherId, ""), "z") < TypeName(geo, "a"));
}

}  // namespace
}  // namespace Zorun
