/*
 * Pins the stored form of ZLM definitions from both directions. Helper functions assemble the
 * expected bytes by hand, and the tests compare them with what encode writes or pass them to
 * decode, so the layout is checked against something other than the writer itself. Seven counted
 * sections follow one another in a fixed order, which is why the helpers pad with zero counts
 * before and after the section under test. The later tests feed bad codes, huge counts, deep
 * nesting and cut input to the reader, and invalid models to the writer, and check how each is
 * refused.
 */
#include "ZLMConvertFixtures.h"

#include "../../core/streams/StreamTestKit.h"
#include "../../core/types/TestErrors.h"

#include "core/streams/Zorun_StreamBinaryCodec.h"
#include "core/streams/Zorun_StreamBinaryReader.h"
#include "core/streams/Zorun_StreamDecoding.h"
#include "core/streams/Zorun_StreamEncoding.h"
#include "core/streams/Zorun_StreamRawCodec.h"
#include "core/streams/Zorun_StreamReaderBlob.h"
#include "core/streams/Zorun_StreamTokenBinaryCodec.h"
#include "zlm/convert/Zorun_ZLMDefinitionsReader.h"
#include "zlm/convert/Zorun_ZLMDefinitionsWriter.h"

#include <gtest/gtest.h>

#include <vector>

