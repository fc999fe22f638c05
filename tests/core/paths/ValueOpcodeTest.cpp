// Opcode keys, the making and the bodies of the ten opcode classes, and the opcode
// list form: bytes written out by hand from the form, round trips through the three
// codecs, and the errors of malformed lists.

#include "OpcodeTestValues.h"
#include "core/paths/Zorun_ValueOpcodeReader.h"
#include "core/paths/Zorun_ValueOpcodeWriter.h"
#include "core/streams/Zorun_StreamBinaryCodec.h"
#include "core/streams/Zorun_StreamRawCodec.h"
#include "core/streams/Zorun_StreamTokenBinaryCodec.h"
#include "core/types/Zorun_TypeWriter.h"
#include "core/values/Zorun_ValueBlob.h"
#include "core/values/Zorun_ValueBool.h"
#include "core/values/Zorun_ValueDigestId.h"
#include "core/values/Zorun_ValueWriter.h"
#include "types/TestErrors.h"

#include <gtest/gtest.h>

#include <unordered_set>

namespace Zorun::Testing {
namespace {

// The key as an opcode carries it: three ids of 16 bytes each, 48 bytes in all, in the
// constructor's order. The second id is the instance, which the ordering test shows is compared
// first, so byte order and sort order differ. The ids must match those of testOpcodeKey, or each
// hand-written expectation below fails.
Blob keyBytes() {
    return joined({idBytes(sequenceId(0x00)), idBytes(sequenceId(0x10)), idBytes(sequenceId(0x20))});
}

// The binary form of the root path, and of the path .a.
Blob rootPathBytes() {
    // A path starts with a 64-bit count of its entries, so the root path is a count of 0 and
    // nothing more.
    return le64(0);
}
Blob fieldPathBytes() {
    // Two entries follow the count, although the path has a single field. Each entry is a bool of
    // 1, a type code and a value: code 0x02 with the uint8 4, then code 0x0f with the string "a".
    return joined({le64(2), bytesOf({1, 0x02, 4}), bytesOf({1, 0x0f}), stringBytes("a")});
}

// The bodies (after the key) of oneOpcodeOfEachClass, written out from the form.
std::vector<Blob> bodiesOfEachClass() {
    // A typed value is its type followed by its content. Here 0x16 0x0f is set<string>, then comes
    // the element count 1 and the element, which carries no type code of its own because the set's
    // type already gives it.
    const Blob stringSetB = joined({bytesOf({0x16, 0x0f}), le64(1), stringBytes("b")});
    const Blob stringSetK = joined({bytesOf({0x16, 0x0f}), le64(1), stringBytes("k")});
    // The map's type takes three codes, 0x17 for the map, 0x0f for its string keys and 0x09 for
    // its int64 values. The entry count, the key and the value follow.
    const Blob mapK1 = joined({bytesOf({0x17, 0x0f, 0x09}), le64(1), stringBytes("k"), le64(1)});
    // The position in this vector is the opcode's code, 0 to 9, and BytesOfOneOpcodeOfEachClass
    // relies on that, so the order must stay that of oneOpcodeOfEachClass. The body at 0 has no
    // path and starts directly with the type of its value. The last three name array positions by
    // id, and of these just the one at 8 also carries a typed value.
    return {
        joined({bytesOf({0x05}), le64(5)}),
        joined({fieldPathBytes(), bytesOf({0x0f}), stringBytes("x")}),
        joined({rootPathBytes(), stringSetB}),
        joined({rootPathBytes(), stringSetB}),
        joined({rootPathBytes(), mapK1}),
        joined({rootPathBytes(), stringSetK}),
        joined({rootPathBytes(), mapK1}),
        joined({rootPathBytes(), idBytes(sequenceId(0x50)), idBytes(sequenceId(0x60))}),
        joined({rootPathBytes(), idBytes(sequenceId(0x60)), bytesOf({0x0f}), stringBytes("v")}),
        joined({rootPathBytes(), idBytes(sequenceId(0x60))}),
    };
}

// The tests that loop over codecs take them from here, so a codec added to this list is covered by
// the round trip, the encodeInto and the typed value tests together.
std::vector<std::shared_ptr<StreamCodecInstancing>> everyCodec() {
    return {StreamBinaryCodec::instance(), StreamRawCodec::instance(), StreamTokenBinaryCodec::instance()};
}

TEST(ValueOpcodeKeyTest, HashIsTheFoldOfTheThreeIdHashes) {
    // Computed independently: h(u) = LE64(u[0..8]) XOR LE64(u[8..16]), s = h(a), then
    // s ^= h + 0x9e3779b97f4a7c15 + (s << 6) + (s >> 2) for the instance and the concept.
    EXPECT_EQ(testOpcodeKey().hash(), 0xc3fe55583c94a9f5ULL);
    // Three nil ids each hash to 0, so s starts at 0 and is exactly the constant after the
    // instance step. The concept step then adds the constant and the two shifts of s, and the XOR
    // gives 0xcd94bf3ecef65c4f. A key of nil ids therefore does not hash to 0.
    EXPECT_EQ(ValueOpcodeKey(UUId::nil(), UUId::nil(), UUId::nil()).hash(), 0xcd94bf3ecef65c4fULL);
    // The standard hash must agree with hash(), since unordered containers of keys, such as the
    // set in the next test, go through it.
    EXPECT_EQ(std::hash<ValueOpcodeKey>{}(testOpcodeKey()), 0xc3fe55583c94a9f5ULL);
}

TEST(ValueOpcodeKeyTest, EqualityAndOrderByInstanceFirst) {
    // The instance 0x10 is below 0x20, while the other two ids of low are above those of high.
    // Comparing the ids in constructor order would reverse the result.
    const ValueOpcodeKey low(sequenceId(0x90), sequenceId(0x10), sequenceId(0x90));
    const ValueOpcodeKey high(sequenceId(0x00), sequenceId(0x20), sequenceId(0x00));
    EXPECT_TRUE(low < high);
    EXPECT_TRUE(high > low);
    EXPECT_TRUE(low <= high);
    EXPECT_FALSE(low >= high);
    // With equal instances the first id decides before the concept does: 0x80 is below 0x90,
    // although the concept 0xf0 is above 0x90.
    const ValueOpcodeKey sameInstanceLowerAttachment(sequenceId(0x80), sequenceId(0x10), sequenceId(0xf0));
    EXPECT_TRUE(sameInstanceLowerAttachment < low);
    // The concept is the last tie-breaker. Without it these two keys would be neither less nor
    // equal, and an ordered container would treat them as duplicates.
    const ValueOpcodeKey otherConcept(sequenceId(0x90), sequenceId(0x10), sequenceId(0x91));
    EXPECT_TRUE(low < otherConcept);
    EXPECT_NE(low, otherConcept);
    EXPECT_EQ(low, ValueOpcodeKey(sequenceId(0x90), sequenceId(0x10), sequenceId(0x90)));
    // A strict ordering must never place a key before itself, as standard sorted containers and
    // algorithms require.
    EXPECT_FALSE(low < low);
    // The repeated key collapses into one entry, which needs equality and hash to agree.
    const std::unordered_set<ValueOpcodeKey> keys = {low, high, low};
    EXPECT_EQ(keys.size(), 2u);
}

TEST(ValueOpcodeKeyTest, DecodedKeyHasTheHashOfItsIds) {
    const auto encoder = StreamBinaryCodec::instance()->createEncoder();
    ValueOpcodeDocumentSet::make(testOpcodeKey(), u64(1))->encodeKey(encoder);
    const Blob blob = encoder->endEncoding();
    // The encoded key is just its three ids. The hash is not in the bytes, so decodeKey has to
    // compute it again, and the last check of this test would catch a decoded key whose hash was
    // left unset.
    EXPECT_EQ(blob, keyBytes());
    const ValueOpcodeKey key = ValueOpcode::decodeKey(StreamBinaryCodec::instance()->createDecoder(blob));
    EXPECT_EQ(key, testOpcodeKey());
    EXPECT_EQ(key.hash(), testOpcodeKey().hash());
}

// Each part makes an opcode, then works on the objects that were passed in, and expects the opcode
// to be unaffected. If make kept the caller's pointers, a later change to a set, map or vector
// would silently alter an opcode already made.
TEST(ValueOpcodeTest, MakeKeepsCopies) {
    const auto set = stringSet({"a"});
    const auto path = Path::fromField("s");
    const auto opcode = ValueOpcodeSetUnion::make(testOpcodeKey(), path, set);
    set->add(str("b"));
    path->index(0);
    EXPECT_TRUE(sameValue(stringSet({"a"}), opcode->value()));
    EXPECT_EQ(opcode->path()->representation(), ".s");
    EXPECT_EQ(opcode->type(), ValueOpcodeType::SetUnion);

    const auto map = stringInt64Map({{"k", 1}});
    const auto update = ValueOpcodeMapUpdate::make(testOpcodeKey(), Path::make(), map);
    map->set(str("k"), i64(2));
    EXPECT_TRUE(sameValue(stringInt64Map({{"k", 1}}), update->value()));

    const auto vector = uint64Vector({1});
    const auto documentSet = ValueOpcodeDocumentSet::make(testOpcodeKey(), vector);
    vector->append(u64(2));
    EXPECT_TRUE(sameValue(uint64Vector({1}), documentSet->value()));
}

// A null value and a null path give the same error, raised by make itself, so an opcode with a
// missing part never exists to be encoded. The message does not say which argument was null.
TEST(ValueOpcodeTest, MakeRefusesMissingArguments) {
    EXPECT_ZORUN_ERROR(ValueOpcodeDocumentSet::make(testOpcodeKey(), nullptr), "Zorun.ValueOpcode", "ContainerErrors",
                       0, "Unexpected null value [make].");
    EXPECT_ZORUN_ERROR(ValueOpcodeXArrayRemove::make(testOpcodeKey(), nullptr, UUId::nil()), "Zorun.ValueOpcode",
                       "ContainerErrors", 0, "Unexpected null value [make].");
    EXPECT_ZORUN_ERROR(ValueOpcodeSetUnion::make(testOpcodeKey(), Path::make(), nullptr), "Zorun.ValueOpcode",
                       "ContainerErrors", 0, "Unexpected null value [make].");
}

TEST(ValueOpcodeListTest, BytesOfOneOpcodeOfEachClass) {
    const ValueOpcodes opcodes = oneOpcodeOfEachClass(testOpcodeKey());
    const std::vector<Blob> bodies = bodiesOfEachClass();
    Blob expected = le64(10);
    for (std::size_t code = 0; code < bodies.size(); ++code) {
        // In a list each opcode is one code byte, the key and the body, with no length and no
        // separator. A reader can find the next opcode only by reading the current one completely.
        expected = joined({expected, bytesOf({static_cast<int>(code)}), keyBytes(), bodies[code]});
    }
    EXPECT_EQ(ValueOpcode::encode(opcodes, StreamBinaryCodec::instance()), expected);

    for (std::size_t code = 0; code < bodies.size(); ++code) {
        const auto encoder = StreamBinaryCodec::instance()->createEncoder();
        // An opcode encoded by itself writes its key and body but no code byte. The code belongs
        // to the list form, so these bytes alone do not tell which class to read.
        opcodes[code]->encode(encoder);
        EXPECT_EQ(encoder->endEncoding(), joined({keyBytes(), bodies[code]})) << "opcode " << code;
    }
}

TEST(ValueOpcodeListTest, EmptyListAndOneXArrayRemove) {
    EXPECT_EQ(ValueOpcode::encode({}, StreamBinaryCodec::instance()), le64(0));
    // Null definitions are accepted here, as in the other tests that decode without structures or
    // enumerations.
    EXPECT_TRUE(ValueOpcode::decode(le64(0), StreamBinaryCodec::instance(), nullptr).empty());

    const ValueOpcodes list = {ValueOpcodeXArrayRemove::make(testOpcodeKey(), Path::make(), sequenceId(0x60))};
    const Blob blob = ValueOpcode::encode(list, StreamBinaryCodec::instance());
    // The 81 bytes are 8 for the count, 1 for the code, 48 for the key, 8 for the root path and 16
    // for the removed id.
    EXPECT_EQ(blob.size(), 81u);
    EXPECT_EQ(blob, joined({le64(1), bytesOf({9}), keyBytes(), le64(0), idBytes(sequenceId(0x60))}));

    // The token-binary codec puts each primitive's token in front: 4 for a uint64, 1 for
    // a uint8, 13 for a uuid.
    const auto uuidToken = [](const UUId& id) { return joined({bytesOf({13}), idBytes(id)}); };
    // Seven primitives are written, so seven token bytes are added to the 81 of the binary form,
    // giving 88. The pair 1, 9 is the uint8 token followed by the opcode's code.
    EXPECT_EQ(ValueOpcode::encode(list, StreamTokenBinaryCodec::instance()),
              joined({bytesOf({4}), le64(1), bytesOf({1, 9}), uuidToken(sequenceId(0x00)), uuidToken(sequenceId(0x10)),
                      uuidToken(sequenceId(0x20)), bytesOf({4}), le64(0), uuidToken(sequenceId(0x60))}));
}

TEST(ValueOpcodeListTest, TokenBinaryBytesOfAPathAndATypedValue) {
    // A DocumentUpdate of .a to "x": the path carrier and the typed value issue the same
    // operations as with the binary codec, each behind its token (0 bool, 1 uint8,
    // 4 uint64, 13 uuid, 14 string).
    const auto token = [](int kind, const Blob& bytes) { return joined({bytesOf({kind}), bytes}); };
    const Blob key = joined({token(13, idBytes(sequenceId(0x00))), token(13, idBytes(sequenceId(0x10))),
                             token(13, idBytes(sequenceId(0x20)))});
    // The flag in front of each path entry is a bool and so gets token 0, while the type codes are
    // uint8 and get token 1. The plain binary form cannot show this difference, because both are a
    // single byte there.
    const Blob path = joined({token(4, le64(2)),
                              token(0, bytesOf({1})), token(1, bytesOf({0x02})), token(1, bytesOf({4})),
                              token(0, bytesOf({1})), token(1, bytesOf({0x0f})), token(14, stringBytes("a"))});
    // The type code of the value is an ordinary uint8 with its own token, separate from the token
    // of the string that follows. The two describe different things: 0x0f is the type code and 14
    // the codec's token.
    const Blob expected = joined({token(4, le64(1)), token(1, bytesOf({1})), key, path, token(1, bytesOf({0x0f})),
                                  token(14, stringBytes("x"))});
    const ValueOpcodes list = {ValueOpcodeDocumentUpdate::make(testOpcodeKey(), Path::fromField("a"), str("x"))};
    EXPECT_EQ(ValueOpcode::encode(list, StreamTokenBinaryCodec::instance()), expected);
    const ValueOpcodes decoded = ValueOpcode::decode(expected, StreamTokenBinaryCodec::instance(), nullptr);
    ASSERT_EQ(decoded.size(), 1u);
    EXPECT_TRUE(sameOpcode(*list[0], *decoded[0]));
}

TEST(ValueOpcodeListTest, EveryCodecRoundTripsEveryClass) {
    PathTestTypes types;
    ValueOpcodes opcodes = oneOpcodeOfEachClass(testOpcodeKey());
    const ValueOpcodeKey nilKey(UUId::nil(), UUId::nil(), UUId::nil());
    // A path that holds a structure as a key needs definitions to be read back, just as a
    // structure value does, which is why this test decodes with the registry.
    opcodes.push_back(ValueOpcodeDocumentUpdate::make(
        nilKey, Path::fromField("where")->key(types.makePoint(1, 2))->unwrap(), types.makePoint(3, 4)));
    opcodes.push_back(ValueOpcodeDocumentSet::make(nilKey, ValueEnumeration::make(types.color, "blue")));
    // Reversed, so that the list is in no particular order.
    const ValueOpcodes reversed(opcodes.rbegin(), opcodes.rend());
    for (const auto& codec : everyCodec()) {
        const ValueOpcodes decoded = ValueOpcode::decode(ValueOpcode::encode(reversed, codec), codec, types.registry);
        // The size is asserted first because the loop indexes both lists. Comparing position by
        // position also proves that the list order is kept, so an encoder that sorted its opcodes
        // would fail.
        ASSERT_EQ(decoded.size(), reversed.size()) << codec->name();
        for (std::size_t index = 0; index < decoded.size(); ++index) {
            EXPECT_TRUE(sameOpcode(*reversed[index], *decoded[index])) << codec->name() << " opcode " << index;
        }
    }
}

TEST(ValueOpcodeListTest, EncodeIntoGivesTheBytesOfTheWriterOnAnyStreamWhateverTheBlobHeld) {
    // Every class, and opcodes whose type or path has more than a code, each alone and
    // all in one list, through every codec: the bytes of encodeInto and encode are those
    // of the writer given the codec's encoder as a plain stream, whether the blob
    // written into was empty or held more or fewer bytes than the result.
    PathTestTypes types;
    ValueOpcodes opcodes = oneOpcodeOfEachClass(testOpcodeKey());
    opcodes.push_back(ValueOpcodeDocumentUpdate::make(
        testOpcodeKey(), Path::fromField("where")->key(types.makePoint(1, 2))->unwrap(), types.makePoint(3, 4)));
    opcodes.push_back(ValueOpcodeDocumentSet::make(testOpcodeKey(), ValueEnumeration::make(types.color, "blue")));
    opcodes.push_back(ValueOpcodeXArrayUpdate::make(testOpcodeKey(), Path::fromField("a"), sequenceId(0x60),
                                                    stringSet({"b", "c"})));
    // Ten classes and three additions make 13 opcodes, so there are 15 lists: the empty one, the
    // full one and each opcode alone. An error in a single opcode then shows under its own list
    // instead of being lost in the long one.
    std::vector<ValueOpcodes> lists = {{}, opcodes};
    for (const auto& opcode : opcodes) {
        lists.push_back({opcode});
    }
    for (const auto& codec : everyCodec()) {
        for (const ValueOpcodes& list : lists) {
            const auto plain = codec->createEncoder();
            // The cast passes the encoder by its StreamWriting interface, so the reference bytes
            // come from the writer working on a general stream.
            ValueOpcodeWriter::write(list, std::shared_ptr<StreamWriting>(plain));
            const Blob expected = plain->endEncoding();
            const std::string label = codec->name() + " list of " + std::to_string(list.size());
            EXPECT_EQ(ValueOpcode::encode(list, codec), expected) << label;
            // The sizes cover a blob that must grow from nothing, one that must grow from a few
            // bytes, one of exactly the right size and one that must shrink by 40.
            for (const std::size_t held : {std::size_t{0}, std::size_t{3}, expected.size(), expected.size() + 40}) {
                // The filler 0xee makes leftovers visible: a result that was appended to, or not
                // cut to its length, would still contain it.
                Blob data(held, 0xee);
                ValueOpcode::encodeInto(list, codec, data);
                EXPECT_EQ(data, expected) << label << ", blob of " << held;
            }
        }
    }
}

TEST(ValueOpcodeListTest, TypedValueOfEveryKindIsItsTypeThenItsValue) {
    // A value of every primitive kind, and values whose type has more than its code:
    // each opcode's body is the key, the value's type as the type writer writes it,
    // then the value, through every codec.
    PathTestTypes types;
    // Gives consecutive bytes from the given start, so that a misplaced or swapped byte changes
    // the digest. Blob ids and commit ids take the same byte type.
    const auto digest = [](int first) {
        BlobId::Bytes bytes{};
        for (std::size_t index = 0; index < bytes.size(); ++index) {
            bytes[index] = static_cast<std::uint8_t>(first + static_cast<int>(index));
        }
        return bytes;
    };
    // The values are chosen to expose wrong widths and byte orders. The bytes of the wide unsigned
    // numbers all differ, -300 does not fit in 8 bits, -70000 not in 16 and -5000000000 not in 32.
    // The string "a\0b" is given its length of 3, because reading it as a C string would stop
    // after the "a".
    const std::vector<std::shared_ptr<Value>> values = {
        ValueVoid::make(), ValueBool::make(true), ValueUInt8::make(0xfe), ValueUInt16::make(0xfedc),
        ValueUInt32::make(0xfedcba98u), u64(0xfedcba9876543210ull), ValueInt8::make(-2), ValueInt16::make(-300),
        ValueInt32::make(-70000), i64(-5000000000), ValueFloat::make(1.5f), ValueDouble::make(-2.25),
        ValueBlobId::make(BlobId::fromDigest(digest(0x30))), ValueCommitId::make(CommitId::fromDigest(digest(0x40))),
        ValueUUId::make(sequenceId(0x70)), str(""), str(std::string("a\0b", 3)), ValueBlob::make(bytesOf({0, 1, 2})),
        stringSet({"b"}), stringInt64Map({{"k", 1}}), ValueEnumeration::make(types.color, "blue"),
        types.makePoint(1, 2)};
    for (const auto& codec : everyCodec()) {
        for (const auto& value : values) {
            // The expected bytes are built by separate calls on a second encoder of the same
            // codec: a count of 1, code 0 for DocumentSet, then the key.
            const auto expected = codec->createEncoder();
            expected->writeUInt64(1);
            expected->writeUInt8(0);
            for (const UUId& id : {sequenceId(0x00), sequenceId(0x10), sequenceId(0x20)}) {
                expected->writeUUId(id);
            }
            // The type and value writers are used on the expected side too, so this test checks
            // how an opcode puts the parts together and not the encoding of each kind by itself.
            TypeWriter::write(value->type(), expected);
            ValueWriter::write(value, expected);
            const ValueOpcodes list = {ValueOpcodeDocumentSet::make(testOpcodeKey(), value)};
            const Blob blob = ValueOpcode::encode(list, codec);
            EXPECT_EQ(blob, expected->endEncoding()) << codec->name() << " " << value->type()->description();
            const ValueOpcodes decoded = ValueOpcode::decode(blob, codec, types.registry);
            ASSERT_EQ(decoded.size(), 1u);
            EXPECT_TRUE(sameOpcode(*list[0], *decoded[0])) << codec->name() << " " << value->type()->description();
        }
    }
}

// The two lists are built separately and share no opcode objects, so the bytes may depend on
// content alone and not on addresses or identity.
TEST(ValueOpcodeListTest, SameListSameBytes) {
    const auto first = ValueOpcode::encode(oneOpcodeOfEachClass(testOpcodeKey()), StreamTokenBinaryCodec::instance());
    const auto second = ValueOpcode::encode(oneOpcodeOfEachClass(testOpcodeKey()), StreamTokenBinaryCodec::instance());
    EXPECT_EQ(first, second);
}

TEST(ValueOpcodeListTest, MalformedLists) {
    const auto decode = [](const Blob& blob) {
        return ValueOpcode::decode(blob, StreamBinaryCodec::instance(), nullptr);
    };
    // Code 10 is the first past the valid range of 0 to 9. No key follows it, yet the error is
    // about the code and not about the end of the stream, so the code must be checked before the
    // key is read.
    EXPECT_ZORUN_ERROR(decode(joined({le64(1), bytesOf({10})})), "Zorun.ValueOpcodeReader", "PanicErrors", 2,
                       "Panic: unhandled opcode type 10 [readOpcode].");
    EXPECT_ZORUN_ERROR(decode(joined({le64(1), bytesOf({255}), keyBytes()})), "Zorun.ValueOpcodeReader",
                       "PanicErrors", 2, "Panic: unhandled opcode type 255 [readOpcode].");
    // The typed value is well formed, an empty map, but code 2 needs a set. The mismatch is
    // reported by the cast in ValueSet, and the next case is its mirror, with code 6 and an empty
    // set.
    EXPECT_ZORUN_ERROR(decode(joined({le64(1), bytesOf({2}), keyBytes(), rootPathBytes(), bytesOf({0x17, 0x0f, 0x09}),
                                      le64(0)})),
                       "Zorun.ValueSet", "TypeErrors", 110, "expected set, got map<string, int64> [cast].");
    EXPECT_ZORUN_ERROR(decode(joined({le64(1), bytesOf({6}), keyBytes(), rootPathBytes(), bytesOf({0x16, 0x0f}),
                                      le64(0)})),
                       "Zorun.ValueMap", "TypeErrors", 110, "expected map, got set<string> [cast].");

    const Blob oneRemove = joined({bytesOf({9}), keyBytes(), le64(0), idBytes(sequenceId(0x60))});
    // The cases end at different points: before the count, inside it, after two of three promised
    // opcodes, and after a key with no path. The last claims the largest possible count with one
    // opcode behind it, and must also fail as an early end, not by trying to allocate room for
    // that many.
    for (const Blob& shortList : {Blob{}, bytesOf({1, 0}), joined({le64(3), oneRemove, oneRemove}),
                                  joined({le64(1), bytesOf({9}), keyBytes()}),
                                  joined({le64(0xffffffffffffffffULL), oneRemove})}) {
        try {
            decode(shortList);
            // Decoding without an exception must be recorded explicitly, or the case would pass
            // unnoticed. Just the domain and code are compared below, as the cases stop at
            // different reads.
            ADD_FAILURE() << "a list that ends early was read";
        } catch (const Error& error) {
            EXPECT_EQ(error.domain(), "StreamErrors");
            EXPECT_EQ(error.code(), 2);
        }
    }
}

TEST(ValueOpcodeListTest, TrailingBytesAreIgnored) {
    const Blob list = ValueOpcode::encode(oneOpcodeOfEachClass(testOpcodeKey()), StreamBinaryCodec::instance());
    // Decoding stops after the number of opcodes given by the count, so the three extra bytes are
    // never looked at. A caller who needs the blob to be fully used has to check that separately.
    const ValueOpcodes decoded =
        ValueOpcode::decode(joined({list, bytesOf({1, 2, 3})}), StreamBinaryCodec::instance(), nullptr);
    EXPECT_EQ(decoded.size(), 10u);
}

TEST(ValueOpcodeListTest, MissingDefinitionsFailTheWholeList) {
    PathTestTypes types;
    // The first opcode can be read without definitions and the second cannot, so a reader that
    // returned what it had so far would give one opcode here.
    const Blob list =
        ValueOpcode::encode({ValueOpcodeDocumentSet::make(testOpcodeKey(), u64(1)),
                             ValueOpcodeDocumentSet::make(testOpcodeKey(), types.makePoint(1, 2))},
                            StreamBinaryCodec::instance());
    EXPECT_EQ(ValueOpcode::decode(list, StreamBinaryCodec::instance(), types.registry).size(), 2u);
    try {
        // The registry is present but empty, which differs from the null passed elsewhere. The
        // same bytes were read with the full registry just above, so the missing definition alone
        // causes the error.
        ValueOpcode::decode(list, StreamBinaryCodec::instance(), Definitions::make());
        ADD_FAILURE() << "a structure was read without its definition";
    } catch (const Error& error) {
        EXPECT_EQ(error.domain(), "TypeErrors");
        EXPECT_EQ(error.code(), 85);
    }
}

TEST(ValueOpcodeListTest, ReservationIsCappedByTheBytesLeft) {
    // The zeros are room for two opcodes of the smallest size plus 3 bytes, which are too few for
    // a third. They are never decoded, since just the amount left matters.
    const Blob blob = joined({le64(1000000000000ULL), Blob(2 * ValueOpcodeReader::MinimumOpcodeBytes + 3, 0)});
    const auto decoder = StreamBinaryCodec::instance()->createDecoder(blob);
    EXPECT_EQ(decoder->readUInt64(), 1000000000000ULL);
    // The count of 10^12 comes from the input and cannot be used for allocation as it stands.
    // Dividing the bytes left by the minimum size and rounding down gives 2, and the smaller of
    // the two numbers is taken. The next check has the count as the smaller one, so 1 is reserved.
    EXPECT_EQ(ValueOpcodeReader::reservation(*decoder, 1000000000000ULL), 2u);
    EXPECT_EQ(ValueOpcodeReader::reservation(*decoder, 1u), 1u);
    // One byte is left, less than any opcode needs, so nothing is reserved even for a modest count
    // of 5.
    decoder->setOffset(blob.size() - 1);
    EXPECT_EQ(ValueOpcodeReader::reservation(*decoder, 5u), 0u);
}

// Uses the writer and reader directly, without ValueOpcode between them. The reader takes the
// count from the stream itself, so it must be given a decoder still placed at the start of the
// list.
TEST(ValueOpcodeListTest, WriterWritesTheCountThenEachOpcode) {
    const auto encoder = StreamBinaryCodec::instance()->createEncoder();
    ValueOpcodeWriter::write({ValueOpcodeXArrayRemove::make(testOpcodeKey(), Path::make(), sequenceId(0x60))},
                             encoder);
    const auto decoded = ValueOpcodeReader::read(StreamBinaryCodec::instance()->createDecoder(encoder->endEncoding()),
                                                 nullptr);
    ASSERT_EQ(decoded.size(), 1u);
    EXPECT_EQ(decoded[0]->type(), ValueOpcodeType::XArrayRemove);
}

}  // namespace
}  // namespace Zorun::Testing
