// Encoding and decoding values through the three codecs, and digesting them with
// their type identity: round trips of every type code, the pack-sized in-memory form,
// and digests worked out with python3's hashlib.

#include "../streams/StreamTestKit.h"
#include "ValueFixtures.h"
#include "core/foundation/Zorun_HashSHA1.h"
#include "core/streams/Zorun_StreamBinaryCodec.h"
#include "core/streams/Zorun_StreamRawCodec.h"
#include "core/streams/Zorun_StreamTokenBinaryCodec.h"
#include "core/types/Zorun_TypeSizer.h"
#include "core/values/Zorun_ValueDecoder.h"
#include "core/values/Zorun_ValueEncoder.h"
#include "core/values/Zorun_ValueHasher.h"

#include <gtest/gtest.h>

namespace Zorun::ValueCodecTests {
namespace {

using StreamTest::hex;

// One codec under test, with a name that GoogleTest can put into the test name.
struct CodecCase {
    const char* name;
    std::shared_ptr<StreamCodecInstancing> codec;
};

class ValueCodecTest : public ::testing::TestWithParam<CodecCase> {
protected:
    Testing::ValueRegistry registry;
    // GoogleTest sets the parameter before it builds the fixture, so GetParam can be used in a
    // member initializer.
    std::shared_ptr<StreamCodecInstancing> codec = GetParam().codec;

