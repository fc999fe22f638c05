// Reading value documents back against a type: round trips through JSON text and
// BSON, the documents every kind accepts, and the error of every refusal.

#include "core/json/Zorun_JsonDocument.h"
#include "core/json/Zorun_JsonValueDecoder.h"
#include "core/json/Zorun_JsonValueEncoder.h"
#include "core/types/Zorun_TypeAnyConcept.h"
#include "core/values/Zorun_ValueNumbers.h"
#include "core/values/Zorun_ValueString.h"
#include "types/TestErrors.h"
#include "values/ValueFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace Zorun {
namespace {

using Testing::ValueRegistry;

// Component and domain of the errors that the decoder raises itself. Errors from the UUId, Base64
// and type code it calls carry other domains.
const std::string DecoderComponent = "Zorun.JsonValueDecoder";
const std::string DecoderDomain = "JsonValueDecoderErrors";

// The test framework builds a new fixture for each test, so a structure that one test adds to its
// registry object is not carried to the next through this member.
class JsonValueDecoderTest : public ::testing::Test {
protected:
    // Passes the registry's definitions along, because structures, enumerations and concepts are
    // looked up there while decoding.
    std::shared_ptr<Value> decode(const std::string& text, const std::shared_ptr<Type>& type) const {
        return JsonValueDecoder::jsonDecode(text, type, registry.definitions);
    }

