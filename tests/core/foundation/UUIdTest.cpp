/*
 * Checks the identifier type from text to bytes and back, its nil value, its hash, its ordering
 * and the creation of new values. Most tests build identifiers from literals, so a fault in
 * parsing shows up in the ordering tests too. The three-way compare returns 0 for less, 1 for
 * equal and 2 for greater, and the comparison operators have to agree with it. Malformed text is
 * tried on both routes: parse returns an empty optional, the constructor throws an Error.
 */
#include "core/foundation/Zorun_Error.h"
#include "core/foundation/Zorun_UUId.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <unordered_set>
#include <utility>
#include <vector>

namespace Zorun {
namespace {

TEST(UUId, NilIsTheDefaultAndIsInvalid) {
    const UUId nil("00000000-0000-0000-0000-000000000000");
    EXPECT_EQ(nil, UUId());
    EXPECT_EQ(nil, UUId::nil());
    EXPECT_FALSE(nil.isValid());
    EXPECT_EQ(nil.hash(), 0u);
    // Equal gives 1 here, not the 0 a reader may expect from memcmp.
    EXPECT_EQ(nil.compare(UUId::nil()), 1);
    EXPECT_EQ(UUId::nil().representation(), "{00000000-0000-0000-0000-000000000000}");
    // The 36 characters of the text form plus the two braces.
    EXPECT_EQ(UUId::nil().representation().size(), 38u);
}

TEST(UUId, TextFormIsReadInByteOrder) {
    const UUId id("00112233-4455-6677-8899-AABBCCDDEEFF");
    const UUId::Bytes expected = {0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77,
                                  0x88, 0x99, 0xaa, 0xbb, 0xcc, 0xdd, 0xee, 0xff};
    EXPECT_EQ(id.bytes(), expected);
    EXPECT_EQ(id.toString(), "00112233-4455-6677-8899-aabbccddeeff");
    EXPECT_EQ(id, UUId(std::string("00112233-4455-6677-8899-aabbccddeeff")));
    // The value equals the xor of the two eight-byte halves: 00 with 88, 11 with 99, 22 with aa
    // and so on each give 88.
    EXPECT_EQ(id.hash(), 0x8888888888888888ull);
    EXPECT_TRUE(id.isValid());
}

TEST(UUId, MalformedTextsAreRefused) {
    // Each entry breaks the form in its own way: braces (which representation prints but parsing
    // refuses), 35 and 37 characters, a dash one place late, a letter beyond f, a leading space,
    // no dashes, nothing at all, and a zero byte inside a text of the right length.
    const std::vector<std::string> malformed = {
        "{00112233-4455-6677-8899-aabbccddeeff}",
        "00112233-4455-6677-8899-aabbccddeef",
        "00112233-4455-6677-8899-aabbccddeeff0",
        "001122334-455-6677-8899-aabbccddeeff",
        "00112233-4455-6677-8899-aabbccddeefg",
        " 0112233-4455-6677-8899-aabbccddeeff",
        "00112233445566778899aabbccddeeff",
        "",
        std::string("00112233-4455-6677-8899-aabbccdd\0eff", 36),
    };
    for (const std::string& text : malformed) {
        EXPECT_FALSE(UUId::parse(text).has_value()) << text;
        try {
            UUId{text};
            // Reached only if the constructor did not throw. A plain EXPECT_THROW could not look
            // at the fields of the error.
            ADD_FAILURE() << "accepted " << text;
        } catch (const Error& e) {
            EXPECT_EQ(e.component(), "Zorun.UUId");
            EXPECT_EQ(e.domain(), "UUIdErrors");
            EXPECT_EQ(e.code(), 1);
            EXPECT_EQ(e.message(), "The literal " + text + " is a malformed UUId.");
        }
    }
    EXPECT_THROW(UUId("nope"), Error);
}

TEST(UUId, OrderIsUnsignedBytewise) {
    // The first bytes are 7f and 80: compared as signed bytes, 80 would be negative and the order
    // would turn round.
    const UUId low("7fffffff-ffff-ffff-ffff-ffffffffffff");
    const UUId high("80000000-0000-0000-0000-000000000000");
    EXPECT_LT(low, high);
    EXPECT_FALSE(high < low);
    EXPECT_EQ(low.compare(high), 0);
    EXPECT_EQ(high.compare(low), 2);
    EXPECT_EQ(low.compare(low), 1);
    EXPECT_NE(low, high);
    // The text sorts like the bytes because the dashes stand at fixed places and the digits sort
    // before the lower-case letters a to f.
    EXPECT_EQ(low.toString() < high.toString(), low < high);
}

// Pairs that differ in one half only, at either end of it, or in bytes whose order a
// load in the wrong byte order would reverse; compare (bytewise) is the reference.
TEST(UUId, OrderAndEqualityAgreeWithTheBytewiseCompare) {
    // In the second pair the last two bytes are 01 00 against 00 01, so the first is greater; a
    // little-endian load would weigh the very last byte most and call it smaller. The third pair
    // differs in both halves, and the first half must decide.
    const std::vector<std::pair<const char*, const char*>> pairs = {
        {"00000000-0000-0000-0000-000000000000", "00000000-0000-0000-0000-000000000001"},
        {"00000000-0000-0000-0000-000000000100", "00000000-0000-0000-0000-000000000001"},
        {"00000000-0000-00ff-0000-000000000000", "00000000-0000-0000-0100-000000000000"},
        {"01000000-0000-0000-0000-000000000000", "00000000-0000-0001-0000-000000000000"},
        {"00000000-0000-0000-8000-000000000000", "00000000-0000-0000-7fff-ffffffffffff"},
        {"12345678-9abc-def0-1234-56789abcdef0", "12345678-9abc-def0-1234-56789abcdef0"},
        {"ffffffff-ffff-ffff-ffff-fffffffffffe", "ffffffff-ffff-ffff-ffff-ffffffffffff"},
    };
    for (const auto& [first, second] : pairs) {
        const UUId a(first);
        const UUId b(second);
        const std::uint8_t order = a.compare(b);
        EXPECT_EQ(a < b, order == 0) << first << " " << second;
        EXPECT_EQ(b < a, order == 2) << first << " " << second;
        EXPECT_EQ(a == b, order == 1) << first << " " << second;
        EXPECT_EQ(a != b, order != 1) << first << " " << second;
    }
    // One set bit at the far end of either half is enough to be valid, so the check has to cover
    // all sixteen bytes.
    EXPECT_TRUE(UUId("00000000-0000-0000-0000-000000000001").isValid());
    EXPECT_TRUE(UUId("80000000-0000-0000-0000-000000000000").isValid());
}

TEST(UUId, CreateGivesDistinctValidIds) {
    // The set drops duplicates, so its final size falls short of 100 if any identifier came twice.
    std::unordered_set<UUId> ids;
    for (int i = 0; i < 100; ++i) {
        const UUId id = UUId::create();
        EXPECT_TRUE(id.isValid());
        ids.insert(id);
    }
    EXPECT_EQ(ids.size(), 100u);
}

}  // namespace
}  // namespace Zorun
