// The binary form of variants, tuples, structures, vectors (both stores) and xarrays,
// checked against bytes written out by hand from the format: the binary codec's
// fixed-width little-endian numbers, strings as a 64-bit length and their bytes, and
// the token-binary codec's token before each value. Packed vectors read back through
// the value reader keep their block, and a count the stream cannot hold is refused.

#include "SequenceFixtures.h"
#include "core/streams/Zorun_StreamBinaryCodec.h"
#include "core/streams/Zorun_StreamRawCodec.h"
#include "core/streams/Zorun_StreamTokenBinaryCodec.h"
#include "core/types/Zorun_TypeContainer.h"
#include "core/types/Zorun_TypeTuple.h"
#include "core/types/Zorun_TypeVariant.h"
#include "core/values/Zorun_ValueBool.h"
#include "core/values/Zorun_ValueEncoder.h"
#include "core/values/Zorun_ValueReader.h"
#include "core/values/Zorun_ValueStructure.h"
#include "core/values/Zorun_ValueTuple.h"
#include "core/values/Zorun_ValueVariant.h"
#include "core/values/Zorun_ValueVector.h"
#include "core/values/Zorun_ValueVectorStoreSized.h"
#include "core/values/Zorun_ValueXArray.h"

#include <gtest/gtest.h>

#include <sstream>

