// The binary form of types: bytes written out by hand from the format (code byte,
// nested types in pre-order, uint64 little-endian counts and sizes, runtime ids),
// round trips through the three codecs, and the errors of malformed input.

#include "TestErrors.h"
#include "TestNameSpaces.h"
#include "core/registry/Zorun_Definitions.h"
#include "core/streams/Zorun_StreamBinaryCodec.h"
#include "core/streams/Zorun_StreamRawCodec.h"
#include "core/streams/Zorun_StreamTokenBinaryCodec.h"
#include "core/types/Zorun_TypeAny.h"
#include "core/types/Zorun_TypeAnyConcept.h"
#include "core/types/Zorun_TypeClub.h"
#include "core/types/Zorun_TypeCodec.h"
#include "core/types/Zorun_TypeConcept.h"
#include "core/types/Zorun_TypeContainer.h"
#include "core/types/Zorun_TypeEnumeration.h"
#include "core/types/Zorun_TypeEnumerationDescriptor.h"
#include "core/types/Zorun_TypeErrors.h"
#include "core/types/Zorun_TypeHelper.h"
#include "core/types/Zorun_TypeMap.h"
#include "core/types/Zorun_TypeMat.h"
#include "core/types/Zorun_TypePrimitives.h"
#include "core/types/Zorun_TypeReader.h"
#include "core/types/Zorun_TypeStructure.h"
#include "core/types/Zorun_TypeStructureDescriptor.h"
#include "core/types/Zorun_TypeTuple.h"
#include "core/types/Zorun_TypeVariant.h"
#include "core/types/Zorun_TypeVec.h"
#include "core/types/Zorun_TypeWriter.h"

#include <gtest/gtest.h>

