// The binary form of paths: bytes written out by hand from the form (one vector<any>
// of kind code and step value pairs), round trips through the three codecs, and the
// errors of malformed carriers.

#include "PathTestValues.h"
#include "core/paths/Zorun_Path.h"
#include "core/streams/Zorun_StreamBinaryCodec.h"
#include "core/streams/Zorun_StreamRawCodec.h"
#include "core/streams/Zorun_StreamTokenBinaryCodec.h"
#include "types/TestErrors.h"

#include <gtest/gtest.h>

namespace Zorun::Testing {
namespace {

// One element of the carrier: a present any holding a value of the type code, then
// the value's bytes.
Blob anyOf(int typeCode, const Blob& value) {
    // The leading 1 marks the any as present. An empty any is the single byte 0, which the
    // malformed carriers below write as bytesOf({0}). For example, anyOf(0x02, bytesOf({4})) gives
    // the bytes 1, 2, 4.
    return joined({bytesOf({1, typeCode}), value});
}

// The kind-code element of a pair.
Blob codeOf(int kind) {
    // Kind codes travel as uint8, type code 0x02. A kind code of another integer type is refused,
    // as MalformedCarriers shows.
    return anyOf(0x02, bytesOf({kind}));
}

class PathBinaryFormTest : public ::testing::Test {
protected:
    // Passes the registry of the fixture, which decoding needs for keys whose types have
    // definitions, such as the point structure.
    std::shared_ptr<Path> decode(const Blob& blob) const {
        return Path::decode(blob, StreamBinaryCodec::instance(), types.registry);
    }

