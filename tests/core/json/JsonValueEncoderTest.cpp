// The JSON document of values and of the types that any and variant values carry:
// exact texts written out by hand for every type code.

#include "core/foundation/Zorun_GeneralErrors.h"
#include "core/json/Zorun_JsonValueEncoder.h"
#include "core/types/Zorun_TypeAnyConcept.h"
#include "core/values/Zorun_ValueNumbers.h"
#include "core/values/Zorun_ValueString.h"
#include "types/TestErrors.h"
#include "values/ValueFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace Zorun {
namespace {

using Testing::ValueRegistry;

// One row of the value table: the loop encodes value and compares the result with text as a whole
// string. The name takes no part in the comparison and is printed when a row fails, so it should
// tell rows of the same type apart.
struct EncodedCase {
    std::string name;
    std::shared_ptr<Value> value;
    std::string text;
};

// Spells out the document of a primitive type with its members in name order, as the encoder
// writes them. The runtime id is asked of the type itself, so a caller supplies nothing but the
// keyword. The keyword goes in unescaped and must not contain quotes or backslashes.
std::string primitiveText(const std::string& keyword, const std::shared_ptr<Type>& type) {
    return R"({"class_name":"primitive","name":")" + keyword + R"(","runtime_id":")" +
           type->runtimeId().toString() + R"("})";
}