    // The bytes are decoded with the type of the original value, and the registry's definitions go
    // along for the types made there. packSized is a request: a vector whose elements have no
    // fixed size comes back in the generic store all the same.
    std::shared_ptr<Value> roundTrip(const std::shared_ptr<Value>& value, bool packSized) {
        return ValueDecoder::decode(ValueEncoder::encode(value, codec), codec, value->type(), registry.definitions,
                                    packSized);
    }
};

TEST_P(ValueCodecTest, EveryKindComesBackEqual) {
    for (const std::shared_ptr<Value>& value : Testing::valuePerTypeCode(registry)) {
        // Both forms are tried on each kind of value, not only on vectors, so the flag must do no
        // harm where there is nothing to pack.
        for (const bool packSized : {false, true}) {
            const std::shared_ptr<Value> back = roundTrip(value, packSized);
            const auto code = static_cast<int>(value->typeCode());
            // An answer of 1 from compare means equal. The failure messages print the type code as
            // an int, which leads to the entry at that index in valuePerTypeCode.
            EXPECT_EQ(back->compare(value), 1) << code << " packSized " << packSized;
            EXPECT_TRUE(back->equal(value)) << code;
            EXPECT_EQ(back->representation(), value->representation()) << code;
            // Encoding the decoded value again must give the same bytes, which also catches
            // differences that equal or the text would not show.
            EXPECT_EQ(ValueEncoder::encode(back, codec), ValueEncoder::encode(value, codec)) << code;
        }
    }
}

TEST_P(ValueCodecTest, NestedAndDefaultValuesComeBackEqual) {
    const auto anyOfStructure = ValueAny::make(Value::create(registry.point));
    const auto optionalOfAny = ValueOptional::make(TypeOptional::make(TypeAny::instance()), anyOfStructure);
    const auto vectorOfKeys = ValueVector::make(TypeVector::make(TypeKey::make(registry.vehicle)), false, nullptr);
    // The first key is the default of the vector's element type and the second names a concept and
    // an instance, so both states of a key travel in one vector.
    vectorOfKeys->append(Value::create(vectorOfKeys->typeVector()->elementType()));
    vectorOfKeys->append(ValueKey::make(TypeKey::make(registry.vehicle), registry.car, Testing::InstanceId));
    // The enumeration is made in this fixture's own registry, whose definitions roundTrip passes
    // to the decoder. The lambda is called on the spot, as the descriptor needs its cases before
    // it is handed over.
    const auto color = registry.definitions->createEnumeration(Testing::Garden, [] {
        const auto descriptor = TypeEnumerationDescriptor::make("Shade", "");
        descriptor->addCase("Dark", "");
        descriptor->addCase("Light", "");
        return descriptor;
    }());
    const auto anyOfEnumeration = ValueAny::make(ValueEnumeration::make(color, std::uint8_t{1}));
    // The elements are containers themselves, one of them empty, and go in with the longer one
    // first.
    const auto setOfVectors = ValueSet::make(TypeSet::make(TypeVector::make(TypeInt32::instance())));
    setOfVectors->add(Testing::int32Vector({2, 1}));
    setOfVectors->add(Testing::int32Vector({}));
    for (const std::shared_ptr<Value>& value :
         std::vector<std::shared_ptr<Value>>{optionalOfAny, vectorOfKeys, anyOfEnumeration, setOfVectors,
                                             Value::create(TypeMat::make(TypeDouble::instance(), 3, 2)),
                                             Value::create(TypeXArray::make(TypeString::instance()))}) {
        // Packing is on for the whole list, so the int32 vectors inside the set are read under
        // that request too.
        EXPECT_EQ(roundTrip(value, true)->compare(value), 1) << value->description();
    }
}

TEST_P(ValueCodecTest, SizedValuesTakeTheSizerSize) {
    // The sizer comes from the codec because the size depends on it: a uint32 takes 4 bytes in
    // binary form and 5 with its token.
    const auto sizer = codec->createSizer();
    for (const std::shared_ptr<Value>& value : Testing::valuePerTypeCode(registry)) {
        // Strings and other values without a fixed size are skipped, since their length depends on
        // their contents and not on the type alone.
        if (TypeSizer::isSized(value->type())) {
            EXPECT_EQ(ValueEncoder::encode(value, codec).size(), TypeSizer::sizeOf(value->type(), sizer))
                << value->description();
        }
    }
}

TEST_P(ValueCodecTest, PackSizedVectorsHoldTheSameElementsEncoded) {
    const Blob bytes = ValueEncoder::encode(Testing::int32Vector({4, -5, 6}), codec);
    const auto packed = ValueVector::cast(
        ValueDecoder::decode(bytes, codec, TypeVector::make(TypeInt32::instance()), registry.definitions, true));
    const auto generic = ValueVector::cast(
        ValueDecoder::decode(bytes, codec, TypeVector::make(TypeInt32::instance()), registry.definitions, false));
    EXPECT_TRUE(packed->isPackSized());
    EXPECT_FALSE(generic->isPackSized());
    EXPECT_TRUE(packed->equal(generic));
    // Reading one element from the middle shows that the packed store finds it by index and
    // decodes it, here the -5 at index 1.
    EXPECT_EQ(packed->at(1)->representation(), "-5");
    // Strings have no fixed size: a vector of them is read element by element.
    const auto strings = ValueVector::make(TypeVector::make(TypeString::instance()), false, nullptr);
    strings->append(Testing::stringValue("s"));
    const auto back = ValueVector::cast(roundTrip(strings, true));
    EXPECT_FALSE(back->isPackSized());
    EXPECT_TRUE(back->equal(strings));
}

TEST_P(ValueCodecTest, BytesAfterTheValueAreIgnoredAndMissingBytesFail) {
    Blob bytes = ValueEncoder::encode(Testing::int32Vector({1}), codec);
    // The vector's own count says where it ends, so the decoder stops after one element and the
    // two extra bytes raise no error.
    bytes.push_back(0xEE);
    bytes.push_back(0xFF);
    EXPECT_TRUE(ValueDecoder::decode(bytes, codec, TypeVector::make(TypeInt32::instance()), nullptr, false)
                    ->equal(Testing::int32Vector({1})));
    // The error is caught by hand because only the start of its message is fixed here; the context
    // in the brackets is left open.
    try {
        ValueDecoder::decode(Blob{}, codec, TypeBool::instance(), nullptr, false);
        // Reached only if decode did not throw. ADD_FAILURE records the failure and lets the test
        // go on.
        ADD_FAILURE() << "an empty blob decoded as bool";
    } catch (const Error& error) {
        EXPECT_EQ(error.domain(), "StreamErrors");
        EXPECT_EQ(error.code(), 2);
        // rfind with position 0 can match only at the very start, so a result of 0 means that the
        // message begins with this text.
        EXPECT_EQ(error.message().rfind("Prematurely reached the end of the stream [", 0), 0u) << error.message();
    }
}

INSTANTIATE_TEST_SUITE_P(Codecs, ValueCodecTest,
                         ::testing::Values(CodecCase{"Binary", StreamBinaryCodec::instance()},
                                           CodecCase{"Raw", StreamRawCodec::instance()},
                                           CodecCase{"TokenBinary", StreamTokenBinaryCodec::instance()}),
                         [](const ::testing::TestParamInfo<CodecCase>& info) { return info.param.name; });

// The digest is read from the caller's hashing object after ValueHasher has filled it, so one
// object can serve several calls in a row.
std::string sha1Of(const std::shared_ptr<Value>& value, const std::shared_ptr<Hashing>& hashing) {
    ValueHasher::hash(value, hashing);
    return hashing->hexdigest();
}

TEST(ValueHasher, DigestsTheTypeRuntimeIdThenTheBinaryForm) {
    const std::shared_ptr<Hashing> hashing = HashSHA1::make();
    // SHA-1 of the 16 bytes of the type's runtime id and the value's binary form.
    EXPECT_EQ(sha1Of(ValueInt32::make(0), hashing), "92a1bda714bbe726da8e84b4a1aacc83767304d8");
    // The two zeros digest differently: the type's runtime id goes in first, and the value follows
    // with 8 bytes here against 4 for int32.
    EXPECT_EQ(sha1Of(ValueInt64::make(0), hashing), "c13da03609bb8a94f3314668b3b594c8323e2c93");
    // The object is reset first: the same value digests alike whatever came before.
    hashing->update("noise", 5);
    EXPECT_EQ(sha1Of(ValueInt32::make(0), hashing), "92a1bda714bbe726da8e84b4a1aacc83767304d8");

    // map<string, uint8> {a: 1, b: 2}, whichever order the entries were set in.
    const auto typeMap = TypeMap::make(TypeString::instance(), TypeUInt8::instance());
    const auto forward = ValueMap::make(typeMap);
    forward->set(Testing::stringValue("a"), Testing::uint8Value(1));
    forward->set(Testing::stringValue("b"), Testing::uint8Value(2));
    // The same entries go in the other way round. Equal digests require that the binary form does
    // not follow the order of insertion.
    const auto backward = ValueMap::make(typeMap);
    backward->set(Testing::stringValue("b"), Testing::uint8Value(2));
    backward->set(Testing::stringValue("a"), Testing::uint8Value(1));
    // The runtime id is the first part of what is digested, so checking it separately shows
    // whether a changed digest comes from the type or from the entries.
    EXPECT_EQ(typeMap->runtimeId().toString(), "4d9c2295-85aa-43e4-86f8-a0aafcd13d7d");
    EXPECT_EQ(sha1Of(forward, hashing), "e04aeabd350fbff899803832589f4c82eb179c54");
    EXPECT_EQ(sha1Of(backward, hashing), "e04aeabd350fbff899803832589f4c82eb179c54");
}

}  // namespace
}  // namespace Zorun::ValueCodecTests