    PathTestTypes types;
};

TEST_F(PathBinaryFormTest, RootIsTheCountZero) {
    EXPECT_EQ(Path::make()->encode(StreamBinaryCodec::instance()), le64(0));
    EXPECT_TRUE(decode(le64(0))->isRoot());
}

// The steps are chosen so that their kind codes run from 0 to 6 in order. Seven steps give a count
// of 14, because kind code and step value are separate elements of the vector.
TEST_F(PathBinaryFormTest, BytesOfEveryKind) {
    const UUId position = sequenceId(0xa0);
    const auto path = Path::make()
                          ->unwrap()
                          ->index(1)
                          ->key("k")
                          ->position(position)
                          ->field("f")
                          ->entry(u64(7))
                          ->element(3);
    // Unwrap has no step value, so its second element is a present any of type code 0x00 with no
    // bytes after it. Key and entry carry the type of their own value, here string and uint64.
    const Blob expected = joined({
        le64(14),
        codeOf(0), anyOf(0x00, {}),
        codeOf(1), anyOf(0x05, le64(1)),
        codeOf(2), anyOf(0x0f, stringBytes("k")),
        codeOf(3), anyOf(0x0e, idBytes(position)),
        codeOf(4), anyOf(0x0f, stringBytes("f")),
        codeOf(5), anyOf(0x05, le64(7)),
        codeOf(6), anyOf(0x05, le64(3)),
    });
    // Encoding and decoding are each checked against the handwritten bytes, so an error made alike
    // in both directions cannot cancel out.
    EXPECT_EQ(path->encode(StreamBinaryCodec::instance()), expected);
    EXPECT_TRUE(*decode(expected) == *path);
}

TEST_F(PathBinaryFormTest, EveryCodecRoundTrips) {
    // The keys and the entry use a structure, an enumeration and a set, whose types say more than
    // a plain type code for a number or string.
    const auto path = Path::fromField("where")
                          ->key(types.makePoint(1, 2))
                          ->entry(ValueEnumeration::make(types.color, "blue"))
                          ->index(0)
                          ->position(sequenceId(3))
                          ->unwrap()
                          ->element(9)
                          ->key(stringSet({"a", "b"}));
    for (const std::shared_ptr<StreamCodecInstancing>& codec :
         std::vector<std::shared_ptr<StreamCodecInstancing>>{StreamBinaryCodec::instance(),
                                                             StreamRawCodec::instance(),
                                                             StreamTokenBinaryCodec::instance()}) {
        const auto decoded = Path::decode(path->encode(codec), codec, types.registry);
        EXPECT_TRUE(*decoded == *path) << codec->name() << ": " << decoded->representation();
    }
}

// Four pairs give three steps. The pair of kind 7 is dropped together with its value, and the
// unwrap pair is accepted although it holds a uint64 instead of the usual empty value.
TEST_F(PathBinaryFormTest, UnknownKindsAreSkippedAndUnwrapTakesAnyValue) {
    const Blob blob = joined({
        le64(8),
        codeOf(4), anyOf(0x0f, stringBytes("a")),
        codeOf(7), anyOf(0x05, le64(1)),
        codeOf(0), anyOf(0x05, le64(9)),
        codeOf(1), anyOf(0x05, le64(2)),
    });
    EXPECT_EQ(decode(blob)->representation(), ".a![2]");
    // 255 is the largest kind code a uint8 can hold. Its pair is the only one, so skipping it
    // leaves the root path.
    const Blob high = joined({le64(2), codeOf(255), anyOf(0x0f, stringBytes("x"))});
    EXPECT_TRUE(decode(high)->isRoot());
}

TEST_F(PathBinaryFormTest, MalformedCarriers) {
    // With an odd count the last kind code, at index 2, has no partner. The error comes from the
    // vector when index 3 is read.
    EXPECT_ZORUN_ERROR(decode(joined({le64(3), codeOf(4), anyOf(0x0f, stringBytes("a")), codeOf(1)})),
                       "Zorun.ValueVector", "ContainerErrors", -2, "Index 3 is out of range [at].");
    EXPECT_ZORUN_ERROR(decode(joined({le64(2), codeOf(4), bytesOf({0})})), "Zorun.ValueAny", "ContainerErrors", 10,
                       "Try to unwrap empty any [unwrap].");
    // Unwrap ignores what its value is, but the any must still be present.
    EXPECT_ZORUN_ERROR(decode(joined({le64(2), codeOf(0), bytesOf({0})})), "Zorun.ValueAny", "ContainerErrors", 10,
                       "Try to unwrap empty any [unwrap].");
    EXPECT_ZORUN_ERROR(decode(joined({le64(2), bytesOf({0}), anyOf(0x0f, stringBytes("a"))})), "Zorun.ValueAny",
                       "ContainerErrors", 10, "Try to unwrap empty any [unwrap].");
    // The number 4 would be a valid kind, yet it is stored as uint64 and is not narrowed to uint8.
    EXPECT_ZORUN_ERROR(decode(joined({le64(2), anyOf(0x05, le64(4)), anyOf(0x0f, stringBytes("a"))})),
                       "Zorun.ValueUInt8", "TypeErrors", 110, "expected uint8, got uint64 [cast].");
    EXPECT_ZORUN_ERROR(decode(joined({le64(2), codeOf(1), anyOf(0x0f, stringBytes("a"))})), "Zorun.ValueUInt64",
                       "TypeErrors", 110, "expected uint64, got string [cast].");
    // Integers are not widened either: a uint8 is no substitute for the uint64 of an element step.
    EXPECT_ZORUN_ERROR(decode(joined({le64(2), codeOf(6), anyOf(0x02, bytesOf({1}))})), "Zorun.ValueUInt64",
                       "TypeErrors", 110, "expected uint64, got uint8 [cast].");
    EXPECT_ZORUN_ERROR(decode(joined({le64(2), codeOf(3), anyOf(0x05, le64(1))})), "Zorun.ValueUUId", "TypeErrors",
                       110, "expected uuid, got uint64 [cast].");
    EXPECT_ZORUN_ERROR(decode(joined({le64(2), codeOf(4), anyOf(0x05, le64(1))})), "Zorun.ValueString", "TypeErrors",
                       110, "expected string, got uint64 [cast].");
    // The count promises two elements and the bytes end after one, so the stream fails before any
    // pair is looked at. ADD_FAILURE catches the case where nothing is thrown.
    try {
        decode(joined({le64(2), codeOf(4)}));
        ADD_FAILURE() << "a carrier that ends early was read";
    } catch (const Error& error) {
        EXPECT_EQ(error.domain(), "StreamErrors");
        EXPECT_EQ(error.code(), 2);
    }
}

TEST_F(PathBinaryFormTest, KeysOfDefinitionTypesNeedTheirDefinitions) {
    // The same bytes are read twice. The first read, with the registry, proves them well formed,
    // so the later failure can only come from the empty definitions.
    const Blob blob = Path::fromKey(types.makePoint(1, 2))->encode(StreamBinaryCodec::instance());
    EXPECT_TRUE(*decode(blob) == *Path::fromKey(types.makePoint(1, 2)));
    const std::shared_ptr<const DefinitionsChecking> empty = Definitions::make();
    try {
        Path::decode(blob, StreamBinaryCodec::instance(), empty);
        ADD_FAILURE() << "a structure key was read without its definition";
    } catch (const Error& error) {
        EXPECT_EQ(error.domain(), "TypeErrors");
        EXPECT_EQ(error.code(), 85);
    }
}

TEST_F(PathBinaryFormTest, AHugeCountEndsInTheStreamError) {
    try {
        // The count is the largest 64-bit value, but one element follows. The expected error is
        // the one for a stream that ends early, so the count must not lead to another failure
        // first, such as a huge allocation.
        decode(joined({le64(0xffffffffffffffffULL), codeOf(4)}));
        ADD_FAILURE() << "a corrupt count was read";
    } catch (const Error& error) {
        EXPECT_EQ(error.domain(), "StreamErrors");
        EXPECT_EQ(error.code(), 2);
    }
}

}  // namespace
}  // namespace Zorun::Testing