// Containers that need several calls to fill are built first, the simple values inside the table.
// Indent -1 gives text without spaces or line breaks, so a row's expected text must be compact
// too.
TEST(JsonValueEncoder, WritesEveryValueKindAsItsDocument) {
    const ValueRegistry registry;
    BlobId::Bytes blobBytes{};
    // Setting the first and the last byte fixes the direction of the hex text: byte 0 gives the
    // leading "ab", byte 19 the trailing "01" with its zero kept.
    blobBytes[0] = 0xab;
    blobBytes[19] = 0x01;
    const auto vec = ValueVec::make(TypeVec::make(TypeFloat::instance(), 3));
    vec->set(0, ValueFloat::make(0.1f));
    vec->set(1, ValueFloat::make(2.0f));
    vec->set(2, ValueFloat::make(-1.0f));
    const auto mat = ValueMat::make(TypeMat::make(TypeInt32::instance(), 2, 3));
    // Cell values carry their own place: column 1, row 2 holds 10 * 1 + 2 = 12. The expected
    // [0,1,2,10,11,12] therefore proves that a column is written out before the next begins; going
    // row by row would give [0,10,1,11,2,12].
    for (std::uint64_t column = 0; column < 2; ++column) {
        for (std::uint64_t row = 0; row < 3; ++row) {
            mat->set(column, row, ValueInt32::make(static_cast<std::int32_t>(10 * column + row)));
        }
    }
    const auto set = ValueSet::make(TypeSet::make(TypeString::instance()));
    // "b" goes in before "a", and the map below is filled the same way. The expected texts start
    // with "a", so they follow the container's order and not the order of insertion.
    set->add(ValueString::make("b"));
    set->add(ValueString::make("a"));
    const auto map = ValueMap::make(TypeMap::make(TypeString::instance(), TypeUInt8::instance()));
    map->set(ValueString::make("b"), ValueUInt8::make(2));
    map->set(ValueString::make("a"), ValueUInt8::make(1));
    const auto xarray = ValueXArray::make(TypeXArray::make(TypeInt32::instance()));
    // Inserting at the nil position places an element just ahead of the nil end entry, so the
    // second insert lands after the first. The order becomes first, second, nil.
    xarray->insert(UUId::nil(), ValueInt32::make(7), Testing::FirstPosition);
    xarray->insert(UUId::nil(), ValueInt32::make(8), Testing::SecondPosition);
    // A disabled position stays in the order list and is repeated in the second array, while its
    // value 8 is absent from the object of values. That object holds just the first position with
    // 7.
    xarray->disablePosition(Testing::SecondPosition);
    // This optional does hold a value, yet its text is null, the same as for a nil optional. The
    // two cannot be told apart from the JSON.
    const auto voidOptional = ValueOptional::make(TypeOptional::make(TypeVoid::instance()), ValueVoid::make());
    const auto structure = ValueStructure::make(registry.point);
    // x is set before label, but the expected object has label first, since members are written by
    // name.
    structure->set("x", ValueDouble::make(-0.25));
    structure->set("label", ValueString::make("p"));
    // The key's type names the club fleet while the instance is a car. The expected pair is the
    // instance id followed by the runtime id of car, so the reader learns the concrete concept and
    // not the club.
    const auto fleetKey = ValueKey::make(TypeKey::make(registry.fleet), registry.car, Testing::InstanceId);
    const std::string nil = "00000000-0000-0000-0000-000000000000";
    const std::string first = Testing::FirstPosition.toString();
    const std::string second = Testing::SecondPosition.toString();

    // Number rows sit at the edges of their types: the uint64 maximum must not turn negative or
    // lose digits. A float is widened to double before printing, so 0.1f shows its stored value
    // 0.10000000149011612. JSON has no NaN, hence null. The identity row sets no cells, as a new
    // mat starts with ones on its diagonal. An any or variant wraps its value in an object with
    // the type, whereas an optional writes the bare value.
    const std::vector<EncodedCase> cases = {
        {"void", ValueVoid::make(), "null"},
        {"bool", ValueBool::falseValue(), "false"},
        {"uint8", ValueUInt8::make(200), "200"},
        {"uint16", ValueUInt16::make(65000), "65000"},
        {"uint32", ValueUInt32::make(4000000000u), "4000000000"},
        {"uint64", ValueUInt64::make(18446744073709551615ull), "18446744073709551615"},
        {"int8", ValueInt8::make(-5), "-5"},
        {"int16", ValueInt16::make(-300), "-300"},
        {"int32", ValueInt32::make(-70000), "-70000"},
        {"int64", ValueInt64::make(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808"},
        {"float exactly as double", ValueFloat::make(0.1f), "0.10000000149011612"},
        {"double", ValueDouble::make(-0.25), "-0.25"},
        {"nan as null", ValueDouble::make(std::nan("")), "null"},
        {"blob id", ValueBlobId::make(BlobId(blobBytes)), R"("ab00000000000000000000000000000000000001")"},
        {"uuid", ValueUUId::make(Testing::InstanceId), R"("0a0b0c0d-0e0f-4001-8203-040506070809")"},
        {"string utf-8 unescaped", ValueString::make("h\xC3\xA9\"\n"), "\"h\xC3\xA9\\\"\\n\""},
        {"blob base64", ValueBlob::make(Blob{'a', 'b', 'c'}), R"("YWJj")"},
        {"empty blob", ValueBlob::make(Blob{}), R"("")"},
        {"vec", vec, "[0.10000000149011612,2.0,-1.0]"},
        {"mat column after column", mat, "[0,1,2,10,11,12]"},
        {"identity mat", ValueMat::make(TypeMat::make(TypeDouble::instance(), 2, 2)), "[1.0,0.0,0.0,1.0]"},
        {"tuple", ValueTuple::make(TypeTuple::make({TypeInt8::instance(), TypeString::instance()}),
                                   {ValueInt8::make(-2), ValueString::make("t")}),
         R"([-2,"t"])"},
        {"empty tuple", ValueTuple::make(TypeTuple::make({}), {}), "[]"},
        {"nil optional", ValueOptional::make(TypeOptional::make(TypeString::instance())), "null"},
        {"optional of void", voidOptional, "null"},
        {"optional", ValueOptional::make(TypeOptional::make(TypeString::instance()), ValueString::make("x")),
         R"("x")"},
        {"vector", Testing::int32Vector({1, 2, 3}), "[1,2,3]"},
        {"empty vector", Testing::int32Vector({}), "[]"},
        {"set in its order", set, R"(["a","b"])"},
        {"map in key order", map, R"([["a",1],["b",2]])"},
        {"empty map", ValueMap::make(TypeMap::make(TypeString::instance(), TypeUInt8::instance())), "[]"},
        {"xarray", xarray,
         "[[\"" + first + "\",\"" + second + "\",\"" + nil + "\"],[\"" + second + "\"],{\"" + first + "\":7}]"},
        {"empty xarray", ValueXArray::make(TypeXArray::make(TypeInt32::instance())), "[[\"" + nil + "\"],[],{}]"},
        {"nil any", ValueAny::make(nullptr), "null"},
        {"any of void", ValueAny::make(ValueVoid::make()),
         R"({"type":)" + primitiveText("void", TypeVoid::instance()) + R"(,"value":null})"},
        {"variant", ValueVariant::make(TypeVariant::make({TypeInt32::instance(), TypeString::instance()}),
                                       ValueString::make("v")),
         R"({"type":)" + primitiveText("string", TypeString::instance()) + R"(,"value":"v"})"},
        {"enumeration", ValueEnumeration::make(registry.color, std::string("Green")), R"(".Green")"},
        {"structure fields by name", structure, R"({"label":"p","x":-0.25})"},
        {"club key names the instance's concept", fleetKey,
         "[\"" + Testing::InstanceId.toString() + "\",\"" + registry.car->runtimeId().toString() + "\"]"},
    };
    // EXPECT_EQ lets the loop go on after a mismatch, so one run reports all wrong rows.
    for (const EncodedCase& encoded : cases) {
        EXPECT_EQ(JsonValueEncoder::jsonEncode(encoded.value, -1), encoded.text) << encoded.name;
    }
}

// Checks type documents alone, without a value around them. Element types appear as complete
// nested objects, which is why the int32 and string texts are built once and spliced into the
// rows.
TEST(JsonValueEncoder, WritesEveryTypeKindAsItsDocument) {
    const ValueRegistry registry;
    const auto id = [](const std::shared_ptr<Type>& type) { return type->runtimeId().toString(); };
    const std::string int32 = primitiveText("int32", TypeInt32::instance());
    const std::string text = primitiveText("string", TypeString::instance());
    // Members follow name order, not the order of the make arguments: mat writes columns,
    // element_type, rows, and map writes element_type before key_type although the key type is
    // passed first. The types array of a tuple keeps its given order. Named types such as
    // Garden::Point give name and runtime id but not their fields or cases.
    const std::vector<std::pair<std::shared_ptr<Type>, std::string>> cases = {
        {TypeBlob::instance(), primitiveText("blob", TypeBlob::instance())},
        {TypeVec::make(TypeInt32::instance(), 4), R"({"class_name":"vec","element_type":)" + int32 + R"(,"size":4})"},
        {TypeMat::make(TypeInt32::instance(), 2, 3),
         R"({"class_name":"mat","columns":2,"element_type":)" + int32 + R"(,"rows":3})"},
        {TypeTuple::make({TypeInt32::instance(), TypeString::instance()}),
         R"({"class_name":"tuple","types":[)" + int32 + "," + text + "]}"},
        {TypeTuple::make({}), R"({"class_name":"tuple","types":[]})"},
        {TypeOptional::make(TypeInt32::instance()), R"({"class_name":"optional","element_type":)" + int32 + "}"},
        {TypeVector::make(TypeInt32::instance()), R"({"class_name":"vector","element_type":)" + int32 + "}"},
        {TypeSet::make(TypeInt32::instance()), R"({"class_name":"set","element_type":)" + int32 + "}"},
        {TypeMap::make(TypeString::instance(), TypeInt32::instance()),
         R"({"class_name":"map","element_type":)" + int32 + R"(,"key_type":)" + text + "}"},
        {TypeXArray::make(TypeInt32::instance()), R"({"class_name":"xarray","element_type":)" + int32 + "}"},
        {TypeAny::instance(), R"({"class_name":"any","name":"any","runtime_id":")" + id(TypeAny::instance()) + "\"}"},
        {TypeVariant::make({TypeString::instance()}), R"({"class_name":"variant","types":[)" + text + "]}"},
        {registry.color, R"({"class_name":"enumeration","name":"Garden::Color","runtime_id":")" + id(registry.color) +
                             "\"}"},
        {registry.point, R"({"class_name":"structure","name":"Garden::Point","runtime_id":")" + id(registry.point) +
                             "\"}"},
        {TypeKey::make(TypeAnyConcept::instance()),
         R"({"class_name":"key","element_type":{"class_name":"any_concept","name":"any_concept","runtime_id":")" +
             id(TypeAnyConcept::instance()) + "\"}}"},
        {registry.vehicle, R"({"class_name":"concept","name":"Garden::Vehicle","runtime_id":")" +
                               id(registry.vehicle) + "\"}"},
        {registry.fleet, R"({"class_name":"club","name":"Garden::Fleet","runtime_id":")" + id(registry.fleet) + "\"}"},
    };
    for (const auto& [type, expected] : cases) {
        // encodeType returns a JSON object rather than text; dump without an argument writes it
        // compactly.
        EXPECT_EQ(JsonValueEncoder::encodeType(type).dump(), expected) << type->representation();
    }
    // A name without a namespace is written bare, with no "::" in front. The id is freshly created
    // and differs between runs, so just the name member is compared.
    const auto global = TypeConcept::make(TypeName("Color"), UUId::create(), nullptr, "");
    EXPECT_EQ(JsonValueEncoder::encodeType(global)["name"], "Color");
}

