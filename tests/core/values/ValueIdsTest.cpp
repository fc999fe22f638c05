// Blob id, commit id, uuid and void values: shared instances, texts, hashes worked
// out by hand, and the byte orders.

#include "../types/TestErrors.h"
#include "core/types/Zorun_TypePrimitives.h"
#include "core/values/Zorun_ValueBool.h"
#include "core/values/Zorun_ValueDigestId.h"
#include "core/values/Zorun_ValueNumbers.h"
#include "core/values/Zorun_ValueString.h"
#include "core/values/Zorun_ValueUUId.h"
#include "core/values/Zorun_ValueVoid.h"

#include <gtest/gtest.h>

namespace Zorun::ValueIdsTests {
namespace {

// Checks identifier values and the void value for three kinds of sameness: the same object, equal
// content and an equal hash. EXPECT_EQ on two shared pointers compares addresses, so it proves
// sharing, while equal and compare look at content. In these tests compare answers 0 for before, 1
// for equal and 2 for after, also between values of different types. The digest tests build their
// ids from one filler byte with a chosen first byte, so that byte alone decides the order.
// Failures are matched by component, category, code and exact message.
BlobId blobIdStartingWith(std::uint8_t first) {
    BlobId::Bytes bytes{};
    bytes.fill(0x42);
    bytes[0] = first;
    return BlobId(bytes);
}

TEST(ValueDigestIds, InvalidValuesAreSharedAndPrintFortyZeros) {
    const std::string zeros(40, '0');
    EXPECT_EQ(ValueBlobId::invalidValue(), ValueBlobId::invalidValue());
    EXPECT_EQ(ValueBlobId::invalidValue()->representation(), zeros);
    EXPECT_EQ(ValueBlobId::invalidValue()->description(), zeros + ":blob_id");
    EXPECT_EQ(ValueCommitId::invalidValue()->description(), zeros + ":commit_id");
    // The hash fold over twenty zero bytes.
    EXPECT_EQ(ValueBlobId::invalidValue()->hash(), 4662597028829496594ull);
    EXPECT_EQ(ValueCommitId::invalidValue()->hash(), 4662597028829496594ull);
    const auto made = ValueBlobId::make();
    // Without an argument make gives the same content as the shared invalid value but in a new
    // object each time, so the pointers differ while equal holds.
    EXPECT_NE(made, ValueBlobId::invalidValue());
    EXPECT_NE(made, ValueBlobId::make());
    EXPECT_TRUE(made->equal(ValueBlobId::invalidValue()));
    EXPECT_EQ(ValueCommitId::make()->compare(ValueCommitId::invalidValue()), 1);
}

TEST(ValueDigestIds, OrderByTheirBytesThenBlobBeforeCommit) {
    // The first bytes 0x01 and 0xff need an unsigned comparison: read as signed, 0xff would be -1
    // and high would come first.
    const auto low = ValueBlobId::make(blobIdStartingWith(0x01));
    const auto high = ValueBlobId::make(blobIdStartingWith(0xff));
    EXPECT_EQ(low->compare(high), 0);
    EXPECT_EQ(high->compare(low), 2);
    EXPECT_EQ(low->representation(), "0142424242424242424242424242424242424242");
    const auto again = ValueBlobId::make(blobIdStartingWith(0x01));
    EXPECT_TRUE(low->equal(again));
    EXPECT_EQ(low->compare(again), 1);
    EXPECT_EQ(low->hash(), again->hash());
    // The commit id takes the same twenty bytes as low, so only the type can separate the two
    // values.
    const auto commit = ValueCommitId::make(CommitId(blobIdStartingWith(0x01).bytes()));
    EXPECT_FALSE(low->equal(commit));
    EXPECT_EQ(low->compare(commit), 0);
    EXPECT_EQ(commit->compare(low), 2);
    // The two casts also start from different pointer types, one to a mutable and one to a const
    // Value.
    EXPECT_ZORUN_ERROR(ValueBlobId::cast(std::shared_ptr<Value>(commit)), "Zorun.ValueBlobId", "TypeErrors", 110,
                       "expected blob_id, got commit_id [cast].");
    EXPECT_ZORUN_ERROR(ValueCommitId::cast(std::shared_ptr<const Value>(low)), "Zorun.ValueCommitId", "TypeErrors", 110,
                       "expected commit_id, got blob_id [cast].");
    EXPECT_ZORUN_ERROR(low->compare(nullptr), "Zorun.ValueBlobId", "ContainerErrors", 0,
                       "Unexpected null value [compare].");
    EXPECT_ZORUN_ERROR(commit->equal(nullptr), "Zorun.ValueCommitId", "ContainerErrors", 0,
                       "Unexpected null value [equal].");
}

TEST(ValueUUId, TextsHashAndOrder) {
    const auto nil = ValueUUId::invalidValue();
    EXPECT_EQ(nil, ValueUUId::invalidValue());
    EXPECT_EQ(nil->representation(), "00000000-0000-0000-0000-000000000000");
    EXPECT_EQ(nil->description(), "00000000-0000-0000-0000-000000000000:uuid");
    EXPECT_EQ(nil->hash(), 0u);
    // Only invalidValue hands out the shared object; make wraps the nil id in a new one that still
    // compares equal.
    const auto madeNil = ValueUUId::make(UUId::nil());
    EXPECT_NE(madeNil, nil);
    EXPECT_EQ(madeNil->compare(nil), 1);
    EXPECT_NE(ValueUUId::create()->id(), ValueUUId::create()->id());
    // Bytes 0-7 and 8-15 read little-endian: 0x0706050403020100 XOR 0x0f0e0d0c0b0a0908.
    const auto counted = ValueUUId::make(UUId("00010203-0405-0607-0809-0a0b0c0d0e0f"));
    // Each byte of one half differs from its partner by 0x08, as in 0x07 ^ 0x0f, so the expected
    // hash is 0x0808080808080808.
    EXPECT_EQ(counted->hash(), 0x0706050403020100ull ^ 0x0f0e0d0c0b0a0908ull);
    // Both halves hold the bytes 01 to 08 and cancel out, so a hash of 0 does not prove that the
    // id is nil.
    EXPECT_EQ(ValueUUId::make(UUId("01020304-0506-0708-0102-030405060708"))->hash(), 0u);
    // Only the last byte differs, 0x0f against 0x10, so the comparison has to reach the sixteenth
    // byte.
    EXPECT_EQ(counted->compare(ValueUUId::make(UUId("00010203-0405-0607-0809-0a0b0c0d0e10"))), 0);
    EXPECT_EQ(counted->compare(ValueString::make("a")), 0);
    EXPECT_EQ(counted->compare(ValueUInt64::make(1)), 2);
    EXPECT_FALSE(counted->equal(ValueString::make("a")));
    EXPECT_ZORUN_ERROR(ValueUUId::cast(std::shared_ptr<Value>(ValueString::make("a"))), "Zorun.ValueUUId", "TypeErrors", 110,
                       "expected uuid, got string [cast].");
    EXPECT_ZORUN_ERROR(counted->equal(nullptr), "Zorun.ValueUUId", "ContainerErrors", 0,
                       "Unexpected null value [equal].");
}

TEST(ValueVoid, IsOneObjectThatOrdersFirst) {
    const auto nothing = ValueVoid::make();
    EXPECT_EQ(nothing, ValueVoid::make());
    EXPECT_EQ(nothing->representation(), "void");
    EXPECT_EQ(nothing->description(), "void");
    EXPECT_EQ(nothing->description(NameSpace(UUId::create(), "Elsewhere")), "void");
    // UUId hash of the void type's runtime id e17d3587-b35b-a265-5fd5-50b2cc6ca5e4,
    // the MD5 of sixteen zero bytes, the length 4 and "void".
    EXPECT_EQ(TypeVoid::instance()->runtimeId().toString(), "e17d3587-b35b-a265-5fd5-50b2cc6ca5e4");
    EXPECT_EQ(nothing->hash(), 9297460975225907390ull);
    EXPECT_EQ(nothing->compare(nothing), 1);
    EXPECT_EQ(nothing->compare(ValueBool::falseValue()), 0);
    EXPECT_EQ(ValueBool::falseValue()->compare(nothing), 2);
    EXPECT_FALSE(nothing->equal(ValueBool::falseValue()));
    EXPECT_TRUE(nothing->equal(ValueVoid::make()));
    EXPECT_EQ(ValueVoid::cast(nothing), nothing);
    EXPECT_ZORUN_ERROR(ValueVoid::cast(ValueBool::trueValue()), "Zorun.ValueVoid", "TypeErrors", 110,
                       "expected void, got bool [cast].");
    EXPECT_ZORUN_ERROR(nothing->compare(nullptr), "Zorun.ValueVoid", "ContainerErrors", 0,
                       "Unexpected null value [compare].");
    // checkType reports the component and method name passed in by the caller, not
    // Zorun.ValueVoid, so the error points to the operation that received the value.
    EXPECT_ZORUN_ERROR(nothing->checkType("Zorun.Caller", "append", TypeBool::instance().get()), "Zorun.Caller",
                       "TypeErrors", 110, "expected bool, got void [append].");
}

}  // namespace
}  // namespace Zorun::ValueIdsTests
