// The packed element store at the level of its bytes: element sizes per codec, the
// encodings that growing writes, the value reader's block fill with its checks on the
// claimed count, the one-block write, the writes without a value per element, and
// sizes too large to hold.

#include "SequenceFixtures.h"
#include "core/streams/Zorun_StreamBinaryCodec.h"
#include "core/streams/Zorun_StreamBinaryReader.h"
#include "core/streams/Zorun_StreamEncoding.h"
#include "core/streams/Zorun_StreamRawCodec.h"
#include "core/streams/Zorun_StreamReaderBlob.h"
#include "core/streams/Zorun_StreamTokenBinaryCodec.h"
#include "core/types/Zorun_TypeContainer.h"
#include "core/types/Zorun_TypeTuple.h"
#include "core/values/Zorun_ValueBool.h"
#include "core/values/Zorun_ValueNumbers.h"
#include "core/values/Zorun_ValueStructure.h"
#include "core/values/Zorun_ValueUUId.h"
#include "core/values/Zorun_ValueVector.h"
#include "core/values/Zorun_ValueVectorStoreGeneric.h"
#include "core/values/Zorun_ValueVectorStoreSized.h"
#include "core/values/Zorun_ValueWriter.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <stdexcept>

namespace Zorun {
namespace {

using Testing::int32Value;

// Works on ValueVectorStoreSized, which keeps the elements of a vector as encoded bytes of equal
// length in one blob, and reads that blob to see what each operation wrote. The codec given at
// make fixes the length and the bytes of an element. readElements fills the blob from a decoder or
// a reader and checks the claimed count. For output, writeElements passes on the whole block or
// writes nothing, while writeEachElement goes through scalar elements one by one. The last test
// turns to ValueVectorStoreGeneric, which holds value objects instead of bytes.
const std::string StoreTestSizedComponent = "Zorun.ValueVectorStoreSized";

// With uint32 elements the offsets are easy to follow: element i starts at byte 4 * i, or at 5 * i
// when the codec puts a token before each number.
std::shared_ptr<ValueVectorStoreSized> storeTestUInt32Store(const std::shared_ptr<StreamCodecInstancing>& codec) {
    return ValueVectorStoreSized::make(TypeVector::make(TypeUInt32::instance()), codec);
}

TEST(ValueVectorStoreSized, ElementSizeDependsOnTheCodec) {
    const struct {
        std::shared_ptr<StreamCodecInstancing> codec;
        std::uint64_t size;
    } cases[] = {{StreamBinaryCodec::instance(), 4}, {StreamRawCodec::instance(), 4},
                 {StreamTokenBinaryCodec::instance(), 5}};
    for (const auto& sizeCase : cases) {
        const auto store = storeTestUInt32Store(sizeCase.codec);
        EXPECT_EQ(store->elementSize(), sizeCase.size) << sizeCase.codec->name();
        store->append(ValueUInt32::make(7));
        store->append(ValueUInt32::make(8));
        // Two elements take 8 bytes in the binary and raw forms and 10 in the token-binary form,
        // with nothing between or around them.
        EXPECT_EQ(store->blob().size(), 2 * sizeCase.size);
        EXPECT_EQ(store->size(), 2u);
        EXPECT_EQ(store->at(1)->representation(), "8");
    }
    // The text of a string can have any length, so no element size exists and make refuses the
    // type. The error comes from the sizer and carries its component.
    EXPECT_ZORUN_ERROR(ValueVectorStoreSized::make(TypeVector::make(TypeString::instance()),
                                                   StreamBinaryCodec::instance()),
                       "Zorun.TypeSizer", "TypeErrors", 60, "string is not a type with a fixed size [sizeOf].");
}

TEST(ValueVectorStoreSized, KeepsTheCodecsEncodingsBackToBack) {
    const auto store = storeTestUInt32Store(StreamTokenBinaryCodec::instance());
    store->append(ValueUInt32::make(0x01020304));
    // Inserting at 0 moves the five bytes of the first element up to offset 5.
    store->insert(0, ValueUInt32::make(5));
    // The token-binary form of a uint32: its token (3), then four little-endian bytes.
    EXPECT_EQ(store->blob(), (Blob{3, 5, 0, 0, 0, 3, 4, 3, 2, 1}));
    // Element 1 takes bytes 5 to 9, and set overwrites just those. The exchange then swaps the two
    // groups of five bytes, so 6 comes before 5.
    store->set(1, ValueUInt32::make(6));
    store->exchange(0, 1);
    EXPECT_EQ(store->blob(), (Blob{3, 6, 0, 0, 0, 3, 5, 0, 0, 0}));
    // The value has to be decoded before its bytes are removed. The remaining element then moves
    // to the front.
    EXPECT_EQ(store->pop(0)->representation(), "6");
    EXPECT_EQ(store->blob(), (Blob{3, 5, 0, 0, 0}));
}

TEST(ValueVectorStoreSized, GrowingWritesTheEncodingOfTheDefault) {
    // An element takes five bytes: four for size, whose default is 7, and one for rim, which has
    // no default and so starts at 0.
    const auto pot = Testing::gardenStructure("Pot", {{"size", TypeInt32::instance(), int32Value(7)},
                                                      {"rim", TypeUInt8::instance(), nullptr}});
    const auto store = ValueVectorStoreSized::make(TypeVector::make(pot), StreamBinaryCodec::instance());
    const auto first = ValueStructure::make(pot);
    // The 9 makes the first element differ from a default one, so it stays recognizable after
    // growing and shrinking.
    first->set("rim", Testing::uint8Value(9));
    store->append(first);
    // Each of the two new elements is written as 7, 0, 0, 0, 0, the encoding of the structure's
    // default. Filling with zero bytes would give a size of 0 instead of 7.
    store->resize(3);
    EXPECT_EQ(store->blob(), (Blob{7, 0, 0, 0, 9, 7, 0, 0, 0, 0, 7, 0, 0, 0, 0}));
    // Shrinking cuts bytes off the end and leaves the first element as it was.
    store->resize(1);
    EXPECT_EQ(store->blob(), (Blob{7, 0, 0, 0, 9}));
}

TEST(ValueVectorStoreSized, SearchOfAnEmptyStoreFindsNothing) {
    const auto store = storeTestUInt32Store(StreamBinaryCodec::instance());
    // Finding nothing is reported by an empty optional, not by a number. A caller has to test for
    // it, because 0 is a real position, as the search after the append shows.
    EXPECT_EQ(store->index(ValueUInt32::make(0)), std::nullopt);
    store->append(ValueUInt32::make(0));
    EXPECT_EQ(store->index(ValueUInt32::make(0)), 0u);
}

TEST(ValueVectorStoreSized, SizesBeyondWhatABlobHoldsRaiseLikeAVector) {
    const auto store = ValueVectorStoreSized::make(TypeVector::make(TypeDouble::instance()),
                                                   StreamBinaryCodec::instance());
    store->append(Testing::doubleValue(1.5));
    // 2^62 elements of 8 bytes wrap to 0 bytes in 64 bits: refused, not truncated.
    EXPECT_THROW(store->resize(std::uint64_t{1} << 62), std::length_error);
    // Times 8 this count wraps to 2^64 - 8 bytes, still more than a blob can hold, so reserve
    // refuses it with the same exception as resize.
    EXPECT_THROW(store->reserve(std::numeric_limits<std::uint64_t>::max()), std::length_error);
    // After both refusals the store still holds its one element unchanged.
    EXPECT_EQ(store->size(), 1u);
    EXPECT_EQ(store->at(0)->representation(), "1.5");
}

TEST(ValueVectorStoreSized, ReadElementsTakesOneBlockFromADecoder) {
    // Two uint32 in eight bytes, then one byte that does not belong to them. The offset of 8
    // checked below shows that the last byte stays unread.
    const Blob bytes{1, 0, 0, 0, 2, 0, 0, 0, 0xaa};
    const auto decoder = StreamBinaryCodec::instance()->createDecoder(bytes);
    const auto store = storeTestUInt32Store(StreamBinaryCodec::instance());
    // This element is gone after the read: readElements replaces the content and does not append
    // to it.
    store->append(ValueUInt32::make(9));
    store->readElements(*decoder, 2);
    EXPECT_EQ(store->blob(), (Blob{1, 0, 0, 0, 2, 0, 0, 0}));
    EXPECT_EQ(decoder->offset(), 8u);
    EXPECT_EQ(store->at(1)->representation(), "2");

    // The token-binary block holds each element's token.
    const Blob tokened{3, 1, 0, 0, 0, 3, 2, 0, 0, 0};
    const auto tokenStore = storeTestUInt32Store(StreamTokenBinaryCodec::instance());
    // The tokens are taken over with the numbers, so the block looks just like one built by
    // append, and at can decode it in the same way.
    tokenStore->readElements(*StreamTokenBinaryCodec::instance()->createDecoder(tokened), 2);
    EXPECT_EQ(tokenStore->at(0)->representation(), "1");
    EXPECT_EQ(tokenStore->at(1)->representation(), "2");
}

TEST(ValueVectorStoreSized, ReadElementsRefusesCountsTheStreamCannotHold) {
    const Blob bytes{1, 0, 0, 0, 2, 0, 0, 0};
    const auto store = storeTestUInt32Store(StreamBinaryCodec::instance());
    store->append(ValueUInt32::make(9));
    // Eight bytes hold two elements, so a count of 3 is already too many. Times 4, both 2^62 and
    // 2^63 wrap to 0 bytes in 64 bits, and a check on that product alone would let them through.
    for (const std::uint64_t count : {std::uint64_t{3}, std::uint64_t{1} << 62, std::uint64_t{1} << 63,
                                      std::numeric_limits<std::uint64_t>::max()}) {
        const auto decoder = StreamBinaryCodec::instance()->createDecoder(bytes);
        EXPECT_ZORUN_ERROR(store->readElements(*decoder, count), StoreTestSizedComponent, "StreamErrors", 2,
                           "Prematurely reached the end of the stream [readElements].");
        // The count is refused before anything is read, so the decoder stays at its start.
        EXPECT_EQ(decoder->offset(), 0u);
    }
    // A raw decoder moved past its end has no bytes left.
    const auto raw = StreamRawCodec::instance()->createDecoder(bytes);
    // The offset is beyond the eight bytes. Taken as an unsigned difference, 8 - 100 would wrap to
    // a huge number of bytes left, so this case needs care in the count check.
    raw->setOffset(100);
    const auto rawStore = storeTestUInt32Store(StreamRawCodec::instance());
    EXPECT_ZORUN_ERROR(rawStore->readElements(*raw, 1), StoreTestSizedComponent, "StreamErrors", 2,
                       "Prematurely reached the end of the stream [readElements].");
    // The four refused reads left the former element in place; the store is replaced only when the
    // count fits.
    EXPECT_EQ(store->blob(), (Blob{9, 0, 0, 0}));
}

TEST(ValueVectorStoreSized, ReadElementsFromASourceGrowsOnlyWithWhatArrives) {
    const Blob bytes{1, 0, 0, 0, 2, 0, 0, 0};
    const auto store = storeTestUInt32Store(StreamBinaryCodec::instance());
    // 2^40 elements of 4 bytes would be 4 TiB: the claim ends in the source's own
    // premature end, not in an allocation of that size.
    const auto reader = StreamBinaryReader::make(StreamReaderBlob::make(bytes));
    // The error carries the component of the source and its read operation, as it is the source
    // that runs out and not the store's check of the count.
    EXPECT_ZORUN_ERROR(store->readElements(*reader, std::uint64_t{1} << 40), "Zorun.StreamReaderBlob", "StreamErrors",
                       2, "Prematurely reached the end of the stream [read].");
    // Two whole elements did arrive before the end, but the failed read does not leave them in the
    // store.
    EXPECT_TRUE(store->empty());
    // At 4 bytes each this count wraps to 0 bytes, so the store itself refuses it, as its
    // component in the error shows. A new reader is made because the first one has been read from.
    EXPECT_ZORUN_ERROR(store->readElements(*StreamBinaryReader::make(StreamReaderBlob::make(bytes)),
                                           std::uint64_t{1} << 62),
                       StoreTestSizedComponent, "StreamErrors", 2, "Prematurely reached the end of the stream [readElements].");

    // With a count that fits, a reader gives the same block as a decoder does.
    store->readElements(*StreamBinaryReader::make(StreamReaderBlob::make(bytes)), 2);
    EXPECT_EQ(store->blob(), bytes);
}

TEST(ValueVectorStoreSized, WriteElementsOnlyIntoItsOwnByteForByteFormat) {
    // The block goes out only when both codecs are the same and that codec is binary or raw.
    // Token-binary is refused even into itself, and binary into raw is refused although the
    // expected bytes of the two forms agree here.
    const struct {
        std::shared_ptr<StreamCodecInstancing> storeCodec;
        std::shared_ptr<StreamCodecInstancing> streamCodec;
        bool written;
    } cases[] = {
        {StreamBinaryCodec::instance(), StreamBinaryCodec::instance(), true},
        {StreamRawCodec::instance(), StreamRawCodec::instance(), true},
        {StreamBinaryCodec::instance(), StreamRawCodec::instance(), false},
        {StreamRawCodec::instance(), StreamBinaryCodec::instance(), false},
        {StreamTokenBinaryCodec::instance(), StreamTokenBinaryCodec::instance(), false},
        {StreamBinaryCodec::instance(), StreamTokenBinaryCodec::instance(), false},
    };
    for (const auto& writeCase : cases) {
        const auto store = storeTestUInt32Store(writeCase.storeCodec);
        store->append(ValueUInt32::make(0x01020304));
        store->append(ValueUInt32::make(5));
        const auto encoder = writeCase.streamCodec->createEncoder();
        // When the result is false the encoder has received nothing, so the caller can still write
        // the elements in another way without first undoing anything.
        EXPECT_EQ(store->writeElements(*encoder), writeCase.written)
            << writeCase.storeCodec->name() << " into " << writeCase.streamCodec->name();
        // Little-endian host: the raw bytes are those of the binary form.
        EXPECT_EQ(encoder->endEncoding(), writeCase.written ? (Blob{4, 3, 2, 1, 5, 0, 0, 0}) : Blob{});
    }
}

TEST(ValueVectorStoreSized, WritesOneBlockOnlyOfBytesThatTheirValuesAreWrittenWith) {
    const auto color = Testing::gardenEnumeration("Color", {"Red", "Green"});
    // A block may pass only if its bytes are those its values would be written with. A bool byte
    // of 2 and an enumeration index of 2 with two cases fail that. Of the NaN patterns one per
    // type passes, and a changed payload or sign does not; -inf and -0.0 pass. The 18 bytes of
    // 0xFF are an int16 and a 16-byte id. A tuple with a bool is refused even when its bytes are
    // valid, here 0 and false.
    const struct {
        std::shared_ptr<Type> elementType;
        Blob stored;  // little-endian, as the binary form holds them
        bool written;
    } cases[] = {
        {TypeBool::instance(), {0, 1, 1}, true},
        {TypeBool::instance(), {0, 2}, false},
        {TypeDouble::instance(), {0, 0, 0, 0, 0, 0, 0xF8, 0x7F, 0, 0, 0, 0, 0, 0, 0xF0, 0xFF}, true},  // NaN, -inf
        {TypeDouble::instance(), {1, 0, 0, 0, 0, 0, 0xF8, 0x7F}, false},                              // another NaN
        {TypeFloat::instance(), {0, 0, 0xC0, 0x7F, 0, 0, 0, 0x80}, true},                             // NaN, -0.0
        {TypeFloat::instance(), {0, 0, 0xC0, 0xFF}, false},                                           // NaN, sign set
        {color, {0, 1}, true},
        {color, {2}, false},
        {TypeTuple::make({TypeInt16::instance(), TypeUUId::instance()}), Blob(18, 0xFF), true},
        {TypeTuple::make({TypeInt8::instance(), TypeBool::instance()}), {0, 0}, false},
    };
    for (const auto& writeCase : cases) {
        const auto store =
            ValueVectorStoreSized::make(TypeVector::make(writeCase.elementType), StreamBinaryCodec::instance());
        // The bytes go straight into the blob, past append and set, to get patterns such as a bool
        // byte of 2 into the store.
        store->blob() = writeCase.stored;
        const auto encoder = StreamBinaryCodec::instance()->createEncoder();
        EXPECT_EQ(store->writeElements(*encoder), writeCase.written) << writeCase.elementType->representation();
        EXPECT_EQ(encoder->endEncoding(), writeCase.written ? writeCase.stored : Blob{});
    }
}

// The bytes written into a new encoder of the codec and the text of the error that
// ended the writing, if any.
std::pair<Blob, std::string> storeTestWritten(const std::shared_ptr<StreamCodecInstancing>& codec,
                                              const std::function<void(const std::shared_ptr<StreamEncoding>&)>& write) {
    const auto encoder = codec->createEncoder();
    std::string error;
    try {
        // Only errors of the library's own type are turned into text. Another exception leaves the
        // function and fails the test.
        write(encoder);
    } catch (const Error& failure) {
        error = failure.what();
    }
    // The bytes written before an error are returned with its text, so two ways of writing can be
    // compared up to the point where they fail.
    return {encoder->endEncoding(), error};
}

TEST(ValueVectorStoreSized, WritesEachScalarElementAsItsValueIsWritten) {
    const std::shared_ptr<StreamCodecInstancing> codecs[] = {
        StreamBinaryCodec::instance(), StreamRawCodec::instance(), StreamTokenBinaryCodec::instance()};
    // The stored elements, then a spoiling of the block given the offset of the last
    // element's bytes (after its token in the token-binary form): a first byte changed
    // (in the token-binary form a token of another kind), a NaN whose lowest payload byte
    // is set, a bool byte of 2, a changed id.
    using Spoil = std::function<void(Blob&, std::size_t)>;
    const struct {
        std::shared_ptr<Type> elementType;
        std::vector<std::shared_ptr<Value>> values;
        Spoil spoil;
    } cases[] = {
        {TypeDouble::instance(),
         {ValueDouble::make(1.5), ValueDouble::nan(), ValueDouble::make(-0.0)},
         [](Blob& block, std::size_t) { block[0] = 0x55; }},
        {TypeDouble::instance(),
         {ValueDouble::make(2.5), ValueDouble::nan()},
         [](Blob& block, std::size_t last) { block[last] = 1; }},
        {TypeBool::instance(),
         {ValueBool::make(true), ValueBool::make(false)},
         [](Blob& block, std::size_t last) { block[last] = 2; }},
        {TypeInt32::instance(),
         {ValueInt32::make(-7), ValueInt32::make(1 << 20)},
         [](Blob& block, std::size_t) { block[0] = 9; }},
        {TypeUUId::instance(),
         {ValueUUId::make(UUId::create()), ValueUUId::make(UUId::nil())},
         [](Blob& block, std::size_t last) { block[last + 3] = 0xEE; }},
    };
    for (const auto& storeCodec : codecs) {
        for (const auto& writeCase : cases) {
            // Five cases, each plain and spoiled, in three store codecs and into three stream
            // codecs make 90 comparisons.
            for (const bool spoiled : {false, true}) {
                const auto store = ValueVectorStoreSized::make(TypeVector::make(writeCase.elementType), storeCodec);
                for (const auto& value : writeCase.values) {
                    store->append(value);
                }
                if (spoiled) {
                    const std::size_t tokens = storeCodec == StreamTokenBinaryCodec::instance() ? 1 : 0;
                    // The size of the blob less one element is the start of the last element: two
                    // doubles in the binary form give 16 - 8 = 8. The token-binary form needs one
                    // byte more to get past the token.
                    writeCase.spoil(store->blob(), store->blob().size() - store->elementSize() + tokens);
                }
                for (const auto& streamCodec : codecs) {
                    // If the writing throws, EXPECT_TRUE is not evaluated, and the error text in
                    // the result takes its place in the comparison.
                    const auto each = storeTestWritten(
                        streamCodec, [&](const auto& encoder) { EXPECT_TRUE(store->writeEachElement(*encoder)); });
                    // The slower way serves as the reference: each element is decoded into a
                    // value, and that value is written.
                    const auto byValues = storeTestWritten(streamCodec, [&](const auto& encoder) {
                        for (std::uint64_t i = 0; i < store->size(); ++i) {
                            ValueWriter::write(store->at(i), encoder);
                        }
                    });
                    // Both the bytes and the error text have to match. A spoiled token must
                    // therefore fail in both ways with the same message and after the same output.
                    EXPECT_EQ(each, byValues) << writeCase.elementType->representation() << (spoiled ? " spoiled" : "")
                                              << " from " << storeCodec->name() << " into " << streamCodec->name();
                }
            }
        }
    }
    // A tuple is not a scalar, even with a single int8 in it. writeEachElement declines it by
    // returning false and leaves the encoder empty, so such elements have to be written as values.
    const auto composite = ValueVectorStoreSized::make(TypeVector::make(TypeTuple::make({TypeInt8::instance()})),
                                                       StreamTokenBinaryCodec::instance());
    const auto encoder = StreamTokenBinaryCodec::instance()->createEncoder();
    EXPECT_FALSE(composite->writeEachElement(*encoder));
    EXPECT_EQ(encoder->endEncoding(), Blob{});
}

TEST(ValueVectorStoreGeneric, ExtendByItselfAppendsTheFormerElementsOnce) {
    const auto store = ValueVectorStoreGeneric::make(TypeVector::make(TypeInt32::instance()));
    const auto one = int32Value(1);
    store->append(one);
    store->append(int32Value(2));
    // The source grows while it is being read, so the number of elements to add has to be fixed
    // before the first append. From 1, 2 the result is 1, 2, 1, 2.
    store->extend(*store);
    ASSERT_EQ(store->size(), 4u);
    // extend adds the element pointers themselves, so positions 0 and 2 hold the same object.
    EXPECT_EQ(store->at(2), one);
    EXPECT_EQ(store->at(3)->representation(), "2");
    const auto copied = store->copy();
    EXPECT_EQ(copied->size(), 4u);
    EXPECT_EQ(copied->at(0), one);  // immutable elements come back shared
}

}  // namespace
}  // namespace Zorun