// Indent 0 is not compact: it breaks lines with no leading spaces and puts a space after the
// colon. A negative indent is what keeps the text on one line.
TEST(JsonValueEncoder, IndentChoosesCompactOrOneMemberPerLine) {
    const ValueRegistry registry;
    const auto structure = ValueStructure::make(registry.point);
    // x is left unset, and the expected texts still contain it as 0.0. A structure writes its
    // unset fields with their initial values.
    structure->set("label", ValueString::make("p"));
    EXPECT_EQ(JsonValueEncoder::jsonEncode(structure, -1), R"({"label":"p","x":0.0})");
    EXPECT_EQ(JsonValueEncoder::jsonEncode(structure, 0), "{\n\"label\": \"p\",\n\"x\": 0.0\n}");
    EXPECT_EQ(JsonValueEncoder::jsonEncode(Testing::int32Vector({1}), 4), "[\n    1\n]");
}

TEST(JsonValueEncoder, BsonOfAStructureIsTheObjectOfItsFields) {
    const ValueRegistry registry;
    const auto structure = ValueStructure::make(registry.point);
    structure->set("x", ValueDouble::make(1.0));
    structure->set("label", ValueString::make("p"));
    // int32 size, then "label" as string 0x02 (length 2 with the NUL), then "x" as
    // double 0x01 (1.0 little-endian), then the closing NUL.
    const Blob expected = {0x1d, 0x00, 0x00, 0x00, 0x02, 'l', 'a', 'b', 'e', 'l', 0x00, 0x02, 0x00, 0x00, 0x00,
                           'p',  0x00, 0x01, 'x',  0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xf0, 0x3f, 0x00};
    // The leading 0x1d is 29, the whole document's length: 4 for the length itself, 13 for label
    // (1 + 6 + 4 + 2), 11 for x (1 + 2 + 8) and 1 for the closing NUL. Changing a field name or
    // the string changes this byte too.
    EXPECT_EQ(JsonValueEncoder::bsonEncode(structure), expected);
}