namespace Zorun {
namespace {

// The bytes of a text of hexadecimal pairs separated by blanks.
Blob formTestBytes(const std::string& text) {
    // Extraction with >> skips blanks, so the spacing between pairs does not matter and an empty
    // text gives an empty blob.
    std::istringstream pairs(text);
    Blob bytes;
    std::string pair;
    while (pairs >> pair) {
        // The pair is read in base 16, so "2a" gives 42. The cast keeps only the low eight bits,
        // and a pair that does not start with a hexadecimal digit makes stoul throw.
        bytes.push_back(static_cast<std::uint8_t>(std::stoul(pair, nullptr, 16)));
    }
    return bytes;
}

Blob formTestBinary(const std::shared_ptr<Value>& value) { return ValueEncoder::encode(value, StreamBinaryCodec::instance()); }

// The counts are 64-bit numbers with the low byte first, which is why the digit stands in the
// first pair. They serve both as element counts and as string lengths.
const std::string FormTestCount0 = "00 00 00 00 00 00 00 00";
const std::string FormTestCount1 = "01 00 00 00 00 00 00 00";
const std::string FormTestCount2 = "02 00 00 00 00 00 00 00";
const std::string FormTestCount3 = "03 00 00 00 00 00 00 00";
const std::string FormTestNil = "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00";

// A UUId is written in the order its text is read: the group 4111 becomes 41 11, with no swapping
// to little-endian as the numbers have.
const UUId FormTestP1("11111111-1111-4111-8111-111111111111");
const std::string FormTestP1Bytes = "11 11 11 11 11 11 41 11 81 11 11 11 11 11 11 11";
const UUId FormTestP2("22222222-2222-4222-8222-222222222222");
const std::string FormTestP2Bytes = "22 22 22 22 22 22 42 22 82 22 22 22 22 22 22 22";

TEST(SequenceBinaryForm, VariantWritesTheAlternativeIndexThenTheValue) {
    const auto type = TypeVariant::make({TypeInt32::instance(), TypeString::instance()});
    // The string is the second alternative, so the index is 01; then come its length 2 and the
    // bytes of "ab".
    EXPECT_EQ(formTestBinary(ValueVariant::make(type, Testing::stringValue("ab"))), formTestBytes("01 " + FormTestCount2 + " 61 62"));
    // As a 32-bit two's complement number -2 is 0xfffffffe, which gives fe ff ff ff after the
    // index byte 00.
    EXPECT_EQ(formTestBinary(ValueVariant::make(type, Testing::int32Value(-2))), formTestBytes("00 fe ff ff ff"));
}

TEST(SequenceBinaryForm, TupleAndStructureWriteTheirMembersWithoutFraming) {
    // The three members take 1, 2 and 1 bytes: 01, then 0xfffe as fe ff, then 01 for true. No
    // member count is written, so a reader has to know the tuple type.
    const auto tuple = ValueTuple::make({Testing::uint8Value(1), ValueInt16::make(-2), ValueBool::make(true)});
    EXPECT_EQ(formTestBinary(tuple), formTestBytes("01 fe ff 01"));
    // With no members and no framing nothing is left to write, so the form is an empty blob.
    EXPECT_EQ(formTestBinary(ValueTuple::make(TypeTuple::make({}), {})), Blob{});

    // The null defaults leave label and rim to the default of their own type, while size starts
    // from its declared 7. The three fields thus cover a declared default, a type default and a
    // value set later.
    const auto pot = Testing::gardenStructure("Pot", {{"size", TypeInt32::instance(), Testing::int32Value(7)},
                                                      {"label", TypeString::instance(), nullptr},
                                                      {"rim", TypeUInt8::instance(), nullptr}});
    const auto structure = ValueStructure::make(pot);
    structure->set("rim", Testing::uint8Value(0x2a));
    // The members follow in the order the fields were added: 7 as four bytes, the empty label as a
    // bare length of 0, then 2a. Setting only rim does not move it forward.
    EXPECT_EQ(formTestBinary(structure), formTestBytes("07 00 00 00 " + FormTestCount0 + " 2a"));
}

TEST(SequenceBinaryForm, VectorWritesItsCountThenTheElementsWhateverTheStore) {
    const auto type = TypeVector::make(TypeUInt16::instance());
    const Blob expected = formTestBytes(FormTestCount2 + " 01 00 03 02");
    // A null codec stands for the generic store; the others name the codec of the packed block.
    // The output goes through the binary codec in each round, so the block's own codec must leave
    // no trace in the bytes.
    for (const std::shared_ptr<StreamCodecInstancing>& storeCodec :
         std::vector<std::shared_ptr<StreamCodecInstancing>>{nullptr, StreamBinaryCodec::instance(),
                                                             StreamRawCodec::instance(),
                                                             StreamTokenBinaryCodec::instance()}) {
        const auto vector = ValueVector::make(type, storeCodec != nullptr, storeCodec);
        // Checked before the first append: an empty vector is its count alone, also when its store
        // is packed.
        EXPECT_EQ(formTestBinary(vector), formTestBytes(FormTestCount0));
        vector->append(ValueUInt16::make(1));
        // The two bytes of 0x0203 differ, so the expected 03 02 shows the low byte going first.
        vector->append(ValueUInt16::make(0x0203));
        EXPECT_EQ(formTestBinary(vector), expected) << (storeCodec ? storeCodec->name() : "generic");
    }
}

TEST(SequenceBinaryForm, TokenBinaryVectorTokensTheCountAndEveryElement) {
    const auto type = TypeVector::make(TypeUInt32::instance());
    // UInt64 token 4 before the count, UInt32 token 3 before each element.
    const Blob expected = formTestBytes("04 " + FormTestCount2 + " 03 01 00 00 00 03 02 00 00 00");
    // Both stores must give the same 19 bytes: 1 + 8 for the count with its token, then twice 1 +
    // 4 for the elements with theirs.
    for (const bool packed : {false, true}) {
        const auto vector = ValueVector::make(type, packed, StreamTokenBinaryCodec::instance());
        vector->append(ValueUInt32::make(1));
        vector->append(ValueUInt32::make(2));
        EXPECT_EQ(ValueEncoder::encode(vector, StreamTokenBinaryCodec::instance()), expected) << packed;
    }
}

TEST(SequenceBinaryForm, XArrayWritesPositionsDisabledPositionsThenHeldValues) {
    const auto type = TypeXArray::make(TypeUInt8::instance());
    const auto xarray = ValueXArray::make(type);
    // A new xarray already has one position, the nil one, which marks the end. It holds no value,
    // so the counts of disabled positions and of held values are both 0.
    EXPECT_EQ(formTestBinary(xarray), formTestBytes(FormTestCount1 + " " + FormTestNil + " " + FormTestCount0 + " " + FormTestCount0));

    // Inserting before the nil position appends: after both calls the order is P1, P2, nil. The
    // ids are passed in so that the bytes can be foretold.
    xarray->insert(UUId::nil(), Testing::uint8Value(5), FormTestP1);
    xarray->insert(UUId::nil(), Testing::uint8Value(6), FormTestP2);
    xarray->disablePosition(FormTestP2);
    // P2 stays among the three positions and is named again as disabled, but its value 6 is not
    // written. The last part holds one entry, the id of P1 followed by its value 05.
    EXPECT_EQ(formTestBinary(xarray), formTestBytes(FormTestCount3 + " " + FormTestP1Bytes + " " + FormTestP2Bytes + " " + FormTestNil + " " + FormTestCount1 +
                                           " " + FormTestP2Bytes + " " + FormTestCount1 + " " + FormTestP1Bytes + " 05"));
}

class SequencePackedRead : public ::testing::TestWithParam<std::shared_ptr<StreamCodecInstancing>> {};

// The codec's name becomes part of the test name, so it has to be unique within the suite and made
// of letters, digits and underscores, as GoogleTest demands.
INSTANTIATE_TEST_SUITE_P(Codecs, SequencePackedRead,
                         ::testing::Values(StreamBinaryCodec::instance(), StreamRawCodec::instance(),
                                           StreamTokenBinaryCodec::instance()),
                         [](const auto& info) { return info.param->name(); });

TEST_P(SequencePackedRead, PackedReadKeepsTheBlockAndRoundTrips) {
    const auto codec = GetParam();
    const auto type = TypeVector::make(TypeDouble::instance());
    // The source vector uses the generic store, so the encoded bytes do not come from a packed
    // block and can serve as the reference for one.
    const auto vector = ValueVector::make(type, false, nullptr);
    for (const double number : {1.5, -0.0, 3.0}) {
        vector->append(Testing::doubleValue(number));
    }
    const Blob encoded = ValueEncoder::encode(vector, codec);
    const auto read = ValueVector::cast(ValueReader::read(type, codec->createDecoder(encoded), nullptr, true));
    // An assertion, because the lines below reach into the sized store, which only a packed vector
    // is expected to have.
    ASSERT_TRUE(read->isPackSized());
    EXPECT_EQ(read->sizedStore()->streamCodecInstancing(), codec);
    // The element size is asked of the store and not written as 8, since the token-binary codec
    // puts a token before each value.
    EXPECT_EQ(read->sizedStore()->blob().size(), 3 * read->sizedStore()->elementSize());
    EXPECT_TRUE(read->equal(vector));
    // Zero and negative zero compare equal as doubles, so the text is what shows that the sign of
    // -0.0 came through.
    EXPECT_EQ(read->representation(), "[1.5, -0.0, 3.0]");
    EXPECT_EQ(ValueEncoder::encode(read, codec), encoded);

    // The same bytes are read again with packing off. The reader's flag alone decides the store
    // here, and the two results must still be equal.
    const auto generic = ValueVector::cast(ValueReader::read(type, codec->createDecoder(encoded), nullptr, false));
    EXPECT_FALSE(generic->isPackSized());
    EXPECT_TRUE(generic->equal(read));
}

TEST(SequencePackedReadFaults, ACountBeyondTheStreamIsRefusedBeforeAnyBlockIsMade) {
    const auto type = TypeVector::make(TypeDouble::instance());
    // The reader refuses a count above the bytes left (2^61 doubles, whose 2^64 bytes
    // would wrap to 0); the packed store refuses a count whose block is longer than
    // what is left (2 doubles, 8 bytes behind).
    const struct {
        std::string bytes;
        // Both refusals share domain, code and wording, so the component and the bracketed context
        // are what tell which of the two checks fired.
        std::string component;
        std::string context;
    } cases[] = {
        {"00 00 00 00 00 00 00 20", "Zorun.ValueReader", "readVector"},
        {FormTestCount2 + " 00 00 00 00 00 00 f8 3f", "Zorun.ValueVectorStoreSized", "readElements"},
    };
    for (const auto& readCase : cases) {
        const Blob encoded = formTestBytes(readCase.bytes);
        EXPECT_ZORUN_ERROR(ValueReader::read(type, StreamBinaryCodec::instance()->createDecoder(encoded), nullptr, true),
                           readCase.component, "StreamErrors", 2,
                           "Prematurely reached the end of the stream [" + readCase.context + "].");
    }
}

}  // namespace
}  // namespace Zorun
