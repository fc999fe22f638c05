// String and blob values and the byte-sequence hash: texts, hashes worked out apart
// (the fold by hand, MurmurHash64A with python3), and byte orders of unsigned bytes.

#include "../types/TestErrors.h"
#include "core/types/Zorun_TypeContainer.h"
#include "core/types/Zorun_TypePrimitives.h"
#include "core/types/Zorun_TypeVec.h"
#include "core/values/Zorun_HashBytes.h"
#include "core/values/Zorun_ValueBlob.h"
#include "core/values/Zorun_ValueNumbers.h"
#include "core/values/Zorun_ValueString.h"
#include "core/values/Zorun_ValueVec.h"

#include <gtest/gtest.h>

namespace Zorun::ValueBytesTests {
namespace {

TEST(HashBytes, FoldsEveryByteUnsigned) {
    // For a single byte the hash is that byte plus 0x9e3779b97f4a7c15: 0x61 gives an ending of
    // 7c76 and 0x80 one of 7c95. Were 0x80 taken as the signed -128, the ending would be 7b95. No
    // bytes at all give 0, which differs from the hash of one zero byte.
    const std::pair<Blob, std::uint64_t> cases[] = {
        {{}, 0},
        {{0x61}, 0x9e3779b97f4a7c76ull},
        {{0x61, 0x62, 0x63}, 0xfb58c6023e6f2332ull},
        {{0x00}, 0x9e3779b97f4a7c15ull},
        {{0x80}, 0x9e3779b97f4a7c95ull},
    };
    for (const auto& [bytes, expected] : cases) {
        EXPECT_EQ(hashBytes(bytes), expected);
    }
}

TEST(ValueString, TextsAndTheCachedStandardHash) {
    const auto empty = ValueString::emptyValue();
    // Comparing shared pointers compares addresses, so this asks for one shared empty value and
    // not merely for an equal one.
    EXPECT_EQ(empty, ValueString::emptyValue());
    EXPECT_EQ(empty->representation(), "''");
    EXPECT_EQ(empty->description(), "'':string");
    // MurmurHash64A, seed 0xc70f6907, worked out with python3.
    EXPECT_EQ(empty->hash(), 6142509188972423790ull);
    const auto ab = ValueString::make("ab");
    EXPECT_EQ(ab->description(), "'ab':string");
    EXPECT_EQ(ab->hash(), 5498234120169091963ull);
    // The second call must give what the first gave, whether the hash is worked out again or taken
    // from the cache.
    EXPECT_EQ(ab->hash(), 5498234120169091963ull);
    const auto quoted = ValueString::make("it's");
    // The quote inside the text is not escaped, so the representation is meant for people and
    // cannot be parsed back without doubt.
    EXPECT_EQ(quoted->representation(), "'it's'");
    EXPECT_EQ(quoted->hash(), 14886270819370559841ull);
    const auto madeEmpty = ValueString::make("");
    // make does not hand out the shared empty value even for an empty text. Code that looks for
    // emptiness by pointer would miss this one; equal does not.
    EXPECT_NE(madeEmpty, empty);
    EXPECT_TRUE(madeEmpty->equal(empty));
}

// compare answers 0 for less, 1 for equal and 2 for greater, so a result must not be read as a
// truth value or as a signed difference.
TEST(ValueString, OrdersUnsignedBytesWithPrefixesFirst) {
    EXPECT_EQ(ValueString::make("ab")->compare(ValueString::make("abc")), 0);
    EXPECT_EQ(ValueString::make("b")->compare(ValueString::make("abc")), 2);
    // The first byte 0xC3 is 195 and 'z' is 122, so the accented text comes last. As signed chars
    // 0xC3 would be -61 and come first.
    EXPECT_EQ(ValueString::make("\xC3\xA9t\xC3\xA9")->compare(ValueString::make("zzz")), 2);
    EXPECT_EQ(ValueString::make("abc")->compare(ValueString::make("abc")), 1);
    EXPECT_TRUE(ValueString::make("abc")->equal(ValueString::make("abc")));
    EXPECT_FALSE(ValueString::make("abc")->equal(ValueString::make("abd")));
    // A value of another type is simply unequal and raises no error; only null does.
    EXPECT_FALSE(ValueString::make("5")->equal(ValueUInt8::make(5)));
    // Values of different types are ordered by type code, whatever they contain: uint8 comes
    // before string, and string before blob.
    EXPECT_EQ(ValueString::make("a")->compare(ValueUInt8::make(5)), 2);
    EXPECT_EQ(ValueString::make("a")->compare(ValueBlob::emptyValue()), 0);
    EXPECT_ZORUN_ERROR(ValueString::make("a")->equal(nullptr), "Zorun.ValueString", "ContainerErrors", 0,
                       "Unexpected null value [equal].");
    EXPECT_ZORUN_ERROR(ValueString::cast(std::shared_ptr<Value>(ValueUInt8::make(5))), "Zorun.ValueString", "TypeErrors", 110,
                       "expected string, got uint8 [cast].");
}

TEST(ValueBlob, TextsNeverShowTheBytesAndTheHashIsTheByteFold) {
    const auto empty = ValueBlob::emptyValue();
    EXPECT_EQ(empty, ValueBlob::emptyValue());
    EXPECT_EQ(empty->representation(), "blob(0)");
    EXPECT_EQ(empty->description(), "blob(0):blob");
    // The fold of no bytes is 0, so the empty blob shares the result of hashBytes on an empty
    // sequence.
    EXPECT_EQ(empty->hash(), 0u);
    EXPECT_TRUE(empty->equal(ValueBlob::make(Blob{})));
    EXPECT_EQ(ValueBlob::make(Blob{0x00})->hash(), 0x9e3779b97f4a7c15ull);
    EXPECT_EQ(ValueBlob::make(Blob{'a', 'b', 'c'})->hash(), 0xfb58c6023e6f2332ull);
    // Only the size is printed, which keeps the text short for a million bytes and keeps the
    // contents out of messages.
    EXPECT_EQ(ValueBlob::make(Blob(1000000, 7))->representation(), "blob(1000000)");
    // The explicit std::uint64_t chooses the maker that takes a size and fills the blob with that
    // many zero bytes.
    const auto zeros = ValueBlob::make(std::uint64_t{4});
    EXPECT_EQ(zeros->representation(), "blob(4)");
    EXPECT_EQ(zeros->blob(), (Blob{0, 0, 0, 0}));
}

TEST(ValueBlob, OrdersUnsignedBytesWithPrefixesFirstAndOtherCodesByCode) {
    const auto blob = [](Blob bytes) { return ValueBlob::make(std::move(bytes)); };
    EXPECT_EQ(blob({0x00})->compare(ValueBlob::emptyValue()), 2);
    // The first differing byte decides before the length does: 01 is above 00, although the other
    // blob is longer.
    EXPECT_EQ(blob({0x01})->compare(blob({0x00, 0xff})), 2);
    EXPECT_EQ(blob({0x80})->compare(blob({0x7f})), 2);
    EXPECT_EQ(blob({0x01, 0x02})->compare(blob({0x01, 0x02, 0x00})), 0);
    EXPECT_EQ(blob({0x01, 0x02})->compare(blob({0x01, 0x02})), 1);
    EXPECT_FALSE(blob({0x01})->equal(blob({0x02})));
    EXPECT_FALSE(blob({0x01})->equal(blob({0x01, 0x00})));
    // The type code is compared before the contents, so even an empty blob comes after a string
    // that holds text. Against the vec below it comes first, because the code of vec is higher.
    EXPECT_EQ(blob({})->compare(ValueString::make("x")), 2);
    const auto vec = ValueVec::make(TypeVec::make(TypeUInt8::instance(), 1));
    EXPECT_EQ(blob({})->compare(vec), 0);
    EXPECT_ZORUN_ERROR(blob({})->compare(nullptr), "Zorun.ValueBlob", "ContainerErrors", 0,
                       "Unexpected null value [compare].");
    EXPECT_ZORUN_ERROR(ValueBlob::cast(ValueString::make("x")), "Zorun.ValueBlob", "TypeErrors", 110,
                       "expected blob, got string [cast].");
}

}  // namespace
}  // namespace Zorun::ValueBytesTests