// Exceptions of the JSON library must reach callers as Error. Text and BSON refuse different
// things, so the same structure passes one and fails the other.
TEST(JsonValueEncoder, LibraryRefusalsBecomeErrors) {
    const auto holder = TypeStructureDescriptor::make("Holder", "");
    holder->addField("count", TypeUInt64::instance(), "");
    holder->addField("text", TypeString::instance(), "");
    const auto definitions = Definitions::make();
    const auto type = definitions->createStructure(Testing::Garden, holder);
    const auto structure = ValueStructure::make(type);
    // The byte 0xff cannot occur in UTF-8. Writing text checks the encoding and throws; writing
    // BSON copies the string bytes unchecked, so it succeeds while count still has its initial
    // value.
    structure->set("text", ValueString::make("\xff"));
    EXPECT_THROW(JsonValueEncoder::jsonEncode(structure, -1), Error);
    EXPECT_NO_THROW(JsonValueEncoder::bsonEncode(structure));
    // This is 2^63, one more than the largest int64, and BSON integers are signed. It is set after
    // the successful BSON call above, which would otherwise fail.
    structure->set("count", ValueUInt64::make(9223372036854775808ull));
    try {
        JsonValueEncoder::bsonEncode(structure);
        // Without this line the test would pass when nothing is thrown, because the checks sit in
        // the catch block.
        ADD_FAILURE() << "a uint64 beyond int64 went into BSON";
    } catch (const Error& error) {
        EXPECT_EQ(error.component(), "Zorun.JsonValueEncoder");
        EXPECT_EQ(error.domain(), "GeneralErrors");
        EXPECT_EQ(error.code(), 1);
    }
}

TEST(JsonValueEncoder, UnknownKindsPanic) {
    // An unhandled kind raises a panic and does not yield an empty or null document. The bracketed
    // name tells which of the two switches, for types or for values, lacks the kind.
    EXPECT_ZORUN_ERROR(JsonValueEncoder::encodeType(std::make_shared<Testing::UnknownKindType>()),
                       "Zorun.JsonValueEncoder", "PanicErrors", 0, "Panic: unhandled type unknown [encodeType].");
    EXPECT_ZORUN_ERROR(JsonValueEncoder::jsonEncode(std::make_shared<Testing::UnknownKindValue>(), -1),
                       "Zorun.JsonValueEncoder", "PanicErrors", 0, "Panic: unhandled type unknown [encodeValue].");
}

}  // namespace
}  // namespace Zorun
