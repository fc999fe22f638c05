// The binary form of a registry: bytes written out by hand from the format (binary
// codec: 8-byte little-endian counts and string lengths, one-byte codes and bools,
// 16-byte uuids), round trips through the three codecs, the first-occurrence rule on
// both sides, and what the reader refuses in corrupt or hostile input.

#include "RegistryTestSupport.h"
#include "core/registry/Zorun_Attachment.h"
#include "core/registry/Zorun_Definitions.h"
#include "core/registry/Zorun_DefinitionsCollector.h"
#include "core/registry/Zorun_DefinitionsReader.h"
#include "core/registry/Zorun_DefinitionsWriter.h"
#include "core/streams/Zorun_StreamBinaryCodec.h"
#include "core/streams/Zorun_StreamBinaryDecoder.h"
#include "core/streams/Zorun_StreamRawCodec.h"
#include "core/streams/Zorun_StreamTokenBinaryCodec.h"
#include "core/types/Zorun_TypeAny.h"
#include "core/types/Zorun_TypeAnyConcept.h"
#include "core/types/Zorun_TypeContainer.h"
#include "core/types/Zorun_TypeHelper.h"
#include "core/types/Zorun_TypeMap.h"
#include "core/types/Zorun_TypeMat.h"
#include "core/types/Zorun_TypePrimitives.h"
#include "core/types/Zorun_TypeTuple.h"
#include "core/types/Zorun_TypeVariant.h"
#include "core/types/Zorun_TypeVec.h"
#include "core/values/Zorun_Value.h"
#include "core/values/Zorun_ValueEnumeration.h"
#include "core/values/Zorun_ValueNumbers.h"
#include "core/values/Zorun_ValueOptional.h"
#include "core/values/Zorun_ValueString.h"
#include "core/values/Zorun_ValueVector.h"
#include "types/TestErrors.h"

#include <gtest/gtest.h>

#include <functional>