    ValueRegistry registry;
};

TEST_F(JsonValueDecoderTest, EveryKindComesBackFromItsText) {
    // One value per type code is encoded and read back against its own type, so a kind added to
    // the fixture list is covered here without further code.
    for (const std::shared_ptr<Value>& value : Testing::valuePerTypeCode(registry)) {
        const std::string text = JsonValueEncoder::jsonEncode(value, 2);
        const std::shared_ptr<Value> back = decode(text, value->type());
        EXPECT_TRUE(back->equal(value)) << text << " gave " << back->representation();
        // The type is compared apart from the value, by runtime id, so that a decoder returning an
        // equal value of another type would show.
        EXPECT_EQ(back->type()->runtimeId(), value->type()->runtimeId()) << text;
    }
}

TEST_F(JsonValueDecoderTest, StructureComesBackFromBsonWithSignedIntegers) {
    const auto descriptor = TypeStructureDescriptor::make("Sample", "");
    descriptor->addField("count", TypeUInt64::instance(), "");
    descriptor->addField("small", TypeUInt8::instance(), "");
    descriptor->addField("ratio", TypeFloat::instance(), "");
    descriptor->addField("point", registry.point, "");
    descriptor->addField("blob", TypeBlob::instance(), "");
    const auto type = registry.definitions->createStructure(Testing::Garden, descriptor);
    const auto structure = ValueStructure::make(type);
    // This is 2^63 - 1, the largest number that BSON's signed 64-bit integer can hold, so it fits
    // although the field is unsigned.
    structure->set("count", ValueUInt64::make(9223372036854775807ull));
    structure->set("small", ValueUInt8::make(255));
    // Infinity survives BSON, which stores the bits of the double; the field "point" is left
    // unset, so its default has to come back too.
    structure->set("ratio", ValueFloat::make(std::numeric_limits<float>::infinity()));
    structure->set("blob", ValueBlob::make(Blob{0, 1, 2}));
    const Blob bytes = JsonValueEncoder::bsonEncode(structure);
    nlohmann::json document = nlohmann::json::from_bson(bytes);
    // Checks the premise of the test: the bytes hold count as a signed integer, so the decoder
    // must accept a signed number for a uint64 field.
    EXPECT_TRUE(document["count"].is_number_integer() && !document["count"].is_number_unsigned());
    const std::shared_ptr<Value> back = JsonValueDecoder::bsonDecode(bytes, type, registry.definitions);
    EXPECT_TRUE(back->equal(structure)) << back->representation();
    // Infinity has no JSON text: the text holds null, which a float refuses.
    EXPECT_ZORUN_ERROR(decode(JsonValueEncoder::jsonEncode(structure, -1), type), DecoderComponent, DecoderDomain, 0,
                       "expected json double [decodeFloat].");
}

TEST_F(JsonValueDecoderTest, DocumentsAreReadAsTheirKindsDefine) {
    // Integers of either sign are taken by their 64 bits.
    EXPECT_EQ(ValueUInt64::cast(decode("-1", TypeUInt64::instance()))->value(), 18446744073709551615ull);
    // The text is 2^63, one above the largest int64. Its bit pattern is a one followed by 63
    // zeros, which reads as the smallest int64.
    EXPECT_EQ(ValueInt64::cast(decode("9223372036854775808", TypeInt64::instance()))->value(),
              std::numeric_limits<std::int64_t>::min());
    // Narrower kinds do check their range: 255 and -128 are the last values accepted, and 256 and
    // -129 are refused in the test of refused documents.
    EXPECT_EQ(ValueUInt8::cast(decode("255", TypeUInt8::instance()))->value(), 255);
    EXPECT_EQ(ValueInt8::cast(decode("-128", TypeInt8::instance()))->value(), -128);
    // The decimal point matters: a float takes 1.0 but refuses the integer 1.
    EXPECT_EQ(ValueFloat::cast(decode("1.0", TypeFloat::instance()))->value(), 1.0f);
    // YWJj is the base64 text of abc. The braces of the Blob need the outer parentheses, or the
    // macro would split its arguments at the commas.
    EXPECT_EQ(ValueBlob::cast(decode(R"("YWJj")", TypeBlob::instance()))->blob(), (Blob{'a', 'b', 'c'}));
    EXPECT_TRUE(ValueBlob::cast(decode(R"("")", TypeBlob::instance()))->blob().empty());
    // A later map entry of an equal key replaces the earlier; set duplicates merge.
    const auto map = ValueMap::cast(
        decode(R"([[1,"a"],[1,"b"]])", TypeMap::make(TypeInt32::instance(), TypeString::instance())));
    // Asserted, not just expected, because the lookup of key 1 on the next line makes sense only
    // when the entry is there.
    ASSERT_EQ(map->size(), 1u);
    EXPECT_EQ(ValueString::cast(map->at(ValueInt32::make(1)))->text(), "b");
    EXPECT_EQ(ValueSet::cast(decode("[3,1,3]", TypeSet::make(TypeInt32::instance())))->size(), 2u);
    // A mat takes column 0's rows first.
    const auto mat = ValueMat::cast(decode("[1,2,3,4,5,6]", TypeMat::make(TypeInt32::instance(), 2, 3)));
    // With 2 columns and 3 rows the list splits into 1, 2, 3 and 4, 5, 6, so column 0 row 2 is 3
    // and column 1 row 0 is 4.
    EXPECT_EQ(ValueInt32::cast(mat->at(0, 2))->value(), 3);
    EXPECT_EQ(ValueInt32::cast(mat->at(1, 0))->value(), 4);
    // Null is always the nil optional, also for an optional of optionals.
    const auto nested = TypeOptional::make(TypeOptional::make(TypeInt32::instance()));
    // The outer optional is the nil one; the result is not an optional that holds a nil.
    EXPECT_TRUE(ValueOptional::cast(decode("null", nested))->isNil());
    EXPECT_TRUE(ValueAny::cast(decode("null", TypeAny::instance()))->isNil());
    const std::string voidDocument = JsonValueEncoder::encodeType(TypeVoid::instance()).dump();
    // An object with a type and a null value is an any that holds void, unlike the bare null
    // above, which is the nil any.
    const auto anyVoid = ValueAny::cast(decode(R"({"type":)" + voidDocument + R"(,"value":null})", TypeAny::instance()));
    ASSERT_FALSE(anyVoid->isNil());
    EXPECT_EQ(anyVoid->unwrap()->typeCode(), TypeCode::Void);
    // Any text before the point names the case; the text after a final point is none.
    for (const std::string text : {R"(".Red")", R"("Color.Red")", R"(".Red.")"}) {
        // The prefix may be empty or a name, and a single final point is allowed. Text without a
        // point, or with more text after a second one, is refused in the next test.
        EXPECT_EQ(decode(text, registry.color)->representation(), ".Red") << text;
    }
    // Missing fields keep their defaults, unknown members are ignored.
    const auto point = ValueStructure::cast(decode(R"({"label":"p","other":1})", registry.point));
    // The document has no x, so the field stays at 0.0; "other" is no field of the point and does
    // not raise an error.
    EXPECT_EQ(ValueDouble::cast(point->at("x"))->value(), 0.0);
    EXPECT_EQ(ValueString::cast(point->at("label"))->text(), "p");
    // The default key (nil instance, placeholder concept) comes back as itself.
    const auto keyType = TypeKey::make(registry.vehicle);
    // The raw string includes the JSON quotes, so it can be joined straight into an array.
    const std::string nil = R"("00000000-0000-0000-0000-000000000000")";
    EXPECT_TRUE(decode("[" + nil + "," + nil + "]", keyType)->equal(ValueKey::make(keyType)));
    // An xarray of no position and no value; the end marker that its list lacks is
    // added, so values can be appended.
    const auto xarray = ValueXArray::cast(decode("[[],[],{}]", TypeXArray::make(TypeInt32::instance())));
    // The size counts elements and not the end marker, so it is 0 while the list of positions
    // already has one entry.
    EXPECT_EQ(xarray->size(), 0u);
    EXPECT_EQ(xarray->positions(), std::vector<UUId>{UUId::nil()});
    xarray->append(ValueInt32::make(5));
    EXPECT_EQ(xarray->size(), 1u);
}

// One refused document with the error it must raise. The name appears just in failure output, and
// an empty message means that the text of the error is not compared.
struct RefusedCase {
    std::string name;
    std::string text;
    std::shared_ptr<Type> type;
    std::string domain;
    std::int64_t code;
    std::string message;
};

// Runs a table of documents that each break one rule, and checks which error comes out. Several
// rows also fix the order of the decoder's checks, since a document can be wrong in a later part
// as well.
TEST_F(JsonValueDecoderTest, RefusedDocumentsRaiseTheirErrors) {
    const std::string d = DecoderDomain;
    // Domain of numbers that have the right JSON kind but do not fit the type, such as 256 for a
    // uint8 or 1e39 for a float, whose limit is about 3.4e38.
    const std::string ranges = "NumberParserErrors";
    // A well-formed id that the registry is not expected to know, so the key case gets past the
    // reading of the id and fails at the lookup of the concept.
    const std::string unknown = R"("5b7e0d2a-1f3c-4e5d-8a9b-0c1d2e3f4a5b")";
    const auto mapType = TypeMap::make(TypeInt32::instance(), TypeString::instance());
    // Double is left out of the variant on purpose. The value 1.5 decodes as a double and then
    // fails the membership check, while the value 1 fails earlier as no double, which shows that
    // the value is decoded first.
    const auto variant = TypeVariant::make({TypeInt32::instance(), TypeString::instance()});
    // A real type document, so cases that use it get past the type and fail at the value or the
    // membership.
    const std::string doubleDocument = JsonValueEncoder::encodeType(TypeDouble::instance()).dump();
    // Messages carry worked results: -1 for a uint8 is reported as 18446744073709551615 because
    // integers are taken by their 64 bits before the range check, a mat of 2 by 3 asks for
    // array[6], and decodeMap(1) names the zero-based index of the bad entry. The xarray rows show
    // its parts being checked in order, as [[],{},{}] is refused for its second part.
    const std::vector<RefusedCase> cases = {
        {"void", "0", TypeVoid::instance(), d, 0, "expected json null [decodeVoid]."},
        {"bool", "1", TypeBool::instance(), d, 0, "expected json bool [decodeBool]."},
        {"uint8 too big", "256", TypeUInt8::instance(), ranges, 10, "256 is not in the range of uint8_t [decodeUInt8]."},
        {"uint8 negative", "-1", TypeUInt8::instance(), ranges, 10,
         "18446744073709551615 is not in the range of uint8_t [decodeUInt8]."},
        {"uint8 real", "5.0", TypeUInt8::instance(), d, 0, "expected json uint64_t [decodeUInt8]."},
        {"uint8 text", R"("5")", TypeUInt8::instance(), d, 0, "expected json uint64_t [decodeUInt8]."},
        {"int8 too big", "128", TypeInt8::instance(), ranges, 10, "128 is not in the range of int8_t [decodeInt8]."},
        {"int8 too small", "-129", TypeInt8::instance(), ranges, 10, "-129 is not in the range of int8_t [decodeInt8]."},
        {"int32 text", R"("1")", TypeInt32::instance(), d, 0, "expected json int64 [decodeInt32]."},
        {"float integer", "1", TypeFloat::instance(), d, 0, "expected json double [decodeFloat]."},
        {"float too big", "1e39", TypeFloat::instance(), ranges, 10,
         "999999999999999939709166371603178586112.000000 is not in the range of float [decodeFloat]."},
        {"double null", "null", TypeDouble::instance(), d, 0, "expected json double [decodeDouble]."},
        {"string", "1", TypeString::instance(), d, 0, "expected json string [decodeString]."},
        {"blob id", "1", TypeBlobId::instance(), d, 0, "expected json string [decodeBlobId]."},
        {"uuid", "1", TypeUUId::instance(), d, 0, "expected json string [decodeUUId]."},
        {"uuid text", R"("x")", TypeUUId::instance(), "UUIdErrors", 1, "The literal x is a malformed UUId."},
        {"blob base64", R"("abc")", TypeBlob::instance(), "Base64Errors", 0, "Invalid base64 length!"},
        {"vec size", "[1.0,2.0]", TypeVec::make(TypeFloat::instance(), 3), d, 0, "expected json array[3] [decodeVec]."},
        {"mat size", "[1]", TypeMat::make(TypeInt32::instance(), 2, 3), d, 0, "expected json array[6] [decodeMat]."},
        {"tuple size", "[]", TypeTuple::make({TypeInt32::instance()}), d, 0, "expected json array[1] [decodeTuple]."},
        {"vector", "{}", TypeVector::make(TypeInt32::instance()), d, 0, "expected json array [decodeVector]."},
        {"set", "1", TypeSet::make(TypeInt32::instance()), d, 0, "expected json array [decodeSet]."},
        {"map", "{}", mapType, d, 0, "expected json array [decodeMap]."},
        {"map entry", R"([[1,"a"],1])", mapType, d, 0, "expected json array[2] [decodeMap(1)]."},
        {"xarray", "[[],[]]", TypeXArray::make(TypeInt32::instance()), d, 0, "expected json array[3] [decodeXArray]."},
        {"xarray positions", "[{},[],{}]", TypeXArray::make(TypeInt32::instance()), d, 0,
         "expected json array [decodeXArray.positions]."},
        {"xarray disabled", "[[],{},{}]", TypeXArray::make(TypeInt32::instance()), d, 0,
         "expected json array [decodeXArray.deletePositions]."},
        {"xarray position text", R"([["x"],[],{}])", TypeXArray::make(TypeInt32::instance()), "UUIdErrors", 1,
         "The literal x is a malformed UUId."},
        {"xarray elements", "[[],[],[1]]", TypeXArray::make(TypeInt32::instance()), d, 0,
         "expected json object [decodeXArray.elements]."},
        {"any", "1", TypeAny::instance(), d, 0, "expected json object [decodeAny]."},
        {"any type", R"({"value":1})", TypeAny::instance(), d, 1, "expected member type [decodeAny]."},
        {"any type kind", R"({"type":1,"value":1})", TypeAny::instance(), d, 2,
         "expected member type of type object [decodeAny]."},
        {"any value", R"({"type":)" + doubleDocument + "}", TypeAny::instance(), d, 1,
         "expected member value [decodeAny]."},
        {"variant", "null", variant, d, 0, "expected json object [decodeVariant]."},
        {"variant type kind", R"({"type":1,"value":1})", variant, d, 0, "expected json object [decodeType]."},
        {"variant member", R"({"type":)" + doubleDocument + R"(,"value":1.5})", variant, d, 22,
         "the type double is not a member of variant<int32, string> [decodeVariant]."},
        {"variant member decoded first", R"({"type":)" + doubleDocument + R"(,"value":1})", variant, d, 0,
         "expected json double [decodeDouble]."},
        {"enumeration no point", R"("Red")", registry.color, d, 10, "malformed enum case Red while decoding decodeEnumeration."},
        {"enumeration two points", R"("a.b.c")", registry.color, d, 10,
         "malformed enum case a.b.c while decoding decodeEnumeration."},
        {"enumeration case", R"(".Pink")", registry.color, "TypeErrors", 33, ""},
        {"structure", "[]", registry.point, d, 0, "expected json object [decodeStructure]."},
        {"structure field", R"({"x":"1"})", registry.point, d, 0, "expected json double [decodeDouble]."},
        {"key", "[]", TypeKey::make(registry.vehicle), d, 0, "expected json array[2] [decodeKeyConcept]."},
        {"club key", "1", TypeKey::make(registry.fleet), d, 0, "expected json array[2] [decodeKeyClub]."},
        {"any_concept key", "[1]", TypeKey::make(TypeAnyConcept::instance()), d, 0,
         "expected json array[2] [decodeKeyAnyConcept]."},
        {"key concept", "[" + unknown + "," + unknown + "]", TypeKey::make(registry.vehicle), "TypeErrors", 85, ""},
        {"concept panics", "null", registry.vehicle, "PanicErrors", 0,
         "Panic: unhandled type Garden::Vehicle [decodeValue]."},
    };
    // A failed expectation does not stop the loop, so one run reports each row that differs.
    for (const RefusedCase& refused : cases) {
        try {
            // The result is dropped, because returning at all is the failure that the next line
            // records.
            decode(refused.text, refused.type);
            ADD_FAILURE() << refused.name << ": no error";
        } catch (const Error& error) {
            EXPECT_EQ(error.domain(), refused.domain) << refused.name;
            EXPECT_EQ(error.code(), refused.code) << refused.name;
            // Rows with an empty message are held to domain and code alone.
            if (!refused.message.empty()) {
                EXPECT_EQ(error.message(), refused.message) << refused.name;
            }
            // The component is compared for errors of the decoder, of number ranges and of panics,
            // all of which name the decoder. For other domains, such as UUIdErrors, it is left
            // unchecked.
            if (refused.domain == d || refused.domain == ranges || refused.domain == "PanicErrors") {
                EXPECT_EQ(error.component(), DecoderComponent) << refused.name;
            }
        }
    }
}

// Covers the type documents themselves: first those that must resolve to a given type, through an
// any or by decodeType directly, then those that must be refused.
TEST_F(JsonValueDecoderTest, TypeDocumentsAreReadAgainstTheRegistry) {
    const auto id = [](const std::shared_ptr<Type>& type) { return type->runtimeId().toString(); };
    // Builds the text of an any from a type document and a value; both are pasted in as they are,
    // so they must already be JSON.
    const auto anyOf = [](const std::string& typeDocument, const std::string& value) {
        return R"({"type":)" + typeDocument + R"(,"value":)" + value + "}";
    };
    // Reads the type back from the decoded value, so the value given must fit the type: an empty
    // array for a vector, two elements for a vec of size 2.
    const auto typeOf = [this, &anyOf](const std::string& typeDocument, const std::string& value) {
        return ValueAny::cast(decode(anyOf(typeDocument, value), TypeAny::instance()))->unwrap()->type();
    };
    // A primitive is named by its runtime id, with no name member needed. Other type documents
    // below embed this one as their element or key type.
    const std::string int32 = R"({"class_name":"primitive","runtime_id":")" + id(TypeInt32::instance()) + "\"}";
    // Extra members are ignored; a size held as a signed integer counts.
    EXPECT_EQ(typeOf(R"({"class_name":"vector","name":"x","runtime_id":1,"element_type":)" + int32 + "}", "[]")
                  ->runtimeId(),
              TypeVector::make(TypeInt32::instance())->runtimeId());
    // The size parsed from this text is an unsigned number; the signed form is built by hand
    // further down.
    EXPECT_EQ(typeOf(R"({"class_name":"vec","size":2,"element_type":)" + int32 + "}", "[1,2]")->runtimeId(),
              TypeVec::make(TypeInt32::instance(), 2)->runtimeId());
    // A tuple of no types is a valid type, whereas a variant of no types is among the refused
    // documents below.
    EXPECT_EQ(typeOf(R"({"class_name":"tuple","types":[]})", "[]")->runtimeId(), TypeTuple::make({})->runtimeId());
    // Compared by pointer, not by runtime id: a structure must resolve to the very object in the
    // registry. The empty value document leaves the fields at their defaults.
    EXPECT_EQ(typeOf(R"({"class_name":"structure","runtime_id":")" + id(registry.point) + "\"}", "{}"),
              registry.point);
    nlohmann::json signedSize = nlohmann::json::parse(R"({"class_name":"vec","element_type":)" + int32 + "}");
    // Parsing the text 4 would give an unsigned number, so the signed one is assigned after
    // parsing. Integers read from BSON arrive in this signed form.
    signedSize["size"] = std::int64_t{4};
    EXPECT_EQ(JsonValueDecoder::decodeType(registry.definitions, signedSize)->runtimeId(),
              TypeVec::make(TypeInt32::instance(), 4)->runtimeId());
    // The trailing underscore is needed because concept is a keyword since C++20.
    const auto concept_ = JsonValueDecoder::decodeType(
        registry.definitions,
        nlohmann::json::parse(R"({"class_name":"concept","runtime_id":"00000000-0000-0000-0000-000000000000"})"));
    // This id gives the invalid concept instead of a lookup error, and as the same object, since
    // the pointers are compared.
    EXPECT_EQ(concept_, TypeConcept::invalidConcept());

    const std::string d = DecoderDomain;
    // Each row holds a document, then the domain, code and message of its error. Some rows fix the
    // order of checks: a mat with the text "2" as columns and no rows reports the missing rows, so
    // both members are looked up before columns is converted. A vec with size 4.0 and no element
    // type reports the size first. "Vector" is refused because class names are case-sensitive, and
    // an enumeration document holding a structure's id fails although the registry knows that id.
    const std::vector<std::tuple<std::string, std::string, std::int64_t, std::string>> refused = {
        {"1", d, 0, "expected json object [decodeType]."},
        {"{}", d, 1, "expected member class_name [decodeType]."},
        {R"({"class_name":1})", d, 2, "expected member class_name of type string [decodeType]."},
        {R"({"class_name":"Vector"})", d, 0, "expected json Vector [decodeType]."},
        {R"({"class_name":"primitive"})", d, 1, "expected member runtime_id [TypePrimitive.runtimeId]."},
        {R"({"class_name":"primitive","runtime_id":1})", d, 2,
         "expected member runtime_id of type string [TypePrimitive.runtimeId]."},
        {R"({"class_name":"club","runtime_id":"x"})", "UUIdErrors", 1, "The literal x is a malformed UUId."},
        {R"({"class_name":"enumeration","runtime_id":")" + id(registry.point) + "\"}", "TypeErrors", 85, ""},
        {R"({"class_name":"vec","element_type":{}})", d, 1, "expected member size [decodeTypeVec]."},
        {R"({"class_name":"vec","size":4.0})", d, 0, "expected json uint64_t [TypeVec.size]."},
        {R"({"class_name":"vec","size":4,"element_type":1})", d, 2,
         "expected member element_type of type object [decodeTypeVec]."},
        {R"({"class_name":"mat","columns":"2"})", d, 1, "expected member rows [decodeTypeMat]."},
        {R"({"class_name":"mat","columns":2,"rows":-1.5})", d, 0, "expected json uint64_t [TypeMat.rows]."},
        {R"({"class_name":"tuple"})", d, 1, "expected member types [decodeTypeTuple]."},
        {R"({"class_name":"variant","types":{}})", d, 2, "expected member types of type array [decodeTypeVariant]."},
        {R"({"class_name":"tuple","types":["int32"]})", d, 0, "expected json object [decodeType]."},
        {R"({"class_name":"variant","types":[]})", "TypeErrors", 70, ""},
        {R"({"class_name":"map","element_type":{}})", d, 1, "expected member key_type [decodeTypeMap.keyType]."},
        {R"({"class_name":"map","key_type":)" + int32 + "}", d, 1,
         "expected member element_type [decodeTypeMap.elementType]."},
        {R"({"class_name":"key","element_type":)" + int32 + "}", "TypeErrors", 0, ""},
        {R"({"class_name":"set"})", d, 1, "expected member element_type [decodeTypeSet]."},
    };
    for (const auto& [document, domain, code, message] : refused) {
        try {
            // Calls decodeType without an any around it, so the errors are those of the type
            // document and no value is involved.
            JsonValueDecoder::decodeType(registry.definitions, nlohmann::json::parse(document));
            ADD_FAILURE() << document << ": no error";
        } catch (const Error& error) {
            EXPECT_EQ(error.domain(), domain) << document;
            EXPECT_EQ(error.code(), code) << document << " " << error.message();
            // As in the table of refused values, an empty message leaves the text unchecked.
            if (!message.empty()) {
                EXPECT_EQ(error.message(), message) << document;
            }
        }
    }
}