namespace Zorun {
namespace {

using namespace ZLMConvertTest;

// Little-endian bytes of a 64-bit count or size, as the binary codec stores them.
Blob u64Bytes(std::uint64_t value) {
    // The result has eight bytes even for small values, lowest byte first: 258 gives 02 01
    // followed by six zeros. The cast keeps just the low byte of each shifted value.
    Blob bytes;
    for (int shift = 0; shift < 64; shift += 8) {
        bytes.push_back(static_cast<std::uint8_t>(value >> shift));
    }
    return bytes;
}

// A string: its length as 64-bit little-endian, then its bytes.
Blob stringBytes(const std::string& text) {
    // An empty text still takes eight bytes, all zero, and "geo" takes eleven: the count 3 and
    // three characters. No terminator is stored.
    Blob bytes = u64Bytes(text.size());
    bytes.insert(bytes.end(), text.begin(), text.end());
    return bytes;
}

// The sixteen bytes of uuidWithId(id).
Blob uuidBytes(std::uint8_t id) {
    Blob bytes(16, 0);
    // Only the last byte differs from zero, so id 0 gives the nil uuid, which the primitive type
    // names below use for their name space.
    bytes[15] = id;
    return bytes;
}

// A type name as stored: name-space uuid, name-space name, name.
Blob typeNameBytes(std::uint8_t nameSpaceId, const std::string& nameSpaceName, const std::string& name) {
    // For the primitive float this gives 16 + 8 + 13 = 37 bytes: a nil uuid, an empty name-space
    // name, and the length 5 followed by its characters.
    return StreamTest::concat({uuidBytes(nameSpaceId), stringBytes(nameSpaceName), stringBytes(name)});
}

// Errors are matched by component as well as by code, so these texts have to equal what the reader
// and writer put in their errors.
const std::string ReaderComponent = "Zorun.ZLMDefinitionsReader";
const std::string WriterComponent = "Zorun.ZLMDefinitionsWriter";

const std::vector<std::shared_ptr<StreamCodecInstancing>>& allCodecs() {
    // Built once, on the first call, and then returned by reference, so callers can iterate over
    // it without copying.
    static const std::vector<std::shared_ptr<StreamCodecInstancing>> codecs{
        StreamBinaryCodec::instance(), StreamRawCodec::instance(), StreamTokenBinaryCodec::instance()};
    return codecs;
}

// Each zero count stands for one empty section. The sections run concepts, clubs, enumerations,
// structures, attachments, function pools, attachment function pools, so zeroCounts(3) leads up to
// the structures and zeroCounts(4) to the attachments.
Blob zeroCounts(std::size_t count) {
    Blob bytes;
    for (std::size_t i = 0; i < count; ++i) {
        const Blob zero = u64Bytes(0);
        bytes.insert(bytes.end(), zero.begin(), zero.end());
    }
    return bytes;
}

std::shared_ptr<ZLMDefinitions> decodeBinary(const Blob& blob) {
    // Goes through the public decode with the plain binary codec, and lets errors reach the caller
    // so that the tests can inspect them.
    return ZLMDefinitions::decode(blob, *StreamBinaryCodec::instance());
}

TEST(ZLMDefinitionsBinaryForm, EmptyDefinitionsAreSevenZeroCounts) {
    const auto empty = ZLMDefinitions::make();
    EXPECT_EQ(empty->encode(*StreamBinaryCodec::instance()), zeroCounts(7));
    // The token codec writes one type byte before each value, so the same seven counts take 7 * 9
    // = 63 bytes here instead of 56.
    Blob tokens;
    for (int i = 0; i < 7; ++i) {
        tokens.push_back(4);  // the UInt64 token
        const Blob zero = u64Bytes(0);
        tokens.insert(tokens.end(), zero.begin(), zero.end());
    }
    EXPECT_EQ(empty->encode(*StreamTokenBinaryCodec::instance()), tokens);

    // The opposite direction: bytes holding just the counts must produce seven empty lists, not an
    // error.
    const auto read = decodeBinary(zeroCounts(7));
    EXPECT_TRUE(read->concepts.empty() && read->clubs.empty() && read->enumerations.empty() &&
                read->structures.empty() && read->attachments.empty() && read->functionPools.empty() &&
                read->attachmentFunctionPools.empty());
}

// A concept with a parent, an enumeration and a structure with a key, a mat and
// defaults, and an attachment function pool; the bytes follow the layout by hand.
TEST(ZLMDefinitionsBinaryForm, WritesAndReadsTheExactBytesOfASmallFixture) {
    // Every item gets its own runtime id, from 9 down to 5, so an id written for the wrong item or
    // in the wrong place shows up in the bytes.
    auto definitions = ZLMDefinitions::make();
    const TypeName party(ShopNameSpace, "P");
    // The parent P is added after its child C. A parent is stored as a type reference, not as a
    // position in the list, so this forward reference has to survive.
    definitions->concepts.push_back(ZLMConcept::make(TypeName(ShopNameSpace, "C"),
                                                     ZLMTypeReference::make(party, ZLMTypeReferenceDomain::Concept),
                                                     "d", uuidWithId(9)));
    definitions->concepts.push_back(ZLMConcept::make(party, nullptr, "", uuidWithId(8)));
    definitions->enumerations.push_back(
        ZLMEnumeration::make(TypeName(GeoNameSpace, "E"), {ZLMEnumerationCase::make("a", "x")}, "e", uuidWithId(7)));
    // The mat has two different sizes, 3 and 2, so swapping them would change the bytes. Its
    // default puts a list inside a list next to a plain value, which takes the literal code
    // through its recursion.
    definitions->structures.push_back(ZLMStructure::make(
        TypeName(GeoNameSpace, "S"),
        {ZLMStructureField::make("k", ZLMTypeKey::make(ZLMTypeReference::make(party, ZLMTypeReferenceDomain::Concept)),
                                 noDefault(), ""),
         ZLMStructureField::make("m", ZLMTypeMat::make(ZLMTypeReference::primitiveFloat(), 3, 2),
                                 ZLMLiteralList::make({ZLMLiteralList::make({ZLMLiteralValue::make(
                                                           ZLMLiteralDomain::Float, "1")}),
                                                       ZLMLiteralValue::make(ZLMLiteralDomain::Integer, "2")}),
                                 "f")},
        "s", uuidWithId(6)));
    definitions->attachmentFunctionPools.push_back(ZLMAttachmentFunctionPool::make(
        uuidWithId(5), "A",
        {ZLMAttachmentFunction::make(true,
                                     ZLMFunctionPrototype::make("g", {{"v", ZLMTypeReference::primitiveString()}},
                                                                ZLMTypeReference::primitiveVoid()),
                                     "h")},
        "p"));

    const Blob globalFloat = typeNameBytes(0, "", "float");
    // Single bytes are flags and codes. A concept's parent starts with a presence byte, 1 or 0. A
    // type starts with its code: 0 key, 2 mat, 10 reference, and a reference ends with its domain,
    // 1 for primitive or 2 for concept. A literal starts with 0 for a list, followed by a count,
    // or 1 for a value, followed by its domain and text. So {1}, {2}, "2" is the integer 2, and
    // {1}, {0}, "" is the absent default of field k.
    const Blob expected = StreamTest::concat({
        u64Bytes(2),                                                    // concepts
        typeNameBytes(1, "shop", "C"), {1}, {10}, typeNameBytes(1, "shop", "P"), {2}, stringBytes("d"), uuidBytes(9),
        typeNameBytes(1, "shop", "P"), {0}, stringBytes(""), uuidBytes(8),
        u64Bytes(0),                                                    // clubs
        u64Bytes(1),                                                    // enumerations
        typeNameBytes(2, "geo", "E"), stringBytes("e"), u64Bytes(1), stringBytes("a"), stringBytes("x"), uuidBytes(7),
        u64Bytes(1),                                                    // structures
        typeNameBytes(2, "geo", "S"), stringBytes("s"), u64Bytes(2),
        stringBytes("k"), {0}, {10}, typeNameBytes(1, "shop", "P"), {2}, {1}, {0}, stringBytes(""), stringBytes(""),
        stringBytes("m"), {2}, {10}, globalFloat, {1}, u64Bytes(3), u64Bytes(2),
        {0}, u64Bytes(2), {0}, u64Bytes(1), {1}, {3}, stringBytes("1"), {1}, {2}, stringBytes("2"), stringBytes("f"),
        uuidBytes(6),
        u64Bytes(0),                                                    // attachments
        u64Bytes(0),                                                    // function pools
        u64Bytes(1),                                                    // attachment function pools
        uuidBytes(5), stringBytes("A"), u64Bytes(1), {1}, stringBytes("g"), u64Bytes(1), stringBytes("v"), {10},
        typeNameBytes(0, "", "string"), {1}, {10}, typeNameBytes(0, "", "void"), {1}, stringBytes("h"),
        stringBytes("p"),
    });
    EXPECT_EQ(definitions->encode(*StreamBinaryCodec::instance()), expected);

    // Reads the hand-made bytes rather than the writer's output, so a mistake shared by writer and
    // reader cannot cancel itself out.
    const auto read = decodeBinary(expected);
    // ASSERT stops the test here if the size is wrong, because the lines below index into the
    // list.
    ASSERT_EQ(read->concepts.size(), 2u);
    EXPECT_EQ(read->concepts[0]->parent->type_name, party);
    EXPECT_EQ(read->concepts[0]->parent->domain, ZLMTypeReferenceDomain::Concept);
    EXPECT_EQ(read->concepts[0]->runtime_id, uuidWithId(9));
    // The presence byte 0 must come back as a null pointer, not as an empty reference.
    EXPECT_EQ(read->concepts[1]->parent, nullptr);
    ASSERT_EQ(read->structures.size(), 1u);
    EXPECT_EQ(read->structures[0]->fields[1]->type->representation(), "mat<float, 3, 2>");
    // The text form shows the nesting at once: a list holding the list {1} and then the value 2.
    EXPECT_EQ(read->structures[0]->fields[1]->default_value->representation(), "{{1}, 2}");
    EXPECT_EQ(read->structures[0]->fields[1]->documentation, "f");
    ASSERT_EQ(read->attachmentFunctionPools.size(), 1u);
    EXPECT_TRUE(read->attachmentFunctionPools[0]->functions[0]->isMutable);
    // Primitive references come back as the shared keyword instances.
    EXPECT_EQ(read->attachmentFunctionPools[0]->functions[0]->prototype->return_type,
              ZLMTypeReference::primitiveVoid());
}

TEST(ZLMDefinitionsBinaryForm, RoundTripsEveryKindThroughEveryCodec) {
    const auto definitions = richDefinitions();
    for (const auto& codec : allCodecs()) {
        // Adds the codec's name to failure messages, since the same checks run once for each
        // codec.
        SCOPED_TRACE(codec->name());
        const Blob blob = definitions->encode(*codec);
        const auto read = ZLMDefinitions::decode(blob, *codec);
        // Writing what was read gives the same bytes: every field was read back.
        EXPECT_EQ(read->encode(*codec), blob);
        // A failed ASSERT returns from the whole test, so the codecs after this one would not be
        // tried.
        ASSERT_EQ(read->structures.size(), 2u);
        // Byte equality alone would miss an error that reading and writing make alike, so the
        // types and defaults are also compared as text.
        std::vector<std::string> fieldTypes;
        for (const auto& field : read->structures[1]->fields) {
            fieldTypes.push_back(field->type->representation() + " " + field->default_value->representation());
        }
        // An absent default has an empty text, so those entries end in the separating space, as in
        // "vector<uint32> ". The space is part of the expected value.
        EXPECT_EQ(fieldTypes, (std::vector<std::string>{
                                  "key<shop::Customer> ", "vec<float, 3> {1, 2, 3}", "tuple<string, geo::Color> {\"a\", .red}",
                                  "optional<geo::Point> ", "vector<uint32> ", "set<string> ",
                                  "map<uuid, geo::Point> {{}, {}}", "variant<bool, geo::Point> ", "xarray<int8> ",
                                  "uuid {00000000-0000-0000-0000-000000000001}", "bool true", "int32 7"}));
        EXPECT_EQ(read->enumerations[0]->members[0]->documentation, "warm");
        EXPECT_EQ(read->attachments[1]->identifier(), definitions->attachments[1]->identifier());
        EXPECT_EQ(read->functionPools[0]->functions[0]->prototype->parameters[0].first, "order");
        EXPECT_EQ(read->functionPools[0]->documentation, "Order functions");
    }
}

TEST(ZLMDefinitionsBinaryForm, ReadsReferencesByDomain) {
    // A primitive reference is the shared keyword instance, whatever name space precedes it.
    const Blob primitive = StreamTest::concat({zeroCounts(4), u64Bytes(1), typeNameBytes(0, "", "a"), {10},
                                      typeNameBytes(0, "", "any_concept"), {4}, {10}, typeNameBytes(3, "x", "string"),
                                      {1}, stringBytes(""), uuidBytes(1), zeroCounts(2)});
    // The document type is stored with name-space id 3 and name "x", yet domain 1 makes the reader
    // look it up by the name "string" alone.
    const auto read = decodeBinary(primitive);
    // Comparing shared pointers compares identity, so an equal but separate reference would fail
    // here.
    EXPECT_EQ(read->attachments[0]->document_type, ZLMTypeReference::primitiveString());
    // any_concept (domain 4) and any (domain 0) are new references, not the shared ones.
    EXPECT_NE(read->attachments[0]->key_type, ZLMTypeReference::primitiveAnyConcept());
    // The new object still has to carry the right content, so its domain and name are checked
    // separately from its identity.
    EXPECT_EQ(read->attachments[0]->key_type->domain, ZLMTypeReferenceDomain::AnyConcept);
    EXPECT_EQ(read->attachments[0]->key_type->type_name.name(), "any_concept");
}

TEST(ZLMDefinitionsBinaryForm, LeavesDataAfterTheFormUnread) {
    Blob blob = StreamTest::concat({zeroCounts(7), {0xFF, 0xEE}});
    // The decoder is created here rather than inside decode because the test needs its position
    // after the read.
    const auto decoder = StreamBinaryCodec::instance()->createDecoder(blob);
    EXPECT_TRUE(ZLMDefinitionsReader::read(decoder)->concepts.empty());
    // Seven counts of eight bytes end at offset 56, leaving the two extra bytes for whatever reads
    // the stream next.
    EXPECT_EQ(decoder->offset(), 56u);
}

// One attachment shop::a whose key and document type are given as bytes.
Blob oneAttachment(const Blob& keyType, const Blob& documentType) {
    // Both types are passed complete, starting with their type code, so a test can put any kind of
    // type where a reference is expected. Four empty sections come before the attachment and two
    // after it.
    return StreamTest::concat({zeroCounts(4), u64Bytes(1), typeNameBytes(1, "shop", "a"), keyType, documentType,
                      stringBytes(""), uuidBytes(1), zeroCounts(2)});
}

// One structure with one field whose type and literal are given as bytes.
Blob oneField(const Blob& type, const Blob& literal) {
    // The field is stored as name, type, literal and documentation. Because the type and the
    // literal are separate arguments, a test can break one and keep the other valid.
    return StreamTest::concat({zeroCounts(3), u64Bytes(1), typeNameBytes(1, "shop", "S"), stringBytes(""), u64Bytes(1),
                      stringBytes("f"), type, literal, stringBytes(""), uuidBytes(1), zeroCounts(3)});
}

TEST(ZLMDefinitionsBinaryForm, RefusesMalformedInputWithZLMErrors) {
    const Blob int32Type = StreamTest::concat({{10}, typeNameBytes(0, "", "int32"), {1}});
    const Blob conceptReference = StreamTest::concat({{10}, typeNameBytes(1, "shop", "C"), {2}});
    // The form of an absent default: a value literal with domain 0 and an empty text.
    const Blob none = StreamTest::concat({{1}, {0}, stringBytes("")});
    // optional<int32> is a valid type in itself. It is refused below just because keys, vec and
    // mat elements, club members, concept parents and attachment keys must be plain references.
    const Blob optionalInt32 = StreamTest::concat({{4}, int32Type});
    struct Case {
        const char* what;
        Blob bytes;
        std::int64_t code;
        std::string message;
    };
    const std::string notAReference = "the type is not a TypeReference [readOneTypeReference].";
    // The club and concept inputs stop right after the refused type, since the reader fails there
    // and needs no more bytes. Reference domain 7 is tried both as a field's own type and inside a
    // key.
    const std::vector<Case> cases{
        {"attachment key", oneAttachment(optionalInt32, int32Type), 2, notAReference},
        {"key element", oneField(StreamTest::concat({{0}, optionalInt32}), none), 2, notAReference},
        {"vec element", oneField(StreamTest::concat({{1}, optionalInt32, u64Bytes(2)}), none), 2, notAReference},
        {"mat element", oneField(StreamTest::concat({{2}, optionalInt32, u64Bytes(2), u64Bytes(2)}), none), 2, notAReference},
        {"club member",
         StreamTest::concat({u64Bytes(0), u64Bytes(1), typeNameBytes(1, "shop", "G"), u64Bytes(1), optionalInt32}), 2,
         notAReference},
        {"concept parent", StreamTest::concat({u64Bytes(1), typeNameBytes(1, "shop", "C"), {1}, optionalInt32}), 2,
         notAReference},
        {"type code 11", oneField({11}, none), 0, "Unhandled type ZLMType [readType]."},
        {"reference domain 7", oneField(StreamTest::concat({{10}, typeNameBytes(1, "shop", "C"), {7}}), none), 1,
         "Unknown value for type Zorun::ZLMTypeReferenceDomain [readReferenceDomain]."},
        {"tagged reference domain 7", oneField(StreamTest::concat({{0}, {10}, typeNameBytes(1, "shop", "C"), {7}}), none), 1,
         "Unknown value for type Zorun::ZLMTypeReferenceDomain [readReferenceDomain]."},
        {"literal kind 2", oneField(int32Type, {2}), 0, "Unhandled type Zorun::ZLMLiteral [readLiteral]."},
        {"literal domain 8", oneField(int32Type, StreamTest::concat({{1}, {8}, stringBytes("x")})), 0,
         "Unhandled type Zorun::ZLMLiteralDomain [readLiteralDomain]."},
        {"unknown primitive", oneField(StreamTest::concat({{10}, typeNameBytes(0, "", "strings"), {1}}), none), 3,
         "Unknown primitive type strings [ZLMTypeReference.byName]."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Code 3 comes from the lookup of a primitive by name, which reports its own component.
        // The other codes are raised by the reader.
        EXPECT_ZORUN_ERROR(decodeBinary(c.bytes), c.code == 3 ? "Zorun.ZLMTypeReference" : ReaderComponent,
                           "ZLMErrors", c.code, c.message);
    }
    // The cases differ from valid input in the one refused byte only.
    EXPECT_NO_THROW(decodeBinary(oneAttachment(conceptReference, int32Type)));
    // Literal domain 7 is accepted while 8 is refused above, which fixes the upper end of the
    // range.
    EXPECT_NO_THROW(decodeBinary(oneField(int32Type, StreamTest::concat({{1}, {7}, stringBytes("red")}))));
}

TEST(ZLMDefinitionsBinaryForm, RefusesCountsBeyondTheBytesLeftBeforeAllocating) {
    // Each entry announces far more items than its few bytes could hold, at a different place:
    // concepts, structure fields, tuple members and list literal elements. Reserving memory for
    // such a count before checking it would exhaust memory or throw something other than Error.
    const std::vector<Blob> hostile{
        u64Bytes(UINT64_MAX),                                                       // concepts
        StreamTest::concat({zeroCounts(3), u64Bytes(1), typeNameBytes(1, "s", "S"), stringBytes(""), u64Bytes(1ull << 62)}),
        oneField(StreamTest::concat({{3}, u64Bytes(UINT64_MAX / 2)}), {}),                   // tuple members
        oneField(StreamTest::concat({{10}, typeNameBytes(0, "", "int32"), {1}}), StreamTest::concat({{0}, u64Bytes(1ull << 40)})),
    };
    for (std::size_t i = 0; i < hostile.size(); ++i) {
        SCOPED_TRACE(i);
        // Written out instead of using the macro because just the domain and code matter here: the
        // refusal has to come from the stream layer, not from ZLMErrors.
        try {
            decodeBinary(hostile[i]);
            ADD_FAILURE() << "no error";
        } catch (const Error& error) {
            EXPECT_EQ(error.domain(), "StreamErrors");
            EXPECT_EQ(error.code(), 2);
        }
    }
    // A stream that cannot be measured is not trusted either: it fails at its end.
    const Blob blob = u64Bytes(UINT64_MAX);
    // This reader sits directly on a blob reader instead of coming from a codec. Any Error will
    // do, as the announced concepts are simply not there to read.
    const auto unmeasured = StreamBinaryReader::make(StreamReaderBlob::make(blob));
    EXPECT_THROW(ZLMDefinitionsReader::read(unmeasured), Error);
}

TEST(ZLMDefinitionsBinaryForm, BoundsTheNestingOfTypesAndLiterals) {
    const Blob int32Type = StreamTest::concat({{10}, typeNameBytes(0, "", "int32"), {1}});
    const auto nestedType = [&](std::size_t depth) {
        // Each byte 4 opens one optional, and int32 itself is the last level: depth 3 gives 4, 4
        // and then the reference. The depth must be at least 1, or the subtraction wraps around.
        Blob type(depth - 1, 4);  // optional<optional<...<int32>>>
        type.insert(type.end(), int32Type.begin(), int32Type.end());
        return type;
    };
    const auto nestedList = [&](std::size_t depth) {
        Blob literal;
        // Writes depth - 1 list heads, each announcing one element, and then the integer 1 as the
        // innermost level. For depth 3 that is two heads of nine bytes and an eleven-byte leaf.
        for (std::size_t i = 0; i + 1 < depth; ++i) {
            const Blob head = StreamTest::concat({{0}, u64Bytes(1)});
            literal.insert(literal.end(), head.begin(), head.end());
        }
        const Blob leaf = StreamTest::concat({{1}, {2}, stringBytes("1")});
        literal.insert(literal.end(), leaf.begin(), leaf.end());
        return literal;
    };
    const Blob none = StreamTest::concat({{1}, {0}, stringBytes("")});
    const std::size_t limit = ZLMDefinitionsReader::MaximumDepth;
    // Both reach the limit in the same field and still pass, so their depths are not added
    // together. It also shows that reading does not compare a literal with its field's type.
    EXPECT_NO_THROW(decodeBinary(oneField(nestedType(limit), nestedList(limit))));
    // One level more, 257, must fail with a proper error, because unbounded recursion on input
    // could overflow the call stack.
    EXPECT_ZORUN_ERROR(decodeBinary(oneField(nestedType(limit + 1), none)), ReaderComponent, "ZLMErrors", 30,
                       "type expressions nested deeper than 256 levels [readType].");
    EXPECT_ZORUN_ERROR(decodeBinary(oneField(int32Type, nestedList(limit + 1))), ReaderComponent, "ZLMErrors", 30,
                       "list literals nested deeper than 256 levels [readLiteral].");
}

TEST(ZLMDefinitionsBinaryForm, TruncatedInputFailsWithTheStreamError) {
    const Blob blob = richDefinitions()->encode(*StreamBinaryCodec::instance());
    // The sizes cover no input at all, a first count that lacks one byte, a cut somewhere in the
    // middle, and a form missing just its last byte.
    for (const std::size_t size : {std::size_t{0}, std::size_t{7}, blob.size() / 2, blob.size() - 1}) {
        SCOPED_TRACE(size);
        const Blob cut(blob.begin(), blob.begin() + static_cast<std::ptrdiff_t>(size));
        EXPECT_THROW(decodeBinary(cut), Error);
    }
}

TEST(ZLMDefinitionsBinaryForm, WriterRefusesDomainsOutOfRangeAndMissingLiterals) {
    // Wraps one type and one literal in an otherwise valid structure, so a refusal can come from
    // those two alone.
    const auto withField = [](std::shared_ptr<ZLMType> type, std::shared_ptr<ZLMLiteral> literal) {
        auto definitions = ZLMDefinitions::make();
        definitions->structures.push_back(ZLMStructure::make(
            TypeName(ShopNameSpace, "S"), {ZLMStructureField::make("f", std::move(type), std::move(literal), "")}, "",
            uuidWithId(1)));
        return definitions;
    };
    const auto encode = [](const std::shared_ptr<ZLMDefinitions>& definitions) {
        // The bytes are dropped, since the callers are interested in the error alone.
        definitions->encode(*StreamBinaryCodec::instance());
    };
    EXPECT_ZORUN_ERROR(encode(withField(ZLMTypeReference::make(TypeName(ShopNameSpace, "X"),
                                                               static_cast<ZLMTypeReferenceDomain>(7)),
                                        noDefault())),
                       WriterComponent, "ZLMErrors", 1,
                       "Unknown value for type ZLMTypeReferenceDomain [valueReferenceDomain].");
    // 8 is the first value past the literal domains the reader accepts, so the writer refuses what
    // could not be read back.
    EXPECT_ZORUN_ERROR(encode(withField(ZLMTypeReference::primitiveInt32(),
                                        ZLMLiteralValue::make(static_cast<ZLMLiteralDomain>(8), "1"))),
                       WriterComponent, "ZLMErrors", 1, "Unknown value for type ZLMLiteralDomain [valueLiteralDomain].");
    // A null literal is not a way to say that a field has no default. Such a field must carry
    // noDefault(), which has a stored form of its own.
    EXPECT_ZORUN_ERROR(encode(withField(ZLMTypeReference::primitiveInt32(), nullptr)), WriterComponent, "ZLMErrors", 0,
                       "Unhandled type ZLMLiteral [writeLiteralBase].");
}

}  // namespace
}  // namespace Zorun