namespace Zorun {
namespace {

using Testing::Blog;
using Testing::Bytes;
using Testing::Geo;

// Compares the binary form of a registry with bytes written by hand, and feeds the reader altered
// bytes to see what it refuses. sampleRegistry and sampleBytes describe the same definitions and
// have to change together; richRegistry adds nested types and defaults for round trips through the
// codecs. Bytes appends items in stream order, and decodeBinary hands the result to the reader.
// The form is a count with the type entries, then a count with the attachments. Error checks name
// the component, which shows whether the decoder, the reader, a type or the registry did the
// refusing.
const std::string Reader = "Zorun.DefinitionsReader";
// The registry derives these ids from the definitions themselves, so they must match what
// sampleRegistry creates. Renaming Vehicle there, for instance, gives it another id, and Car's
// follows because a concept's id also depends on its parent.
const UUId VehicleId("43be18a2-16e0-cfa2-88ae-3f268a325df2");
const UUId CarId("9257f12e-0cc6-61cf-26fd-4850dc2b2a39");
const UUId FleetId("94af3529-5e1d-9b56-cdb8-5b12efda5aaf");
const UUId ColorId("cf9cfe82-ba1b-f2e9-9b51-b2e6dc30dc47");
const UUId PaintId("ea9f5072-e33a-44ca-6b67-f455e7c31d7c");
const UUId NotesId("bf998497-9bb7-6b17-de04-5566db4942ab");

std::shared_ptr<Definitions> decodeBinary(const Blob& blob) {
    return Definitions::decode(blob, StreamBinaryCodec::instance());
}

// Vehicle ("wheels"), Car (parent Vehicle), Fleet (member Car), Color {red, green},
// Paint {color: Color, coats: uint8 = 2} and notes<Car, string>, all of Geo.
std::shared_ptr<Definitions> sampleRegistry() {
    auto definitions = Definitions::make();
    const auto vehicle = definitions->createConcept(Geo, "Vehicle", "wheels");
    const auto car = definitions->createConcept(Geo, "Car", vehicle, "");
    definitions->createMembership(definitions->createClub(Geo, "Fleet", ""), car);
    const auto color = definitions->createEnumeration(Geo, Testing::enumerationDescriptor("Color", {"red", "green"}));
    auto paint = TypeStructureDescriptor::make("Paint", "");
    paint->addField("color", color, "");
    // The field is given a value instead of a type: its type, uint8, comes from the default 2.
    paint->addField("coats", ValueUInt8::make(2), "");
    definitions->createStructure(Geo, paint);
    definitions->createAttachment(Geo, "notes", car, TypeString::instance(), "");
    return definitions;
}

// The form of sampleRegistry, by hand.
Blob sampleBytes() {
    Bytes bytes;
    // Counts Vehicle, Car, Fleet, Color and Paint. The attachment is not among them; it has a
    // count of its own further down.
    bytes.u64(5);
    bytes.u8(0x1e).uuid(VehicleId).head(Geo, "Vehicle", "wheels").boolean(false);
    // The flag says that a parent follows. Vehicle's body has already been written, so the parent
    // is its code and id alone.
    bytes.u8(0x1e).uuid(CarId).head(Geo, "Car", "").boolean(true).u8(0x1e).uuid(VehicleId);
    // One member, written as a bare id with no type code in front, since a club's members are
    // concepts.
    bytes.u8(0x1f).uuid(FleetId).head(Geo, "Fleet", "").u64(1).uuid(CarId);
    bytes.u8(0x1b).uuid(ColorId).head(Geo, "Color", "").u64(2).text("red").text("").text("green").text("");
    bytes.u8(0x1c).uuid(PaintId).head(Geo, "Paint", "").u64(2);
    // A field is its name, its documentation, its type, and a flag for a default. Color is known
    // by now, so code and id are enough, and false ends the field.
    bytes.text("color").text("").u8(0x1b).uuid(ColorId).boolean(false);
    // Here the flag is true, so the default follows it, as the single byte a uint8 takes.
    bytes.text("coats").text("").u8(0x02).boolean(true).u8(2);
    bytes.u64(1);
    // An attachment has no type code. The name comes first, then the key type and the document
    // type, then the documentation, and its id stands last, unlike the entries above, where the id
    // leads.
    bytes.uuid(Geo.uuid()).text("Geo").text("notes").u8(0x1e).uuid(CarId).u8(0x0f).text("").uuid(NotesId);
    return bytes.blob();
}

TEST(DefinitionsBinaryForm, WritesEachDefinitionOnceInListingOrder) {
    EXPECT_EQ(Definitions::encode(sampleRegistry(), StreamBinaryCodec::instance()), sampleBytes());
}

TEST(DefinitionsBinaryForm, ReadsTheHandWrittenFormBack) {
    const auto definitions = decodeBinary(sampleBytes());
    EXPECT_TRUE(definitions->isEqual(sampleRegistry()));
    const auto vehicle = definitions->checkConcept(VehicleId);
    EXPECT_EQ(vehicle->documentation(), "wheels");
    // Compares pointers: the parent read by id is the registered Vehicle, not a second concept
    // with the same content.
    EXPECT_EQ(definitions->checkConcept(CarId)->parent(), vehicle);
    const auto members = definitions->checkClub(FleetId)->members();
    ASSERT_EQ(members.size(), 1u);
    EXPECT_EQ(members.front(), definitions->checkConcept(CarId));
    const auto coats = definitions->checkStructure(PaintId)->query("coats");
    ASSERT_TRUE(coats && coats->defaultValue());
    EXPECT_TRUE(coats->defaultValue()->equal(ValueUInt8::make(2)));
    EXPECT_FALSE(definitions->checkStructure(PaintId)->query("color")->defaultValue());
    EXPECT_EQ(definitions->checkAttachment(NotesId)->keyType(), definitions->checkConcept(CarId));
}

TEST(DefinitionsBinaryForm, AnEmptyRegistryIsTwoZeroCounts) {
    const Blob empty = Bytes().u64(0).u64(0).blob();
    EXPECT_EQ(Definitions::encode(Definitions::make(), StreamBinaryCodec::instance()), empty);
    const auto definitions = decodeBinary(empty);
    EXPECT_TRUE(definitions->types().empty());
    EXPECT_TRUE(definitions->attachments().empty());
    // Built-in types are found by id although nothing was read, and they do not appear in types().
    EXPECT_EQ(definitions->checkType(TypeBlob::instance()->runtimeId()), TypeBlob::instance());
}

// Every kind, nested types, fields with and without defaults, and attachments on a
// concept, a club and any_concept.
std::shared_ptr<Definitions> richRegistry() {
    auto definitions = sampleRegistry();
    const auto vehicle = definitions->checkConcept(VehicleId);
    const auto color = definitions->checkEnumeration(ColorId);
    const auto paint = definitions->checkStructure(PaintId);
    const auto post = definitions->createConcept(Blog, "Post", "A post.");
    const auto media = definitions->createClub(Blog, "Media", "");
    definitions->createMembership(media, post);
    definitions->createMembership(media, vehicle);
    auto garage = TypeStructureDescriptor::make("Garage", "Where cars sleep.");
    garage->addField("paints", TypeMap::make(TypeString::instance(), TypeVector::make(paint)), "per room");
    garage->addField("shape", TypeMat::make(TypeFloat::instance(), 2, 3), "");
    garage->addField("spot", TypeVec::make(TypeDouble::instance(), 2), "");
    garage->addField("owner", TypeKey::make(media), "");
    garage->addField("extra", TypeAny::instance(), "");
    garage->addField("either", TypeVariant::make({TypeString::instance(), TypeInt64::instance()}), "");
    garage->addField("pair", TypeTuple::make({TypeBool::instance(), TypeXArray::make(TypeUUId::instance())}), "");
    // Index 1 of {red, green}, so the default is green. This field and those after it are given
    // values, which puts enumeration, string, vector and optional defaults through the codecs.
    garage->addField("favourite", ValueEnumeration::make(color, std::uint8_t{1}), "");
    garage->addField("label", ValueString::make("home"), "");
    auto numbers = ValueVector::make(TypeVector::make(TypeInt32::instance()), false, nullptr);
    numbers->append(ValueInt32::make(-7));
    garage->addField("numbers", numbers, "");
    garage->addField("maybe", ValueOptional::make(TypeOptional::make(TypeInt16::instance()), ValueInt16::make(3)), "");
    definitions->createStructure(Blog, garage);
    // garage is just the descriptor, so the registered structure is looked up by name to serve as
    // the document type.
    definitions->createAttachment(Blog, "garages", media, definitions->queryTypes("Garage").at(0), "");
    definitions->createAttachment(Blog, "tags", TypeAnyConcept::instance(), TypeSet::make(TypeKey::make(post)), "");
    return definitions;
}

TEST(DefinitionsBinaryForm, EveryRegistryComesBackThroughEveryCodec) {
    const auto original = richRegistry();
    for (const auto& codec : std::vector<std::shared_ptr<StreamCodecInstancing>>{
             StreamBinaryCodec::instance(), StreamRawCodec::instance(), StreamTokenBinaryCodec::instance()}) {
        SCOPED_TRACE(codec->name());
        const Blob blob = Definitions::encode(original, codec);
        const auto decoded = Definitions::decode(blob, codec);
        EXPECT_TRUE(decoded->isEqual(original));
        EXPECT_EQ(decoded->conceptRuntimeIds(), original->conceptRuntimeIds());
        EXPECT_EQ(decoded->clubRuntimeIds(), original->clubRuntimeIds());
        EXPECT_EQ(decoded->enumerationRuntimeIds(), original->enumerationRuntimeIds());
        EXPECT_EQ(decoded->structureRuntimeIds(), original->structureRuntimeIds());
        EXPECT_EQ(decoded->attachmentRuntimeIds(), original->attachmentRuntimeIds());
        for (const auto& club : original->clubs()) {
            // Members are gathered into sets so that the comparison does not depend on their
            // order.
            std::set<UUId> expected, got;
            for (const auto& member : club->members()) expected.insert(member->runtimeId());
            for (const auto& member : decoded->checkClub(club->runtimeId())->members()) got.insert(member->runtimeId());
            EXPECT_EQ(got, expected) << club->representation();
        }
        for (const auto& structure : original->structures()) {
            const auto read = decoded->checkStructure(structure->runtimeId());
            EXPECT_EQ(read->description(), structure->description());
            EXPECT_EQ(read->documentation(), structure->documentation());
        }
        for (const auto& attachment : original->attachments()) {
            EXPECT_EQ(decoded->checkAttachment(attachment->runtimeId())->description(), attachment->description());
        }
        // What was read writes the same bytes.
        EXPECT_EQ(Definitions::encode(decoded, codec), blob);
    }
}

TEST(DefinitionsBinaryForm, ReadsAndWritesThroughStreamsToo) {
    const auto original = richRegistry();
    const auto encoder = StreamBinaryCodec::instance()->createEncoder();
    DefinitionsWriter::write(original, encoder);
    // Ends the encoding and gives the bytes, so it has to come after everything has been written.
    const Blob blob = encoder->endEncoding();
    EXPECT_TRUE(DefinitionsReader::read(StreamBinaryCodec::instance()->createDecoder(blob))->isEqual(original));
}

TEST(DefinitionsBinaryForm, ABodyIsAcceptedWhereItsIdFirstOccurs) {
    // Two structures use the enumeration; the first carries its body, and the
    // enumeration's own top-level entry (after them) is its code and id only.
    auto expected = Definitions::make();
    const auto color = expected->createEnumeration(Geo, Testing::enumerationDescriptor("Color", {"red", "green"}));
    const auto first = expected->createStructure(Geo, Testing::structureDescriptor("First", {{"c", color}}));
    const auto second = expected->createStructure(Geo, Testing::structureDescriptor("Second", {{"c", color}}));
    Bytes bytes;
    bytes.u64(3);
    // The field's type entry follows its name and documentation. Color occurs here for the first
    // time, so its whole body stands in the middle of First's field.
    bytes.u8(0x1c).uuid(first->runtimeId()).head(Geo, "First", "").u64(1).text("c").text("");
    bytes.u8(0x1b).uuid(ColorId).head(Geo, "Color", "").u64(2).text("red").text("").text("green").text("");
    // Belongs to First's field again: the flag for a default comes after the nested body, and here
    // there is none.
    bytes.boolean(false);
    bytes.u8(0x1c).uuid(second->runtimeId()).head(Geo, "Second", "").u64(1).text("c").text("");
    bytes.u8(0x1b).uuid(ColorId).boolean(false);
    // The third of the announced entries. Color was registered while First was read, so a second
    // body here would be taken for the data that follows.
    bytes.u8(0x1b).uuid(ColorId);
    bytes.u64(0);
    const auto definitions = decodeBinary(bytes.blob());
    EXPECT_TRUE(definitions->isEqual(expected));
    EXPECT_EQ(definitions->checkStructure(second->runtimeId())->fields().front()->type(),
              definitions->checkEnumeration(ColorId));
}

TEST(DefinitionsBinaryForm, TopLevelEntriesOfOtherKindsAndTrailingBytesAreIgnored) {
    Bytes bytes;
    // Four entries in all: 0x15 takes 0x08 as its element type, so those two bytes are one entry,
    // followed by 0x03, 0x20 and the concept with the nil id. The reader has to go through each to
    // find the next, though none is registered.
    bytes.u64(4).u8(0x15).u8(0x08).u8(0x03).u8(0x20);
    bytes.u8(0x1e).uuid(UUId::nil());  // the placeholder concept: nothing follows
    // No attachments, then two bytes that are left unread because the form is complete.
    bytes.u64(0).u8(0xff).u8(0xff);
    const auto definitions = decodeBinary(bytes.blob());
    EXPECT_TRUE(definitions->types().empty());
    // Made types are still validated.
    EXPECT_ZORUN_ERROR(decodeBinary(Bytes().u64(1).u8(0x11).u8(0x0f).u64(3).u64(0).blob()), "Zorun.TypeVec",
                       "TypeErrors", 50, "the type string is not a numeric type [make].");
}

TEST(DefinitionsBinaryForm, ARebuiltDefinitionMustHaveTheAnnouncedRuntimeId) {
    // The name was changed after writing.
    EXPECT_ZORUN_ERROR(decodeBinary(Bytes().u64(1).u8(0x1e).uuid(VehicleId).head(Geo, "Vehicles", "").boolean(false)
                                        .u64(0).blob()),
                       Reader, "TypeErrors", 86,
                       "mismatch runtime ID for Geo::Vehicles expected " + VehicleId.representation() + ", got " +
                           TypeHelper::runtimeIdOfConcept(TypeName(Geo, "Vehicles"), nullptr).representation() +
                           " [readTypeConcept].");
    // The attachment's id is the last item, so the last byte of the blob is the last byte of
    // NotesId. Flipping its lowest bit turns 0xab into 0xaa, and the same flip below gives the id
    // the message reports as expected.
    Blob wrongAttachment = sampleBytes();
    wrongAttachment.back() ^= 1;
    UUId::Bytes announced = NotesId.bytes();
    announced.back() ^= 1;
    EXPECT_ZORUN_ERROR(decodeBinary(wrongAttachment), Reader, "TypeErrors", 86,
                       "mismatch runtime ID for attachment<Car, string> Geo::notes expected " +
                           UUId(announced).representation() + ", got " + NotesId.representation() +
                           " [readAttachment].");
    // A proper club entry under Car's id. In the message, "expected" is the id found in the bytes
    // and "got" is the one worked out from the definition.
    EXPECT_ZORUN_ERROR(decodeBinary(Bytes().u64(1).u8(0x1f).uuid(CarId).head(Geo, "Fleet", "").u64(0).u64(0).blob()),
                       Reader, "TypeErrors", 86,
                       "mismatch runtime ID for Geo::Fleet expected " + CarId.representation() + ", got " +
                           FleetId.representation() + " [readTypeClub].");
}

TEST(DefinitionsBinaryForm, AClubMemberMustBeAConceptReadBefore) {
    // Members are looked up in the registry by id, so a concept has to be read before the clubs
    // that hold it. Here Car was not written at all.
    EXPECT_ZORUN_ERROR(decodeBinary(Bytes().u64(1).u8(0x1f).uuid(FleetId).head(Geo, "Fleet", "").u64(1).uuid(CarId)
                                        .u64(0).blob()),
                       "Zorun.Definitions", "TypeErrors", 85,
                       "unregistered TypeConcept " + CarId.representation() + " [checkConcept].");
}

TEST(DefinitionsBinaryForm, ACorruptCodeOrParentIsRefused) {
    // 33 is 0x21, one past the 0x20 used for any_concept, and has no type name to show.
    EXPECT_ZORUN_ERROR(decodeBinary(Bytes().u64(1).u8(33).blob()), Reader, "PanicErrors", 1,
                       "Panic: unhandled type code ??? [readType].");
    EXPECT_ZORUN_ERROR(
        decodeBinary(Bytes().u64(1).u8(0x1e).uuid(CarId).head(Geo, "Car", "").boolean(true).u8(0x03).blob()),
        "Zorun.TypeConcept", "TypeErrors", 110, "expected concept, got uint16 [cast].");
    // A stream that ends early, and with the token codec an item of another kind.
    EXPECT_ZORUN_ERROR(decodeBinary(Bytes().u64(1).u8(0x1e).blob()), "Zorun.StreamBinaryDecoder", "StreamErrors", 2,
                       "Prematurely reached the end of the stream [readUUId].");
    // The token codec does not accept a count written by the plain binary codec. The check asks
    // for an Error of some kind and leaves its text open.
    EXPECT_THROW(Definitions::decode(Bytes().u64(0).blob(), StreamTokenBinaryCodec::instance()), Error);
}

TEST(DefinitionsBinaryForm, CountsBeyondTheRemainingBytesAreRefusedBeforeAnyWork) {
    // Expects the reader as the component. If the count were accepted, the reader would go on to
    // the items and the error would come from the decoder, as in the last check of this test.
    const auto refusedWith = [](const Blob& blob, const std::string& context) {
        EXPECT_ZORUN_ERROR(decodeBinary(blob), Reader, "StreamErrors", 2,
                           "Prematurely reached the end of the stream [" + context + "].");
    };
    // The largest 64-bit count, 2^64 - 1, with no bytes behind it.
    refusedWith(Bytes().u64(~std::uint64_t{0}).blob(), "readDefinitions");
    refusedWith(Bytes().u64(0).u64(std::uint64_t{1} << 40).blob(), "readDefinitions");
    refusedWith(Bytes().u64(1).u8(0x13).u64(std::uint64_t{1} << 50).blob(), "readTuple");
    // 1000 alternatives are announced and one byte is left. The count is refused even though the
    // first alternative could be read.
    refusedWith(Bytes().u64(1).u8(0x1a).u64(1000).u8(0x01).blob(), "readVariant");
    refusedWith(Bytes().u64(1).u8(0x1b).uuid(ColorId).head(Geo, "Color", "").u64(1u << 31).blob(),
                "readTypeEnumeration");
    refusedWith(Bytes().u64(1).u8(0x1c).uuid(PaintId).head(Geo, "Paint", "").u64(1u << 31).blob(),
                "readTypeStructure");
    refusedWith(Bytes().u64(1).u8(0x1f).uuid(FleetId).head(Geo, "Fleet", "").u64(1u << 31).blob(), "readTypeClub");
    // A count that fits is read item by item.
    EXPECT_ZORUN_ERROR(decodeBinary(Bytes().u64(2).u8(0x03).u8(0x03).blob()), "Zorun.StreamBinaryDecoder",
                       "StreamErrors", 2, "Prematurely reached the end of the stream [readUInt64].");
}

TEST(DefinitionsBinaryForm, DeepNestingIsRefused) {
    Bytes bytes;
    bytes.u64(1);
    // Each 0x14 takes the next entry as its element type, so 300 of them nest 300 levels deep,
    // past the limit of 256.
    for (int level = 0; level < 300; ++level) {
        bytes.u8(0x14);
    }
    // Closes the nesting with a plain type and an attachment count of zero, so the bytes are
    // complete and depth is what gets them refused.
    bytes.u8(0x01).u64(0);
    EXPECT_ZORUN_ERROR(decodeBinary(bytes.blob()), Reader, "GeneralErrors", 0,
                       "the type is nested deeper than 256 levels [readType].");
}

TEST(DefinitionsBinaryForm, ADefinitionHoldingTypesTooDeepIsRefused) {
    // A chain of concepts, each the parent of the next, written by hand: C1024 is the
    // 1025th, one more than a registry takes.
    Bytes bytes;
    bytes.u64(1100);
    std::shared_ptr<TypeConcept> parent;
    for (int index = 0; index < 1100; ++index) {
        TypeName typeName(Geo, "C" + std::to_string(index));
        // The id depends on the parent, so it is worked out link by link. A made-up id would be
        // refused as a mismatch before the depth limit is reached.
        const UUId id = TypeHelper::runtimeIdOfConcept(typeName, parent);
        bytes.u8(0x1e).uuid(id).head(Geo, typeName.name(), "").boolean(parent != nullptr);
        if (parent) {
            // The parent is written as code and id because its body came just before. The entries
            // themselves are therefore shallow, and the chain runs into the registry's limit of
            // 1024 and not into the reader's limit of 256 nested entries.
            bytes.u8(0x1e).uuid(parent->runtimeId());
        }
        parent = TypeConcept::make(std::move(typeName), id, parent, "");
    }
    bytes.u64(0);
    EXPECT_ZORUN_ERROR(decodeBinary(bytes.blob()), "Zorun.Definitions", "GeneralErrors", 0,
                       "the definition Geo::C1024 holds types nested deeper than 1024 levels [createConcept].");
}

// A structure Bad of Geo with one field x of the given type entry and default part.
Blob structureWithField(const std::function<void(Bytes&)>& field) {
    Bytes bytes;
    // Vehicle comes first so that a field of Bad can refer to it by code and id.
    bytes.u64(2);
    bytes.u8(0x1e).uuid(VehicleId).head(Geo, "Vehicle", "wheels").boolean(false);
    // PaintId does not belong to a structure named Bad. That does not matter in these tests, since
    // the field is refused before the runtime id is compared.
    bytes.u8(0x1c).uuid(PaintId).head(Geo, "Bad", "").u64(1).text("x").text("");
    // The callback writes the rest of the field: its type, the flag for a default and, where
    // needed, the default itself.
    field(bytes);
    bytes.u64(0);
    return bytes.blob();
}

TEST(DefinitionsBinaryForm, FieldsAreRefusedAsTheCheckedDescriptorFormsRefuseThem) {
    const std::string descriptor = "Zorun.TypeStructureDescriptor";
    EXPECT_ZORUN_ERROR(decodeBinary(structureWithField([](Bytes& b) { b.u8(0x00).boolean(false); })), descriptor,
                       "TypeErrors", 43, "the type void for field x is not supported.");
    // The same void type as above, but with the default flag set. The flag picks the error: 42 for
    // a default that is not supported, 43 for the type alone.
    EXPECT_ZORUN_ERROR(decodeBinary(structureWithField([](Bytes& b) { b.u8(0x00).boolean(true); })), descriptor,
                       "TypeErrors", 42, "the type void for field x does not support default value initialization.");
    EXPECT_ZORUN_ERROR(decodeBinary(structureWithField([](Bytes& b) { b.u8(0x1e).uuid(VehicleId).boolean(false); })),
                       descriptor, "TypeErrors", 1, "expected key<Geo::Vehicle>, got Geo::Vehicle [addField].");
    // The default flag is set here too, yet the error is 1 and not 42, so the demand for a key
    // type comes ahead of the one about defaults.
    EXPECT_ZORUN_ERROR(decodeBinary(structureWithField([](Bytes& b) { b.u8(0x20).boolean(true); })), descriptor,
                       "TypeErrors", 1, "expected key<any_concept>, got any_concept [addField].");
    EXPECT_ZORUN_ERROR(decodeBinary(structureWithField([](Bytes& b) { b.u8(0x10).boolean(true).text("abc"); })),
                       descriptor, "TypeErrors", 42,
                       "the type blob for field x does not support default value initialization.");
    EXPECT_ZORUN_ERROR(decodeBinary(structureWithField([](Bytes& b) { b.u8(0x19).boolean(true).boolean(false); })),
                       descriptor, "TypeErrors", 42,
                       "the type any for field x does not support default value initialization.");
    // The flag promises a default, but no key value follows it. The error is still the
    // descriptor's and not an early end of the stream, so the type is refused before a value is
    // read.
    EXPECT_ZORUN_ERROR(
        decodeBinary(structureWithField([](Bytes& b) { b.u8(0x1d).u8(0x1e).uuid(VehicleId).boolean(true); })),
        descriptor, "TypeErrors", 42,
        "the type key<Geo::Vehicle> for field x does not support default value initialization.");
    // A reserved field name, and a second field of one name, are refused by the descriptor.
    EXPECT_ZORUN_ERROR(decodeBinary(Bytes().u64(1).u8(0x1c).uuid(PaintId).head(Geo, "Bad", "").u64(1).text("type")
                                        .text("").u8(0x08).boolean(false).blob()),
                       descriptor, "TypeErrors", 120, "the  term type is a reserved for struct.");
    // Two well-formed int fields of the same name. The bytes stop after the second because adding
    // it already fails.
    EXPECT_ZORUN_ERROR(decodeBinary(Bytes().u64(1).u8(0x1c).uuid(PaintId).head(Geo, "Bad", "").u64(2).text("a")
                                        .text("").u8(0x08).boolean(false).text("a").text("").u8(0x08)
                                        .boolean(false).blob()),
                       descriptor, "TypeErrors", 40, "the field a is already defined.");
}

}  // namespace
}  // namespace Zorun