// Covers input that fails before any type is consulted: text and bytes that do not parse, which
// give code 3, and nesting beyond the limit, which gives code 4.
TEST_F(JsonValueDecoderTest, MalformedOrTooDeepDocumentsRaiseDecoderErrors) {
    // Besides cut-off text, the list has a second value, a comment, trailing text, a byte that is
    // not valid UTF-8 and a misspelt null. In "[1] x" the first part would fit the type, so the
    // parser has to look past the end of the value.
    const std::vector<std::string> malformed = {"", "[1,", "1 2", "/* c */ 1", "[1] x", "\"\xff\"", "nul"};
    for (const std::string& text : malformed) {
        try {
            decode(text, TypeVector::make(TypeInt32::instance()));
            ADD_FAILURE() << text << ": no error";
        } catch (const Error& error) {
            EXPECT_EQ(error.component(), DecoderComponent) << text;
            EXPECT_EQ(error.domain(), DecoderDomain) << text;
            EXPECT_EQ(error.code(), 3) << text;
            // Just the method name that ends the message is compared; the rest may differ from one
            // malformed text to the next.
            EXPECT_NE(error.message().find("[jsonDecode]."), std::string::npos) << error.message();
        }
    }
    const std::size_t limit = JsonValueDecoder::MaximumDepth;
    // Opens and closes 1025 arrays, so the text is well formed and its depth is the one thing
    // wrong with it.
    const std::string deep = std::string(limit + 1, '[') + std::string(limit + 1, ']');
    EXPECT_ZORUN_ERROR(decode(deep, TypeAny::instance()), DecoderComponent, DecoderDomain, 4,
                       "json document nested deeper than 1024 levels [jsonDecode].");
    // Far deeper text fails as fast, without recursion.
    const std::string deeper(1 << 20, '[');
    // These 2^20 brackets are never closed, yet the error is the depth and not the syntax: reading
    // must stop at the limit instead of going on to the end of the text.
    EXPECT_ZORUN_ERROR(decode(deeper, TypeAny::instance()), DecoderComponent, DecoderDomain, 4,
                       "json document nested deeper than 1024 levels [jsonDecode].");
    // At the limit the document is read, and refused by the type only.
    const std::string atLimit = std::string(limit, '[') + std::string(limit, ']');
    EXPECT_ZORUN_ERROR(decode(atLimit, TypeInt32::instance()), DecoderComponent, DecoderDomain, 0,
                       "expected json int64 [decodeInt32].");

    // A BSON document starts with its own length in little-endian order, counting those four bytes
    // and the final zero. This one states 5 bytes but has 4.
    const Blob truncated = {0x05, 0x00, 0x00, 0x00};
    // The first five bytes are a complete empty document; the sixth is left over and must not be
    // ignored.
    const Blob trailing = {0x05, 0x00, 0x00, 0x00, 0x00, 0x00};
    // The outer length of 12 is right, but the string "a" claims 2147483647 bytes with a single
    // byte after it, so the claim must be held against what is there.
    const Blob hugeLength = {0x0c, 0x00, 0x00, 0x00, 0x02, 'a', 0x00, 0xff, 0xff, 0xff, 0x7f, 0x00};
    // Lengths the library would not check: a stated length beyond the bytes, an inner
    // document longer than its room, a string without its NUL.
    const Blob statedBeyond = {0x09, 0x00, 0x00, 0x00, 0x00};
    // The outer document has 13 bytes. After its length, the element header and its own final
    // zero, 5 remain for the inner one, which states 6 and would swallow the outer's final zero.
    const Blob innerTooLong = {0x0d, 0x00, 0x00, 0x00, 0x03, 'a', 0x00, 0x06, 0x00, 0x00, 0x00, 0x00, 0x00};
    // The string's length of 2 has to include its closing zero, but the two bytes are x and y. The
    // outer length of 14 is right, so just the missing zero is wrong.
    const Blob stringWithoutNul = {0x0e, 0x00, 0x00, 0x00, 0x02, 'a', 0x00, 0x02, 0x00, 0x00, 0x00, 'x', 'y', 0x00};
    // The empty blob is in the list as well: it has not even the bytes of a length.
    for (const Blob& bytes : {truncated, trailing, hugeLength, Blob{}, statedBeyond, innerTooLong, stringWithoutNul}) {
        try {
            JsonValueDecoder::bsonDecode(bytes, registry.point, registry.definitions);
            ADD_FAILURE() << "malformed BSON accepted";
        } catch (const Error& error) {
            EXPECT_EQ(error.domain(), DecoderDomain);
            // Malformed bytes share code 3 with malformed text, so callers can treat the two
            // alike.
            EXPECT_EQ(error.code(), 3);
        }
    }
    // BSON nested beyond the limit: each level is an embedded document under key "a".
    Blob nested;
    // One level more than allowed, which is 1025 with the present limit.
    const std::size_t levels = limit + 1;
    // Remembers where the length of each level begins, because it can be filled in only once
    // everything inside that level is written.
    std::vector<std::size_t> starts;
    for (std::size_t level = 0; level < levels; ++level) {
        starts.push_back(nested.size());
        // Four zero bytes hold the place of the length until the second loop.
        nested.insert(nested.end(), {0, 0, 0, 0});
        // Each level but the innermost gets one element: the type byte 0x03 for an embedded
        // document, the name a and its closing zero. The next level's length follows directly.
        if (level + 1 < levels) {
            nested.insert(nested.end(), {0x03, 'a', 0x00});
        }
    }
    // Closes the levels from the inside out. The test comes before the decrement, so the unsigned
    // counter ends after level 0 without wrapping around inside the loop.
    for (std::size_t level = levels; level-- > 0;) {
        nested.push_back(0x00);
        // With the final zero just added, the size runs from the level's length field to the
        // current end: 5 bytes for the innermost level, then 13, and 8 more for each level further
        // out.
        const auto size = static_cast<std::uint32_t>(nested.size() - starts[level]);
        for (int byte = 0; byte < 4; ++byte) {
            // Writes the lowest byte first, as BSON requires. The outermost level has 5 + 1024 * 8
            // = 8197 bytes, stored as 05 20 00 00.
            nested[starts[level] + byte] = static_cast<std::uint8_t>(size >> (8 * byte));
        }
    }
    // The lengths are all right, so nothing but the depth is wrong and code 4 must come out, not
    // 3. The message ends in bsonDecode where the text cases end in jsonDecode.
    EXPECT_ZORUN_ERROR(JsonValueDecoder::bsonDecode(nested, registry.point, registry.definitions), DecoderComponent,
                       DecoderDomain, 4, "json document nested deeper than 1024 levels [bsonDecode].");
}

}  // namespace
}  // namespace Zorun