namespace Zorun {
namespace {

using Testing::Geo;

// Takes ints so that tests can list literals and int variables without narrowing errors; the cast
// keeps the low eight bits.
Blob bytesOf(std::initializer_list<int> bytes) {
    Blob blob;
    for (const int byte : bytes) {
        blob.push_back(static_cast<std::uint8_t>(byte));
    }
    return blob;
}

// The head is taken by value, so the caller's blob stays as it was and only the copy grows.
Blob concat(Blob head, const Blob& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

// The id as the binary form holds it: its raw bytes, with no length in front.
Blob idBytes(const UUId& id) {
    const UUId::Bytes bytes = id.bytes();
    return Blob(bytes.begin(), bytes.end());
}

// Members are initialised in the order they are declared, and that order matters: the definitions
// object comes first, vehicle precedes car because it is the parent, and the lambdas for color and
// point use definitions. gtest builds a new fixture for each test, so every test starts with its
// own registry.
class TypeBinaryFormTest : public ::testing::Test {
protected:
    // Shorthand for the plain binary codec with the fixture's registry; tests of other codecs or
    // of a null registry call decodeType directly.
    std::shared_ptr<Type> decode(const Blob& blob) {
        return decodeType(blob, StreamBinaryCodec::instance(), registry);
    }

    std::shared_ptr<Definitions> definitions = Definitions::make();
    // The same object as definitions, seen through the look-up interface, so types created further
    // down are found through it as well.
    std::shared_ptr<const DefinitionsChecking> registry = definitions;
    const std::shared_ptr<TypeConcept> vehicle = definitions->createConcept(Geo, "Vehicle", "");
    const std::shared_ptr<TypeConcept> car = definitions->createConcept(Geo, "Car", vehicle, "");
    const std::shared_ptr<TypeClub> fleet = definitions->createClub(Geo, "Fleet", "");
    // The cases are added before the descriptor is handed to createEnumeration, so the enumeration
    // is registered with its full content.
    const std::shared_ptr<TypeEnumeration> color = [this] {
        const auto descriptor = TypeEnumerationDescriptor::make("Color", "");
        descriptor->addCase("red", "");
        descriptor->addCase("green", "");
        return definitions->createEnumeration(Geo, descriptor);
    }();
    // One field has a nested type on purpose: the written form of a structure is still just its
    // code and runtime id, with no trace of the fields.
    const std::shared_ptr<TypeStructure> point = [this] {
        const auto descriptor = TypeStructureDescriptor::make("Point", "");
        descriptor->addField("x", TypeDouble::instance(), "");
        descriptor->addField("tags", TypeSet::make(TypeString::instance()), "");
        return definitions->createStructure(Geo, descriptor);
    }();

    // One type of every kind, nested where the kind has members.
    std::vector<std::shared_ptr<Type>> everyKind() const {
        std::vector<std::shared_ptr<Type>> types = {
            TypeVoid::instance(),    TypeBool::instance(),    TypeUInt8::instance(),    TypeUInt16::instance(),
            TypeUInt32::instance(),  TypeUInt64::instance(),  TypeInt8::instance(),     TypeInt16::instance(),
            TypeInt32::instance(),   TypeInt64::instance(),   TypeFloat::instance(),    TypeDouble::instance(),
            TypeBlobId::instance(),  TypeCommitId::instance(), TypeUUId::instance(),    TypeString::instance(),
            TypeBlob::instance(),    TypeAny::instance(),     TypeAnyConcept::instance()};
        const auto string = TypeString::instance();
        // Besides ordinary nesting, the list holds the edge cases: an empty tuple, an optional of
        // an optional, and the placeholder concept both alone and inside a key. Definition types
        // also appear inside containers, so the registry is needed below the top level too.
        const std::vector<std::shared_ptr<Type>> parameterised = {
            TypeVec::make(TypeFloat::instance(), 3),
            TypeMat::make(TypeDouble::instance(), 4, 3),
            TypeTuple::make({}),
            TypeTuple::make({TypeInt8::instance(), TypeVector::make(point), TypeKey::make(car)}),
            TypeOptional::make(TypeOptional::make(color)),
            TypeVector::make(TypeAny::instance()),
            TypeSet::make(TypeKey::make(fleet)),
            TypeMap::make(string, TypeVec::make(TypeFloat::instance(), 3)),
            TypeXArray::make(TypeMap::make(TypeKey::make(TypeAnyConcept::instance()), point)),
            TypeVariant::make({string, TypeInt32::instance(), TypeTuple::make({color, point})}),
            color,
            point,
            TypeKey::make(vehicle),
            TypeKey::make(TypeConcept::invalidConcept()),
            vehicle,
            fleet,
            TypeConcept::invalidConcept()};
        types.insert(types.end(), parameterised.begin(), parameterised.end());
        return types;
    }
};

TEST_F(TypeBinaryFormTest, WritesTheCodeThenTheNestedTypesSizesAndRuntimeIds) {
    const auto codec = StreamBinaryCodec::instance();
    const auto encode = [&codec](const std::shared_ptr<Type>& type) { return encodeType(type, codec); };
    const Blob none;
    EXPECT_EQ(encode(TypeUInt16::instance()), bytesOf({0x03}));
    EXPECT_EQ(encode(TypeAny::instance()), bytesOf({0x19}));
    EXPECT_EQ(encode(TypeAnyConcept::instance()), bytesOf({0x20}));
    // The element type comes before the size: 0x11 for vec, 0x0a for float, then 3 as eight
    // little-endian bytes.
    EXPECT_EQ(encode(TypeVec::make(TypeFloat::instance(), 3)), bytesOf({0x11, 0x0a, 3, 0, 0, 0, 0, 0, 0, 0}));
    // The two sizes follow the element type in the order make takes them, 4 and then 3.
    EXPECT_EQ(encode(TypeMat::make(TypeDouble::instance(), 4, 3)),
              bytesOf({0x12, 0x0b, 4, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0}));
    // The nested vec needs no length or end mark, since its own code tells the reader what
    // follows.
    EXPECT_EQ(encode(TypeMap::make(TypeString::instance(), TypeVec::make(TypeFloat::instance(), 3))),
              bytesOf({0x17, 0x0f, 0x11, 0x0a, 0x03, 0, 0, 0, 0, 0, 0, 0}));
    // This pair differs only in the order of key and value, which pins that the key type is
    // written first.
    EXPECT_EQ(encode(TypeMap::make(TypeString::instance(), TypeInt32::instance())), bytesOf({0x17, 0x0f, 0x08}));
    EXPECT_EQ(encode(TypeMap::make(TypeInt32::instance(), TypeString::instance())), bytesOf({0x17, 0x08, 0x0f}));
    // An empty tuple still writes its count, eight zero bytes; without them a reader would take
    // the next bytes for the count.
    EXPECT_EQ(encode(TypeTuple::make({})), bytesOf({0x13, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(encode(TypeVariant::make({TypeString::instance(), TypeBool::instance()})),
              bytesOf({0x1a, 2, 0, 0, 0, 0, 0, 0, 0, 0x0f, 0x01}));
    // A key holds the complete form of its element, so the concept code 0x1e follows 0x1d. Only
    // the id of car is written, not its parent vehicle.
    EXPECT_EQ(encode(TypeKey::make(car)), concat(bytesOf({0x1d, 0x1e}), idBytes(car->runtimeId())));
    // Containers of one element type add just their code byte, so five nested types take five
    // bytes.
    EXPECT_EQ(encode(TypeOptional::make(TypeSet::make(TypeXArray::make(TypeVector::make(TypeBlob::instance()))))),
              bytesOf({0x14, 0x16, 0x18, 0x15, 0x10}));
    EXPECT_EQ(encode(color), concat(bytesOf({0x1b}), idBytes(color->runtimeId())));
    EXPECT_EQ(encode(point), concat(bytesOf({0x1c}), idBytes(point->runtimeId())));
    EXPECT_EQ(encode(fleet), concat(bytesOf({0x1f}), idBytes(fleet->runtimeId())));
    EXPECT_EQ(encode(vehicle), concat(bytesOf({0x1e}), idBytes(vehicle->runtimeId())));
}

// The token form keeps the order of the plain form and adds one byte for each value, not for each
// type: the vec has three values (two codes and a size), so its 10 bytes become 13.
TEST_F(TypeBinaryFormTest, TokenBinaryCodecPutsATokenBeforeEveryValue) {
    // Tokens: uint8 1, uint64 4, uuid 13.
    EXPECT_EQ(encodeType(TypeVec::make(TypeFloat::instance(), 3), StreamTokenBinaryCodec::instance()),
              bytesOf({1, 0x11, 1, 0x0a, 4, 3, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(encodeType(TypeKey::make(car), StreamTokenBinaryCodec::instance()),
              concat(bytesOf({1, 0x1d, 1, 0x1e, 13}), idBytes(car->runtimeId())));
}

TEST_F(TypeBinaryFormTest, EveryTypeComesBackThroughEveryCodec) {
    const std::vector<std::shared_ptr<StreamCodecInstancing>> codecs = {
        StreamBinaryCodec::instance(), StreamRawCodec::instance(), StreamTokenBinaryCodec::instance()};
    for (const auto& codec : codecs) {
        for (const auto& type : everyKind()) {
            const Blob encoded = encodeType(type, codec);
            // The registry has to be the one that created the fixture's types, because the bytes
            // carry only their ids.
            const std::shared_ptr<Type> decoded = decodeType(encoded, codec, registry);
            EXPECT_EQ(decoded->typeCode(), type->typeCode()) << codec->name() << " " << type->representation();
            EXPECT_EQ(decoded->runtimeId(), type->runtimeId()) << codec->name() << " " << type->representation();
            EXPECT_EQ(decoded->description(), type->description()) << codec->name();
            // Writing the decoded type again must give identical bytes, which also catches a
            // difference that the text and id comparisons above would miss.
            EXPECT_EQ(encodeType(decoded, codec), encoded) << codec->name() << " " << type->representation();
            // These types should come back as the very same object, so the shared pointers
            // themselves are compared. The codes from Enumeration upwards cover the definition
            // types, but Key (0x1d) lies between Structure (0x1c) and Concept (0x1e) and is left
            // out below, since it wraps an element type and is not itself looked up by id.
            if (TypeHelper::isPrimitive(type->typeCode()) || type->typeCode() == TypeCode::Any ||
                type->typeCode() == TypeCode::AnyConcept || type->typeCode() >= TypeCode::Enumeration) {
                if (type->typeCode() != TypeCode::Key) {
                    EXPECT_EQ(decoded, type) << "not the shared object: " << type->representation();
                }
            }
        }
    }
}

TEST_F(TypeBinaryFormTest, BytesAfterTheTypeAreNotRead) {
    EXPECT_EQ(decode(bytesOf({0x08, 0xff, 0xff})), TypeInt32::instance());
    // The vector of bool is complete after two bytes. The next byte, 0x21, is 33, a code the
    // reader refuses, so reading too far would show up as an error.
    const auto decoded = decode(bytesOf({0x15, 0x01, 0x21, 0x00}));
    EXPECT_EQ(decoded->runtimeId(), TypeVector::make(TypeBool::instance())->runtimeId());
}

// Sixteen zero bytes after the concept code form the nil id. The second check passes a null
// registry, so the reader has to settle this id without a look-up.
TEST_F(TypeBinaryFormTest, NilConceptReadsBackAsThePlaceholder) {
    const Blob nilConcept = concat(bytesOf({0x1e}), Blob(16, 0));
    EXPECT_EQ(decode(nilConcept), TypeConcept::invalidConcept());
    EXPECT_EQ(decodeType(nilConcept, StreamBinaryCodec::instance(), nullptr), TypeConcept::invalidConcept());
}

// The highest valid code is 32 (0x20, any_concept), so 33 is the first one refused. The second
// check puts the code inside an optional (0x14) and expects the same error from the nested read.
TEST_F(TypeBinaryFormTest, CodesAbove32AreRefused) {
    for (const int code : {33, 40, 128, 255}) {
        EXPECT_ZORUN_ERROR(decode(bytesOf({code})), "Zorun.TypeReader", "PanicErrors", 1,
                           "Panic: unhandled type code ??? [readType].");
        EXPECT_ZORUN_ERROR(decode(bytesOf({0x14, code})), "Zorun.TypeReader", "PanicErrors", 1,
                           "Panic: unhandled type code ??? [readType].");
    }
}

TEST_F(TypeBinaryFormTest, UnregisteredDefinitionTypesAreReportedByTheRegistry) {
    // The id must not be nil, or the concept case would yield the placeholder instead of an error.
    const UUId unknown("00112233-4455-6677-8899-aabbccddeeff");
    const std::string braces = unknown.representation();
    const std::vector<std::tuple<int, std::string, std::string>> cases = {
        {0x1b, "TypeEnumeration", "checkEnumeration"},
        {0x1c, "TypeStructure", "checkStructure"},
        {0x1e, "TypeConcept", "checkConcept"},
        {0x1f, "TypeClub", "checkClub"},
    };
    for (const auto& [code, kind, context] : cases) {
        const Blob blob = concat(bytesOf({code}), idBytes(unknown));
        EXPECT_ZORUN_ERROR(decode(blob), "Zorun.Definitions", "TypeErrors", 85,
                           "unregistered " + kind + " " + braces + " [" + context + "].");
        // Without a registry the reader raises the error itself: domain, code and text stay the
        // same, but the component becomes Zorun.TypeReader and the context readType.
        EXPECT_ZORUN_ERROR(decodeType(blob, StreamBinaryCodec::instance(), nullptr), "Zorun.TypeReader", "TypeErrors",
                           85, "unregistered " + kind + " " + braces + " [readType].");
    }
}

// The bytes here mostly have the right form but describe types that the make functions reject. The
// expected component is that of the type class, which shows that the reader lets those errors
// through unchanged.
TEST_F(TypeBinaryFormTest, TheRulesOfTheMakersHold) {
    const Blob carBytes = idBytes(car->runtimeId());
    // An optional (0x14) directly around a concept is refused; the message names the key type it
    // expects instead.
    EXPECT_ZORUN_ERROR(decode(concat(bytesOf({0x14, 0x1e}), carBytes)), "Zorun.TypeOptional", "TypeErrors", 1,
                       "expected key<Geo::Car>, got Geo::Car [make].");
    EXPECT_ZORUN_ERROR(decode(bytesOf({0x1d, 0x0f})), "Zorun.TypeKey", "TypeErrors", 0,
                       "expected a concept, a club or any_concept, got string [make].");
    EXPECT_ZORUN_ERROR(decode(bytesOf({0x11, 0x01, 3, 0, 0, 0, 0, 0, 0, 0})), "Zorun.TypeVec", "TypeErrors", 50,
                       "the type bool is not a numeric type [make].");
    EXPECT_ZORUN_ERROR(decode(bytesOf({0x1a, 0, 0, 0, 0, 0, 0, 0, 0})), "Zorun.TypeVariant", "TypeErrors", 70,
                       "a variant expect at least on type.");
    EXPECT_ZORUN_ERROR(decode(bytesOf({0x1a, 2, 0, 0, 0, 0, 0, 0, 0, 0x08, 0x08})), "Zorun.TypeVariant",
                       "TypeErrors", 72, "the type int32 is already used [make].");
    // The count bytes 0x01, 0x01 are little-endian for 257, one above the limit of 256.
    Blob tooMany = bytesOf({0x1a, 0x01, 0x01, 0, 0, 0, 0, 0, 0});
    // Each member is a tuple. An even i gives an empty one (0x13 and a zero count); an odd i gives
    // a tuple of one type with code i % 17, at most 0x10, which needs no further bytes. For i = 1
    // that is a tuple of bool. Many members repeat, members 0 and 2 for instance, so expecting
    // error 71 and not 72 also pins that the limit is tested before duplicates.
    for (int i = 0; i < 257; ++i) {
        tooMany.push_back(0x13);
        tooMany.push_back(static_cast<std::uint8_t>(i % 2));
        tooMany.insert(tooMany.end(), 7, 0);
        if (i % 2 == 1) {
            tooMany.push_back(static_cast<std::uint8_t>(i % 17));
        }
    }
    EXPECT_ZORUN_ERROR(decode(tooMany), "Zorun.TypeVariant", "TypeErrors", 71,
                       "variant types are limited to 256, got 257 .");
    // The key type of the map is a club (0x1f) whose id is absent, so the input runs out in
    // readUUId, before any value type is read.
    EXPECT_ZORUN_ERROR(decode(bytesOf({0x17, 0x1f})), "Zorun.StreamBinaryDecoder", "StreamErrors", 2,
                       "Prematurely reached the end of the stream [readUUId].");
}

TEST_F(TypeBinaryFormTest, ShortInputEndsWithTheStreamError) {
    // Even an empty blob is an ordinary short input: the read of the first code byte fails.
    EXPECT_ZORUN_ERROR(decode(Blob()), "Zorun.StreamBinaryDecoder", "StreamErrors", 2,
                       "Prematurely reached the end of the stream [readUInt8].");
    // Only three of the eight size bytes are there, so the error comes from readUInt64.
    EXPECT_ZORUN_ERROR(decode(bytesOf({0x11, 0x0a, 3, 0, 0})), "Zorun.StreamBinaryDecoder", "StreamErrors", 2,
                       "Prematurely reached the end of the stream [readUInt64].");
    // The map has its key type, string, but no byte for the value type.
    EXPECT_ZORUN_ERROR(decode(bytesOf({0x17, 0x0f})), "Zorun.StreamBinaryDecoder", "StreamErrors", 2,
                       "Prematurely reached the end of the stream [readUInt8].");
    EXPECT_ZORUN_ERROR(decodeType(bytesOf({1, 0x14}), StreamTokenBinaryCodec::instance(), registry),
                       "Zorun.StreamTokenBinaryDecoder", "StreamErrors", 2,
                       "Prematurely reached the end of the stream [readUInt8].");
    // A value of another kind where the form has a code byte: token uint64 for uint8.
    EXPECT_ZORUN_ERROR(decodeType(bytesOf({4, 0x14, 0, 0, 0, 0, 0, 0, 0}), StreamTokenBinaryCodec::instance(), registry),
                       "Zorun.StreamTokenBinaryDecoder", "StreamErrors", 11,
                       "Expected token uint8, got uint64 [readUInt8].");
}

TEST_F(TypeBinaryFormTest, HugeMemberCountsReserveNothingAndEndWithTheData) {
    // A tuple and a variant announcing 2^64 - 1 members followed by two members.
    for (const int code : {0x13, 0x1a}) {
        // The codes 0x01 and 0x02 read as members and the third read finds no data. Reserving room
        // for the announced count would fail earlier with another error. For the variant this also
        // shows that the limit of 256 is not applied before the members are read.
        EXPECT_ZORUN_ERROR(decode(bytesOf({code, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0x01, 0x02})),
                           "Zorun.StreamBinaryDecoder", "StreamErrors", 2,
                           "Prematurely reached the end of the stream [readUInt8].");
    }
}

TEST_F(TypeBinaryFormTest, NestingIsBoundedSoHostileInputCannotExhaustTheStack) {
    // Gives that many optionals around one bool, so the depth is the argument plus one.
    const auto nested = [](std::size_t optionals) {
        Blob blob(optionals, 0x14);
        blob.push_back(0x01);
        return blob;
    };
    // With a maximum of 256 this is 255 optionals and the bool, exactly 256 levels, the deepest
    // type accepted. One more optional, as in the next check, is refused.
    const auto deepest = decode(nested(TypeReader::MaximumDepth - 1));
    EXPECT_EQ(deepest->typeCode(), TypeCode::Optional);
    EXPECT_ZORUN_ERROR(decode(nested(TypeReader::MaximumDepth)), "Zorun.TypeReader", "GeneralErrors", 0,
                       "the type is nested deeper than 256 levels [readType].");
    EXPECT_ZORUN_ERROR(decode(nested(100000)), "Zorun.TypeReader", "GeneralErrors", 0,
                       "the type is nested deeper than 256 levels [readType].");
    // Breadth is not depth: a wide tuple of shallow members reads.
    Blob wide = bytesOf({0x13, 0x00, 0x10, 0, 0, 0, 0, 0, 0});
    // The count bytes 0x00, 0x10 are 0x1000, that is 4096, and each int32 member takes one byte at
    // the second level.
    wide.insert(wide.end(), 4096, 0x08);
    EXPECT_EQ(TypeTuple::cast(decode(wide))->types().size(), 4096u);
}

// Each size has its fifth byte set to 1, which is 2^32. Their product, 2^64, is one more than a
// uint64 can hold and would wrap to 0.
TEST_F(TypeBinaryFormTest, MatOfAnOverflowingShapeIsRefusedWhenRead) {
    EXPECT_ZORUN_ERROR(decode(bytesOf({0x12, 0x02, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0})), "Zorun.TypeMat",
                       "GeneralErrors", 0,
                       "the element count of mat<uint8, 4294967296, 4294967296> does not fit in 64 bits [make].");
}

// A type of a code no class has, to reach the writer's guard.
class TypeOfUnknownCode final : public Type {
public:
    // Code 40 lies above 32, the highest code in use, and the cast lets an enum value exist
    // without a named constant.
    TypeOfUnknownCode() : Type(static_cast<TypeCode>(40), UUId()) {}
    using Type::representation;
    // The writer's error quotes this text. The using declaration above is needed because this
    // override would otherwise hide the base class's other overloads of representation.
    std::string representation(const NameSpace&) const override { return "strange"; }
};

TEST_F(TypeBinaryFormTest, WriterRefusesUnknownCodesAndPassesStreamErrorsThrough) {
    // All the checks below share this encoder and depend on their order, since the bytes left by
    // the refused writes are examined afterwards.
    const auto encoder = StreamBinaryCodec::instance()->createEncoder();
    const auto strange = std::make_shared<TypeOfUnknownCode>();
    EXPECT_ZORUN_ERROR(TypeWriter::write(strange, encoder), "Zorun.TypeWriter", "PanicErrors", 0,
                       "Panic: unhandled type strange [writeType].");
    // The writer puts down the vector's code before it descends to the element, so the refusal
    // comes when 0x15 is already in the stream.
    EXPECT_ZORUN_ERROR(TypeWriter::write(TypeVector::make(strange), encoder), "Zorun.TypeWriter", "PanicErrors", 0,
                       "Panic: unhandled type strange [writeType].");
    // The single byte is from the vector; the unknown type itself wrote nothing in either call.
    // This call also ends the stream, which the next check relies on.
    EXPECT_EQ(encoder->endEncoding(), bytesOf({0x15}));
    // The type is valid here, so the error is the encoder's own and reaches the caller with its
    // component unchanged.
    EXPECT_ZORUN_ERROR(TypeWriter::write(TypeInt8::instance(), encoder), "Zorun.StreamBinaryEncoder", "StreamErrors",
                       1, "Stream is ended [writeUInt8].");
}

}  // namespace
}  // namespace Zorun
