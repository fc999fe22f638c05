// Vector values over both element stores: every container operation with its checks
// in their order, texts, hash, equality and order (length first), extend between the
// kinds of store, and what only one kind does (shared elements, equal encodings).

#include "SequenceFixtures.h"
#include "core/streams/Zorun_StreamBinaryCodec.h"
#include "core/streams/Zorun_StreamRawCodec.h"
#include "core/streams/Zorun_StreamTokenBinaryCodec.h"
#include "core/types/Zorun_TypeAny.h"
#include "core/types/Zorun_TypeContainer.h"
#include "core/types/Zorun_TypeTuple.h"
#include "core/types/Zorun_TypeVec.h"
#include "core/values/Zorun_HashBytes.h"
#include "core/values/Zorun_ValueAny.h"
#include "core/values/Zorun_ValueStructure.h"
#include "core/values/Zorun_ValueTuple.h"
#include "core/values/Zorun_ValueVector.h"
#include "core/values/Zorun_ValueVectorStoreSized.h"

#include <gtest/gtest.h>

#include <functional>

namespace Zorun {
namespace {

using Testing::int32Value;
using Testing::stringValue;

// The component expected in errors raised by ValueVector itself. checkType is the exception: it
// reports the component its caller passes in.
const std::string VectorTestComponent = "Zorun.ValueVector";

// A kind of store: generic (no codec) or packed under a codec.
struct VectorTestStoreKind {
    // Becomes the last part of each parameterised test's name, so it has to be unique and made of
    // letters, digits or underscores, as GoogleTest requires. It also labels failures in the loop
    // over pairs of kinds.
    const char* name;
    // Null stands for the generic store. Both the pack flag in vectorTestMake and the isPackSized
    // value the tests expect are derived from this pointer.
    std::shared_ptr<StreamCodecInstancing> codec;
};

// Feeds both the suite's parameters and the inner loop of the extend test, so a kind added here is
// run through the whole suite and also paired with every other kind as receiver and as source.
std::vector<VectorTestStoreKind> vectorTestStoreKinds() {
    return {{"Generic", nullptr},
            {"PackedBinary", StreamBinaryCodec::instance()},
            {"PackedRaw", StreamRawCodec::instance()},
            {"PackedTokenBinary", StreamTokenBinaryCodec::instance()}};
}

std::shared_ptr<TypeVector> vectorTestInt32Type() { return TypeVector::make(TypeInt32::instance()); }

// The kind is a request, not a guarantee: ValueVector::make falls back to the generic store when
// the element type cannot be packed, as with strings under the binary codec. Elements go through
// append one by one, so each meets its null and type checks.
std::shared_ptr<ValueVector> vectorTestMake(const std::shared_ptr<TypeVector>& type, const VectorTestStoreKind& kind,
                                        std::initializer_list<std::shared_ptr<Value>> elements = {}) {
    const auto vector = ValueVector::make(type, kind.codec != nullptr, kind.codec);
    for (const auto& element : elements) {
        vector->append(element);
    }
    return vector;
}

// Boxes plain numbers so that tests can state contents as literals; an empty list gives an empty
// vector of the same type.
std::shared_ptr<ValueVector> vectorTestInt32s(const VectorTestStoreKind& kind, std::initializer_list<std::int32_t> numbers) {
    const auto vector = vectorTestMake(vectorTestInt32Type(), kind);
    for (const std::int32_t number : numbers) {
        vector->append(int32Value(number));
    }
    return vector;
}

class ValueVectorStores : public ::testing::TestWithParam<VectorTestStoreKind> {};

// Runs each TEST_P once per kind, under names such as
// Kinds/ValueVectorStores.TextsAndHash/PackedRaw.
INSTANTIATE_TEST_SUITE_P(Kinds, ValueVectorStores, ::testing::ValuesIn(vectorTestStoreKinds()),
                         [](const ::testing::TestParamInfo<VectorTestStoreKind>& info) { return std::string(info.param.name); });

TEST_P(ValueVectorStores, MakeChoosesTheKindOfStore) {
    const auto vector = vectorTestInt32s(GetParam(), {});
    EXPECT_EQ(vector->isPackSized(), GetParam().codec != nullptr);
    EXPECT_TRUE(vector->empty());
    EXPECT_EQ(vector->size(), 0u);
    EXPECT_EQ(vector->typeCode(), TypeCode::Vector);
    // Only a packed vector has a sized store to ask; for a generic one sizedStore() gives null.
    if (GetParam().codec) {
        EXPECT_EQ(vector->sizedStore()->streamCodecInstancing(), GetParam().codec);
    }
}

// One vector is carried through all the steps, so each expected text depends on the calls before
// it.
TEST_P(ValueVectorStores, AccessAndRemovalOfElements) {
    const auto vector = vectorTestInt32s(GetParam(), {1, 2, 3});
    EXPECT_EQ(vector->size(), 3u);
    EXPECT_EQ(vector->at(1)->representation(), "2");
    EXPECT_EQ(vector->front()->representation(), "1");
    EXPECT_EQ(vector->back()->representation(), "3");
    // pop hands back the element it takes out, and the later ones move down: [1, 2, 3] becomes [2,
    // 3].
    EXPECT_EQ(vector->pop(0)->representation(), "1");
    EXPECT_EQ(vector->representation(), "[2, 3]");
    // The next three calls take [2, 3] to [2, 9], then [7, 2, 9], then [7, 2, 9, 8].
    vector->set(1, int32Value(9));
    vector->insert(0, int32Value(7));
    vector->insert(3, int32Value(8));  // the size appends
    EXPECT_EQ(vector->representation(), "[7, 2, 9, 8]");
    vector->exchange(0, 3);
    // Exchanging a position with itself is allowed and changes nothing, so only the swap of 0 and
    // 3 shows in the text.
    vector->exchange(1, 1);
    EXPECT_EQ(vector->representation(), "[8, 2, 9, 7]");
    // remove takes a value, not an index. It drops the 9 at index 2, which moves the 7 down to
    // that place.
    vector->remove(int32Value(9));
    EXPECT_EQ(vector->representation(), "[8, 2, 7]");
    EXPECT_EQ(vector->index(int32Value(7)), 2u);
    // A value of the right type that is not found gives an empty optional from index, while remove
    // raises an error for it.
    EXPECT_EQ(vector->index(int32Value(5)), std::nullopt);
    vector->append(int32Value(2));
    EXPECT_EQ(vector->count(int32Value(2)), 2u);
    EXPECT_EQ(vector->count(int32Value(5)), 0u);
    // The vector is now [8, 2, 7, 2] with size 4: elements can be read at 0 to 3, but insertion
    // also accepts 4, the position just past the end.
    EXPECT_TRUE(vector->isValidIndex(3));
    EXPECT_FALSE(vector->isValidIndex(4));
    EXPECT_TRUE(vector->isValidInsertIndex(4));
    EXPECT_FALSE(vector->isValidInsertIndex(5));
}

TEST_P(ValueVectorStores, EmptyAndIndexErrorsComeFirst) {
    const auto empty = vectorTestInt32s(GetParam(), {});
    EXPECT_ZORUN_ERROR(empty->at(0), VectorTestComponent, "ContainerErrors", -2, "container is empty [at].");
    EXPECT_ZORUN_ERROR(empty->front(), VectorTestComponent, "ContainerErrors", -2, "container is empty [front].");
    EXPECT_ZORUN_ERROR(empty->back(), VectorTestComponent, "ContainerErrors", -2, "container is empty [back].");
    EXPECT_ZORUN_ERROR(empty->pop(0), VectorTestComponent, "ContainerErrors", -2, "container is empty [pop].");
    // The null argument is deliberate: the error speaks of the empty container, so that check has
    // to run before the value is looked at.
    EXPECT_ZORUN_ERROR(empty->set(0, nullptr), VectorTestComponent, "ContainerErrors", -2, "container is empty [set].");
    // exchange makes no separate check for emptiness, so an empty vector is reported as an index
    // out of range.
    EXPECT_ZORUN_ERROR(empty->exchange(0, 0), VectorTestComponent, "ContainerErrors", -2,
                       "Index 0 is out of range [exchange].");
    EXPECT_ZORUN_ERROR(empty->checkNotEmpty("walk"), VectorTestComponent, "ContainerErrors", -2,
                       "container is empty [walk].");

    const auto vector = vectorTestInt32s(GetParam(), {1, 2, 3});
    EXPECT_ZORUN_ERROR(vector->at(3), VectorTestComponent, "ContainerErrors", -2, "Index 3 is out of range [at].");
    EXPECT_ZORUN_ERROR(vector->pop(3), VectorTestComponent, "ContainerErrors", -2, "Index 3 is out of range [pop].");
    // With a null value and a bad index together, the index is reported. The insert case below
    // fixes the same order.
    EXPECT_ZORUN_ERROR(vector->set(3, nullptr), VectorTestComponent, "ContainerErrors", -2,
                       "Index 3 is out of range [set].");
    EXPECT_ZORUN_ERROR(vector->insert(4, nullptr), VectorTestComponent, "ContainerErrors", -2,
                       "Index 4 is out of range [insert].");
    // Both indexes are bad here and the first is named; the next case has only the second bad,
    // which shows that each is checked.
    EXPECT_ZORUN_ERROR(vector->exchange(5, 9), VectorTestComponent, "ContainerErrors", -2,
                       "Index 5 is out of range [exchange].");
    EXPECT_ZORUN_ERROR(vector->exchange(0, 9), VectorTestComponent, "ContainerErrors", -2,
                       "Index 9 is out of range [exchange].");
    // The static checks take the operation's name, the index and the size, in that order, so they
    // can be used without a vector.
    EXPECT_ZORUN_ERROR(ValueVector::checkIndex("walk", 2, 2), VectorTestComponent, "ContainerErrors", -2,
                       "Index 2 is out of range [walk].");
    EXPECT_ZORUN_ERROR(ValueVector::checkInsertIndex("walk", 3, 2), VectorTestComponent, "ContainerErrors", -2,
                       "Index 3 is out of range [walk].");
    // Passes by not throwing: an insert index equal to the size is valid, whereas checkIndex
    // rejects the same numbers above.
    ValueVector::checkInsertIndex("walk", 2, 2);
    // None of the failed calls may have changed the contents, so the checks have to come before
    // any change to the store.
    EXPECT_EQ(vector->representation(), "[1, 2, 3]");
}

// Runs the same two bad arguments, a null and a string, through each operation that takes an
// element, and compares the whole message, including the operation's name.
TEST_P(ValueVectorStores, NullAndTypeErrorsNameTheOperation) {
    const auto vector = vectorTestInt32s(GetParam(), {1, 2, 3});
    // remove reports its checks under the name of the search it makes.
    const std::vector<std::pair<std::string, std::function<void(std::shared_ptr<Value>)>>> operations = {
        {"set", [&](std::shared_ptr<Value> v) { vector->set(0, std::move(v)); }},
        {"insert", [&](std::shared_ptr<Value> v) { vector->insert(0, std::move(v)); }},
        {"append", [&](std::shared_ptr<Value> v) { vector->append(std::move(v)); }},
        {"index", [&](std::shared_ptr<Value> v) { vector->index(v); }},
        {"count", [&](std::shared_ptr<Value> v) { vector->count(v); }},
        {"index", [&](std::shared_ptr<Value> v) { vector->remove(v); }},
    };
    // All operations share one vector, so a call that wrongly succeeded would also show up in the
    // contents compared at the end.
    for (const auto& [context, operation] : operations) {
        EXPECT_ZORUN_ERROR(operation(nullptr), VectorTestComponent, "ContainerErrors", 0,
                           "Unexpected null value [" + context + "].");
        EXPECT_ZORUN_ERROR(operation(stringValue("x")), VectorTestComponent, "TypeErrors", 110,
                           "expected int32, got string [" + context + "].");
    }
    // A value of the right type that is absent gets past the search's checks, and only then does
    // the error carry the name remove.
    EXPECT_ZORUN_ERROR(vector->remove(int32Value(7)), VectorTestComponent, "ContainerErrors", 20,
                       "7 not in container [remove].");
    EXPECT_EQ(vector->representation(), "[1, 2, 3]");
}

TEST_P(ValueVectorStores, TextsAndHash) {
    const auto vector = vectorTestInt32s(GetParam(), {1, 2, 3});
    EXPECT_EQ(vector->representation(), "[1, 2, 3]");
    EXPECT_EQ(vector->description(), "[1, 2, 3]:vector<int32>");
    // A namespace argument changes nothing here because neither vector nor int32 is written with a
    // namespace prefix.
    EXPECT_EQ(vector->description(Testing::Garden), "[1, 2, 3]:vector<int32>");
    // Rebuilds the expected hash as a fold over the element hashes, starting at 0 and going in
    // element order. That start is why an empty vector hashes to 0, and neither the type nor the
    // kind of store takes part.
    std::uint64_t h = 0;
    for (const std::int32_t number : {1, 2, 3}) {
        h = hashCombine(h, int32Value(number)->hash());
    }
    EXPECT_EQ(vector->hash(), h);
    EXPECT_EQ(vectorTestInt32s(GetParam(), {})->hash(), 0u);
    EXPECT_EQ(vectorTestInt32s(GetParam(), {})->representation(), "[]");
}

TEST_P(ValueVectorStores, OrderIsByLengthBeforeElements) {
    const auto longer = vectorTestInt32s(GetParam(), {1, 2, 3});
    const auto five = vectorTestInt32s(GetParam(), {5});
    // compare returns 0 for less, 1 for equal and 2 for greater. Three elements against one gives
    // 2 although the first element, 1, is smaller than 5.
    EXPECT_EQ(longer->compare(five), 2);
    EXPECT_EQ(five->compare(longer), 0);
    // With equal lengths the first differing pair decides: 2 against 3 gives 0, and the swapped
    // operands on the next line give 2.
    EXPECT_EQ(vectorTestInt32s(GetParam(), {1, 2})->compare(vectorTestInt32s(GetParam(), {1, 3})), 0);
    EXPECT_EQ(vectorTestInt32s(GetParam(), {1, 3})->compare(vectorTestInt32s(GetParam(), {1, 2})), 2);
    EXPECT_EQ(longer->compare(vectorTestInt32s(GetParam(), {1, 2, 3})), 1);
    EXPECT_TRUE(longer->equal(vectorTestInt32s(GetParam(), {1, 2, 3})));
    EXPECT_FALSE(longer->equal(vectorTestInt32s(GetParam(), {1, 2, 4})));
    EXPECT_FALSE(longer->equal(vectorTestInt32s(GetParam(), {1, 2})));

    // Another vector type: unequal and ordered by runtime id; another code by code.
    const auto strings = vectorTestMake(TypeVector::make(TypeString::instance()), GetParam(), {stringValue("a")});
    EXPECT_FALSE(five->equal(strings));
    // Both vectors hold one element, so length cannot decide. The expected result is computed from
    // the runtime ids rather than written as a fixed number.
    EXPECT_EQ(five->compare(strings), vectorTestInt32Type()->runtimeId().compare(strings->typeVector()->runtimeId()));
    EXPECT_EQ(five->compare(int32Value(5)), 2);
    EXPECT_FALSE(five->equal(int32Value(5)));
    // Null is an error for equal as well, not simply an unequal value.
    EXPECT_ZORUN_ERROR(five->equal(nullptr), VectorTestComponent, "ContainerErrors", 0, "Unexpected null value [equal].");
    EXPECT_ZORUN_ERROR(five->compare(nullptr), VectorTestComponent, "ContainerErrors", 0,
                       "Unexpected null value [compare].");
}

TEST_P(ValueVectorStores, ExtendByItselfAndItsChecks) {
    const auto vector = vectorTestInt32s(GetParam(), {1, 2});
    // Source and receiver are the same object, so extend has to settle how many elements to take
    // before it grows. A loop that read the size again after each append would never end.
    vector->extend(vector);
    EXPECT_EQ(vector->representation(), "[1, 2, 1, 2]");
    EXPECT_ZORUN_ERROR(vector->extend(nullptr), VectorTestComponent, "ContainerErrors", 0,
                       "Unexpected null value [extend].");
    const auto int64s = vectorTestMake(TypeVector::make(TypeInt64::instance()), GetParam(), {Testing::int64Value(1)});
    // The element types have to match exactly: int64 elements are refused even though the value 1
    // would fit in an int32.
    EXPECT_ZORUN_ERROR(vector->extend(int64s), VectorTestComponent, "TypeErrors", 110,
                       "expected vector<int32>, got vector<int64> [extend].");
    // Still the four elements from the self-extend, so neither failed call appended anything.
    EXPECT_EQ(vector->size(), 4u);
}

TEST_P(ValueVectorStores, ExtendAcrossKindsKeepsTheReceiversStore) {
    // Takes each kind as the source for the current receiver, including the receiver's own kind.
    for (const VectorTestStoreKind& otherKind : vectorTestStoreKinds()) {
        const auto vector = vectorTestInt32s(GetParam(), {1});
        vector->extend(vectorTestInt32s(otherKind, {2, 3}));
        EXPECT_EQ(vector->representation(), "[1, 2, 3]") << otherKind.name;
        EXPECT_EQ(vector->isPackSized(), GetParam().codec != nullptr);
        // For a packed receiver the block has to hold exactly three elements at the receiver's own
        // element size, whatever codec encoded the source.
        if (const ValueVectorStoreSized* sized = vector->sizedStore()) {
            EXPECT_EQ(sized->blob().size(), 3 * sized->elementSize()) << otherKind.name;
        }
        // Equal whatever the stores.
        EXPECT_TRUE(vector->equal(vectorTestInt32s(otherKind, {1, 2, 3}))) << otherKind.name;
        // Equal vectors must hash alike even when their stores differ; otherwise a hashed lookup
        // could miss an equal key held in another kind of store.
        EXPECT_EQ(vector->hash(), vectorTestInt32s(otherKind, {1, 2, 3})->hash()) << otherKind.name;
    }
}

TEST_P(ValueVectorStores, ResizeClearAndCapacity) {
    const auto vector = vectorTestInt32s(GetParam(), {4, 5, 6});
    // Growing fills the new places with the element type's default, 0 for int32, while shrinking
    // cuts elements from the end.
    vector->resize(5);
    EXPECT_EQ(vector->representation(), "[4, 5, 6, 0, 0]");
    vector->resize(2);
    EXPECT_EQ(vector->representation(), "[4, 5]");
    vector->reserve(64);
    // Only a lower bound is checked, since reserve may set aside more than was asked. After
    // shrinkToFit the capacity has to match the size exactly.
    EXPECT_GE(vector->capacity(), 64u);
    vector->shrinkToFit();
    EXPECT_EQ(vector->capacity(), 2u);
    vector->clear();
    EXPECT_TRUE(vector->empty());

    // Removing the last element keeps the room it had.
    const auto single = vectorTestInt32s(GetParam(), {1});
    single->reserve(8);
    // Read back instead of assuming 8, because the store may have reserved more; the point is that
    // pop leaves the figure unchanged.
    const std::uint64_t capacity = single->capacity();
    single->pop(0);
    EXPECT_TRUE(single->empty());
    EXPECT_EQ(single->capacity(), capacity);
}

TEST_P(ValueVectorStores, CopyKeepsTheKindAndIsIndependent) {
    const auto vector = vectorTestInt32s(GetParam(), {1, 2});
    const auto copied = vector->copy();
    EXPECT_EQ(copied->isPackSized(), vector->isPackSized());
    // Compares pointers: the copy refers to the same type object instead of building another.
    EXPECT_EQ(copied->typeVector(), vector->typeVector());
    EXPECT_TRUE(copied->equal(vector));
    // Appending to the copy must leave the original at two elements, so the two cannot share a
    // store.
    copied->append(int32Value(3));
    EXPECT_EQ(vector->size(), 2u);
}

TEST_P(ValueVectorStores, CastAndCheckType) {
    const auto vector = vectorTestInt32s(GetParam(), {1});
    // A successful cast returns the same object, not a copy.
    EXPECT_EQ(ValueVector::cast(vector), vector);
    EXPECT_ZORUN_ERROR(ValueVector::cast(int32Value(1)), VectorTestComponent, "TypeErrors", 110,
                       "expected vector, got int32 [cast].");
    // Passes by not throwing. The failing call below shows that the component and operation in the
    // error are those the caller supplied.
    vector->checkType("Zorun.Caller", "assign", vectorTestInt32Type().get());
    EXPECT_ZORUN_ERROR(vector->checkType("Zorun.Caller", "assign", TypeVector::make(TypeInt64::instance()).get()),
                       "Zorun.Caller", "TypeErrors", 110, "expected vector<int64>, got vector<int32> [assign].");
}

// A request to pack that cannot be met is not an error: make returns a working vector with the
// generic store, so callers that need a packed one have to ask isPackSized.
TEST(ValueVector, PackingNeedsACodecAndAFixedSizeOfAtLeastOneByte) {
    const auto binary = StreamBinaryCodec::instance();
    // Strings vary in length and so have no fixed element size. The next two cases each leave out
    // one of the other conditions, the codec and then the pack flag.
    EXPECT_FALSE(ValueVector::make(TypeVector::make(TypeString::instance()), true, binary)->isPackSized());
    EXPECT_FALSE(ValueVector::make(vectorTestInt32Type(), true, nullptr)->isPackSized());
    EXPECT_FALSE(ValueVector::make(vectorTestInt32Type(), false, binary)->isPackSized());
    EXPECT_TRUE(ValueVector::make(vectorTestInt32Type(), true, binary)->isPackSized());

    // Element types that encode to no byte stay generic, and keep working as vectors.
    const auto emptyTuple = TypeTuple::make({});
    const auto emptyStructure = Testing::gardenStructure("Nothing", {});
    // Zero elements of uint8 take no bytes under the two codecs tried below, although the element
    // type itself does have a size.
    const auto noNumbers = TypeVec::make(TypeUInt8::instance(), 0);
    for (const std::shared_ptr<StreamCodecInstancing>& codec :
         std::vector<std::shared_ptr<StreamCodecInstancing>>{binary, StreamRawCodec::instance()}) {
        for (const std::shared_ptr<Type>& element : std::vector<std::shared_ptr<Type>>{
                 emptyTuple, emptyStructure, noNumbers, TypeVoid::instance()}) {
            const auto vector = ValueVector::make(TypeVector::make(element), true, codec);
            EXPECT_FALSE(vector->isPackSized()) << element->representation() << " " << codec->name();
            // Three default elements plus the appended one make four. All are equal, so the search
            // below stops at index 0.
            vector->resize(3);
            vector->append(Value::create(element));
            EXPECT_EQ(vector->size(), 4u);
            EXPECT_EQ(vector->index(Value::create(element)), 0u);
        }
    }
    // Nor does an element whose size does not fit in 64 bits, which no block can hold.
    const auto tooLarge = TypeVec::make(TypeDouble::instance(), std::uint64_t{1} << 61);
    // 2^61 doubles of 8 bytes need 2^64 bytes, one more than 64 bits can express; an unchecked
    // product would wrap to 0. No element is ever created, so the test does not allocate that
    // memory.
    const auto huge = ValueVector::make(TypeVector::make(tooLarge), true, binary);
    EXPECT_FALSE(huge->isPackSized());
    EXPECT_EQ(huge->size(), 0u);
    // The token-binary codec frames even an empty vec, so that one packs.
    EXPECT_TRUE(ValueVector::make(TypeVector::make(noNumbers), true, StreamTokenBinaryCodec::instance())->isPackSized());
}

TEST(ValueVector, GenericElementsAreSharedPackedOnesAreDecodedCopies) {
    const auto pot = Testing::gardenStructure("Pot", {{"size", TypeInt32::instance(), nullptr}});
    const auto type = TypeVector::make(pot);
    // The same steps run on both stores, and the expectations flip with the flag.
    for (const bool packed : {false, true}) {
        const auto vector = ValueVector::make(type, packed, StreamBinaryCodec::instance());
        // Stops the test at once on a mismatch, since every expectation below relies on the store
        // being the requested kind.
        ASSERT_EQ(vector->isPackSized(), packed);
        const auto element = ValueStructure::make(pot);
        vector->append(element);
        EXPECT_EQ(vector->at(0) == element, !packed);
        // In the generic store this changes the element held by the vector. In a packed store at()
        // decodes a fresh structure, so the change is lost with that temporary and the stored size
        // stays 0.
        ValueStructure::cast(vector->at(0))->set("size", int32Value(4));
        EXPECT_EQ(vector->at(0)->representation(), packed ? "{size=0}" : "{size=4}");
        // Compares pointers from two reads: the generic store returns one shared object, the
        // packed store a new one each time.
        EXPECT_EQ(vector->front() == vector->front(), !packed);
    }
}

// Uses 0.0 and -0.0, which are equal as numbers but differ in the sign bit and therefore in their
// encoding.
TEST(ValueVector, PackedSearchComparesEncodingsWhileCountComparesValues) {
    const auto type = TypeVector::make(TypeDouble::instance());
    const auto generic = ValueVector::make(type, false, nullptr);
    const auto packed = ValueVector::make(type, true, StreamBinaryCodec::instance());
    for (const auto& vector : {generic, packed}) {
        vector->append(Testing::doubleValue(0.0));
        vector->append(Testing::doubleValue(1.5));
    }
    const auto negativeZero = Testing::doubleValue(-0.0);
    EXPECT_EQ(generic->index(negativeZero), 0u);
    // The packed search looks for the same bytes and finds none, while count on the same vector
    // still reports 1. A count above zero therefore does not promise that index will find the
    // value.
    EXPECT_EQ(packed->index(negativeZero), std::nullopt);
    EXPECT_EQ(generic->count(negativeZero), 1u);
    EXPECT_EQ(packed->count(negativeZero), 1u);
    // remove relies on the same search as index, so it fails on the packed vector, while the
    // generic one below drops its 0.0.
    EXPECT_ZORUN_ERROR(packed->remove(negativeZero), VectorTestComponent, "ContainerErrors", 20,
                       "-0.0 not in container [remove].");
    generic->remove(negativeZero);
    EXPECT_EQ(generic->representation(), "[1.5]");
}

TEST(ValueVector, GrowingGenericStoresSharesOnlyPrimitiveDefaults) {
    const auto bytes = ValueVector::make(TypeVector::make(TypeUInt8::instance()), false, nullptr);
    bytes->resize(3);
    // Compares pointers: the places filled by one resize all hold the same default object.
    EXPECT_EQ(bytes->at(0), bytes->at(2));
    EXPECT_EQ(bytes->representation(), "[0, 0, 0]");

    const auto pot = Testing::gardenStructure("Pot", {{"size", TypeInt32::instance(), nullptr}});
    const auto pots = ValueVector::make(TypeVector::make(pot), false, nullptr);
    pots->resize(2);
    // Structures can be changed in place, so each new place needs its own default. With a shared
    // one, the set below would show in both elements.
    EXPECT_NE(pots->at(0), pots->at(1));
    ValueStructure::cast(pots->at(0))->set("size", int32Value(1));
    EXPECT_EQ(pots->representation(), "[{size=1}, {size=0}]");
}

TEST(ValueVector, DescriptionShowsPolymorphicElementsByTheirDescription) {
    const auto anys = ValueVector::make(TypeVector::vectorOfAny(), false, nullptr);
    const auto wrapped = ValueAny::make(int32Value(5));
    anys->append(wrapped);
    // An any element contributes its own description, so what it wraps stays visible in the text;
    // the expected string is built from that element instead of being spelled out.
    EXPECT_EQ(anys->description(), "[" + wrapped->description() + "]:vector<any>");

    const auto pot = Testing::gardenStructure("Pot", {{"size", TypeInt32::instance(), nullptr}});
    const auto pots = ValueVector::make(TypeVector::make(pot), false, nullptr);
    pots->append(ValueStructure::make(pot));
    // A structure element appears by its representation only, since the vector's type already
    // names it. Passing the Garden namespace on the next line shortens Garden::Pot to Pot.
    EXPECT_EQ(pots->description(), "[{size=0}]:vector<Garden::Pot>");
    EXPECT_EQ(pots->description(Testing::Garden), "[{size=0}]:vector<Pot>");
}

}  // namespace
}  // namespace Zorun
