// The JSON and BSON document of ZLM definitions: exact texts and bytes written out
// by hand, round trips of every item and type class, and the decoder's refusals with
// the path of the refused place.

#include "core/json/Zorun_JsonZLMDefinitionsDecoder.h"
#include "core/json/Zorun_JsonZLMDefinitionsEncoder.h"
#include "types/TestErrors.h"
#include "zlm/model/Zorun_ZLMDefinitions.h"
#include "zlm/model/Zorun_ZLMLiteralList.h"
#include "zlm/model/Zorun_ZLMLiteralValue.h"
#include "zlm/model/Zorun_ZLMTypeKey.h"
#include "zlm/model/Zorun_ZLMTypeMap.h"
#include "zlm/model/Zorun_ZLMTypeMat.h"
#include "zlm/model/Zorun_ZLMTypeOptional.h"
#include "zlm/model/Zorun_ZLMTypeSet.h"
#include "zlm/model/Zorun_ZLMTypeTuple.h"
#include "zlm/model/Zorun_ZLMTypeVariant.h"
#include "zlm/model/Zorun_ZLMTypeVec.h"
#include "zlm/model/Zorun_ZLMTypeVector.h"
#include "zlm/model/Zorun_ZLMTypeXArray.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Zorun {
namespace {

// The smallest document the decoder accepts: the seven arrays must be present even when empty. It
// is both the encoder's expected output and the base that documentWith edits, so a new kind of
// item has to be added here, in name order, along with the sizes checked below.
const std::string EmptyDefinitionsText =
    R"({"attachment_function_pools":[],"attachments":[],"clubs":[],"concepts":[],"enumerations":[],)"
    R"("function_pools":[],"structures":[]})";
// Component and domain of errors the decoder raises itself. Errors from parsing a UUId or looking
// up a primitive pass through it with their own domain.
const std::string DefinitionsDecoderComponent = "Zorun.JsonZLMDefinitionsDecoder";
const std::string DefinitionsDecoderDomain = "JsonZLMDefinitionsDecoderErrors";
// A fixed namespace id lets the expected texts contain it literally; the shop fragment further
// down repeats it and must change with it.
const NameSpace Shop(UUId("3c2b1a09-8f7e-4d6c-9b5a-4f3e2d1c0b0a"), "Shop");
// Fixed so that the round trip can compare one runtime id directly; it also serves as the text of
// the UUId literal.
const UUId ConceptId("01010101-0101-4101-8101-010101010101");

// Puts the name in the Shop namespace whatever the domain. Primitive references have the global
// namespace and come from the ZLMTypeReference factories instead.
std::shared_ptr<ZLMTypeReference> reference(const std::string& name, ZLMTypeReferenceDomain domain) {
    return ZLMTypeReference::make(TypeName(Shop, name), domain);
}

// A field without a default still carries a literal object, of domain None. A null pointer in its
// place is refused by the encoder.
std::shared_ptr<ZLMLiteral> noDefault() {
    return ZLMLiteralValue::make(ZLMLiteralDomain::None, "");
}

// Definitions with every item kind, type class and literal domain.
std::shared_ptr<ZLMDefinitions> richDefinitions() {
    // The round trip picks items out by index, so the order of the lists below is part of the
    // fixture. New entries belong at the end, and the checked counts must follow.
    const auto definitions = ZLMDefinitions::make();
    const auto item = reference("Item", ZLMTypeReferenceDomain::Concept);
    // Index 0 has no parent and the fixed id, and both are checked after decoding. Index 1 covers
    // the case with a parent.
    definitions->concepts = {
        ZLMConcept::make(TypeName(Shop, "Thing"), nullptr, "a thing", ConceptId),
        ZLMConcept::make(TypeName(Shop, "Item"), reference("Thing", ZLMTypeReferenceDomain::Concept), "",
                         UUId::create()),
    };
    // The first club has a member and non-ASCII documentation, the second is the bare case: global
    // namespace, no members, nil id.
    definitions->clubs = {ZLMClub::make(TypeName(Shop, "Stock"), {item}, "club \xC3\xA9", UUId::create()),
                          ZLMClub::make(TypeName("Empty"), {}, "", UUId())};
    definitions->enumerations = {ZLMEnumeration::make(
        TypeName(Shop, "Color"), {ZLMEnumerationCase::make("red", "r"), ZLMEnumerationCase::make("blue", "")}, "",
        UUId::create())};
    const auto structure = reference("Box", ZLMTypeReferenceDomain::Structure);
    // Used as one default value, so a single field covers the literal domains. The string holds a
    // quote that needs escaping in JSON text, and the last entry puts a list within a list around
    // a None literal.
    const std::vector<std::shared_ptr<ZLMLiteral>> allDomains = {
        ZLMLiteralValue::make(ZLMLiteralDomain::Boolean, "true"),
        ZLMLiteralValue::make(ZLMLiteralDomain::Integer, "-3"),
        ZLMLiteralValue::make(ZLMLiteralDomain::Float, "1.5"),
        ZLMLiteralValue::make(ZLMLiteralDomain::Double, "2.25"),
        ZLMLiteralValue::make(ZLMLiteralDomain::String, "s\"q"),
        ZLMLiteralValue::make(ZLMLiteralDomain::UUId, ConceptId.toString()),
        ZLMLiteralValue::make(ZLMLiteralDomain::EnumerationCase, "red"),
        ZLMLiteralList::make({ZLMLiteralList::make({noDefault()})}),
    };
    // Crate must stay at index 1 with its seven fields in this order: the test reads v at 1, m at
    // 2 and t at 3. Types are nested on purpose, such as a map to optionals and an xarray of
    // variants, to make encoder and decoder recurse. Field t is an empty tuple with an unrelated
    // list as default; nothing in the round trip checks a default against its type.
    definitions->structures = {
        ZLMStructure::make(TypeName(Shop, "Box"), {ZLMStructureField::make("w", ZLMTypeReference::primitiveInt32(),
                                                                            noDefault(), "")},
                           "", UUId::create()),
        ZLMStructure::make(
            TypeName(Shop, "Crate"),
            {
                ZLMStructureField::make("k", ZLMTypeKey::make(item), noDefault(), "key"),
                ZLMStructureField::make("v", ZLMTypeVec::make(ZLMTypeReference::primitiveFloat(), 3), noDefault(), ""),
                ZLMStructureField::make("m", ZLMTypeMat::make(ZLMTypeReference::primitiveDouble(), 4, 2), noDefault(),
                                        ""),
                ZLMStructureField::make("t", ZLMTypeTuple::make({}), ZLMLiteralList::make(allDomains), ""),
                ZLMStructureField::make("o", ZLMTypeMap::make(ZLMTypeReference::primitiveString(),
                                                              ZLMTypeOptional::make(structure)),
                                        noDefault(), ""),
                ZLMStructureField::make("s", ZLMTypeSet::make(ZLMTypeVector::make(ZLMTypeReference::primitiveAny())),
                                        noDefault(), ""),
                ZLMStructureField::make("x",
                                        ZLMTypeXArray::make(ZLMTypeVariant::make(
                                            {ZLMTypeReference::primitiveUUId(), reference("Color", ZLMTypeReferenceDomain::Enumeration)})),
                                        noDefault(), ""),
            },
            "crates", UUId::create()),
    };
    definitions->attachments = {ZLMAttachment::make(TypeName(Shop, "Boxes"), item, structure, "att", UUId::create())};
    // The second parameter has type any_concept because the test looks at parameters[1] to see how
    // that reference comes back. The same prototype object is used again in the attachment
    // function pool, and it is written out in full in both places.
    const auto prototype = ZLMFunctionPrototype::make(
        "weigh", {{"box", structure}, {"any", ZLMTypeReference::primitiveAnyConcept()}},
        ZLMTypeReference::primitiveDouble());
    // The pool with a function comes first since the test opens functionPools[0]; the second one
    // covers an empty function list.
    definitions->functionPools = {
        ZLMFunctionPool::make(UUId::create(), "Scales", {ZLMFunction::make(prototype, "w")}, "pool"),
        ZLMFunctionPool::make(UUId::create(), "None", {}, ""),
    };
    // The two flags differ, so a decoder that ignored is_mutable would be noticed. The first
    // function also covers an empty parameter list and a void return type.
    definitions->attachmentFunctionPools = {ZLMAttachmentFunctionPool::make(
        UUId::create(), "Edits",
        {ZLMAttachmentFunction::make(true, ZLMFunctionPrototype::make("f", {}, ZLMTypeReference::primitiveVoid()), ""),
         ZLMAttachmentFunction::make(false, prototype, "g")},
        "edits")};
    return definitions;
}

// Fixes the frame that other documents share, as text and as bytes.
TEST(JsonZLMDefinitions, EmptyDefinitionsGiveSevenEmptyArrays) {
    const auto empty = ZLMDefinitions::make();
    EXPECT_EQ(JsonZLMDefinitionsEncoder::jsonEncode(empty, -1), EmptyDefinitionsText);
    // The text length follows from the keys, which have 85 characters together: 85 + 7 * 5 for
    // quotes, colon and brackets + 6 commas + 2 braces = 128.
    EXPECT_EQ(EmptyDefinitionsText.size(), 128u);
    // Each member: type 0x04, the key and its NUL, then an empty array document.
    Blob expected = {0x8b, 0x00, 0x00, 0x00};
    // Keys must be listed in name order, because the bytes are compared in sequence. The document
    // size 0x8b is 139: 4 for the size, 85 key characters, 7 * 7 for type byte, NUL and empty
    // array, and 1 for the end.
    for (const std::string key : {"attachment_function_pools", "attachments", "clubs", "concepts", "enumerations",
                                  "function_pools", "structures"}) {
        expected.push_back(0x04);
        expected.insert(expected.end(), key.begin(), key.end());
        // The first zero ends the key. The array document is then the int32 5, which counts its
        // own four bytes and the closing NUL.
        expected.insert(expected.end(), {0x00, 0x05, 0x00, 0x00, 0x00, 0x00});
    }
    expected.push_back(0x00);
    EXPECT_EQ(JsonZLMDefinitionsEncoder::bsonEncode(empty), expected);
    EXPECT_EQ(expected.size(), 139u);
    // Decoding must yield an object with empty lists, not a missing one; three of the seven are
    // sampled.
    const auto back = JsonZLMDefinitionsDecoder::jsonDecode(EmptyDefinitionsText);
    EXPECT_TRUE(back->concepts.empty() && back->clubs.empty() && back->attachmentFunctionPools.empty());
}

// Compares one concept and one structure in full, so a renamed, added or dropped member shows up
// here. The round trip below cannot notice a renaming made in both encoder and decoder.
TEST(JsonZLMDefinitions, ItemsAndTypesAreWrittenAsTheirObjects) {
    const auto definitions = ZLMDefinitions::make();
    // Given to both the concept and the structure. The encoder writes the repeated id as it stands
    // and does not look for duplicates.
    const UUId runtimeId("0f0e0d0c-0b0a-4908-8706-050403020100");
    definitions->concepts = {
        ZLMConcept::make(TypeName(Shop, "Item"), reference("Thing", ZLMTypeReferenceDomain::Concept), "d", runtimeId)};
    definitions->structures = {ZLMStructure::make(
        TypeName("Box"), {ZLMStructureField::make("v", ZLMTypeVec::make(ZLMTypeReference::primitiveFloat(), 3),
                                                  noDefault(), "")},
        "", runtimeId)};
    // Both namespace fragments lack outer commas, so the text around them must supply these. They
    // can be spliced right after name because "namespace_name" and "namespace_uuid" sort directly
    // behind it and before parent, runtime_id or size.
    const std::string shop = R"("namespace_name":"Shop","namespace_uuid":"3c2b1a09-8f7e-4d6c-9b5a-4f3e2d1c0b0a")";
    const std::string global = R"("namespace_name":"","namespace_uuid":"00000000-0000-0000-0000-000000000000")";
    // Members are in name order at each depth, for example default_value, documentation, name,
    // type within a field. The primitive float is written like any other reference, with an empty
    // namespace name and the nil uuid.
    const std::string expected =
        R"({"attachment_function_pools":[],"attachments":[],"clubs":[],"concepts":[{"documentation":"d",)"
        R"("name":"Item",)" + shop + R"(,"parent":{"class_name":"reference","domain":"concept","name":"Thing",)" +
        shop + R"(},"runtime_id":"0f0e0d0c-0b0a-4908-8706-050403020100"}],"enumerations":[],"function_pools":[],)"
        R"("structures":[{"documentation":"","fields":[{"default_value":{"class_name":"literal_value",)"
        R"("domain":"none","value":""},"documentation":"","name":"v","type":{"class_name":"vec","element_type":)"
        R"({"class_name":"reference","domain":"primitive","name":"float",)" + global +
        R"(},"size":3}}],"name":"Box",)" + global + R"(,"runtime_id":"0f0e0d0c-0b0a-4908-8706-050403020100"}]})";
    EXPECT_EQ(JsonZLMDefinitionsEncoder::jsonEncode(definitions, -1), expected);
    // With indent 1 the members go on their own lines, but an empty array remains "[]" on the line
    // of its key. The 35 characters reach just past the first comma.
    EXPECT_EQ(JsonZLMDefinitionsEncoder::jsonEncode(ZLMDefinitions::make(), 1).substr(0, 35),
              "{\n \"attachment_function_pools\": [],");
}

// Decodes the text and the BSON form and encodes both again. Equal text means that nothing the
// encoder writes was lost on the way; the single checks below look at the decoded objects
// themselves.
TEST(JsonZLMDefinitions, TextAndBsonComeBackAsTheSameDefinitions) {
    const auto definitions = richDefinitions();
    const std::string text = JsonZLMDefinitionsEncoder::jsonEncode(definitions, 2);
    const auto fromText = JsonZLMDefinitionsDecoder::jsonDecode(text);
    const auto fromBson = JsonZLMDefinitionsDecoder::bsonDecode(JsonZLMDefinitionsEncoder::bsonEncode(definitions));
    for (const auto& back : {fromText, fromBson}) {
        // Item ids were created at run time, so the comparison is with the text made from the same
        // definitions, not with a literal.
        EXPECT_EQ(JsonZLMDefinitionsEncoder::jsonEncode(back, 2), text);
        // The size checks are ASSERT because the following lines index into these lists; going on
        // after a mismatch could read past the end.
        ASSERT_EQ(back->structures.size(), 2u);
        const auto& fields = back->structures[1]->fields;
        ASSERT_EQ(fields.size(), 7u);
        EXPECT_EQ(fields[1]->type->representation(), "vec<float, 3>");
        // The expected text keeps 4 before 2, so a decoder that swapped columns and rows would
        // fail here.
        EXPECT_EQ(fields[2]->type->representation(), "mat<double, 4, 2>");
        // Primitive references come back shared; any and any_concept as new ones.
        EXPECT_EQ(std::dynamic_pointer_cast<ZLMTypeVec>(fields[1]->type)->element_type,
                  ZLMTypeReference::primitiveFloat());
        const auto& parameter = back->functionPools[0]->functions[0]->prototype->parameters[1].second;
        // Comparing shared pointers compares addresses, not contents. Code that tests a decoded
        // reference against primitiveAnyConcept() by pointer would thus miss it, and the
        // representation has to be compared instead.
        EXPECT_NE(parameter, ZLMTypeReference::primitiveAnyConcept());
        EXPECT_EQ(parameter->representation(), "any_concept");
        EXPECT_EQ(back->concepts[0]->runtime_id, ConceptId);
        // The decoder refuses a parent that is null, so this result also shows that the encoder
        // leaves the member out for a concept without one.
        EXPECT_EQ(back->concepts[0]->parent, nullptr);
        EXPECT_TRUE(back->attachmentFunctionPools[0]->functions[0]->isMutable);
        // Compares the nested default list through its representation, as the decoded literals are
        // different objects.
        EXPECT_EQ(fields[3]->default_value->representation(), definitions->structures[1]->fields[3]->default_value->representation());
    }
}

// Broken definitions are refused while encoding, before any text exists. Code 1 stands for an
// enumeration value out of range and code 0 for a literal or type that matches no known class,
// including null.
TEST(JsonZLMDefinitions, EncoderRefusesUnknownDomainsAndAbsentParts) {
    const auto definitions = ZLMDefinitions::make();
    // The cast makes a domain outside the enumeration; the message prints its number, 7, since it
    // has no name.
    definitions->clubs = {ZLMClub::make(TypeName("C"), {reference("X", static_cast<ZLMTypeReferenceDomain>(7))}, "",
                                        UUId())};
    EXPECT_ZORUN_ERROR(JsonZLMDefinitionsEncoder::encode(definitions), "Zorun.JsonZLMDefinitionsEncoder", "ZLMErrors",
                       1, "Unknown value for type 7 [encodeTypeReferenceDomain].");
    // The bad club has to go, or its error could be raised in place of the one for the literal.
    // The structure cases need no such step because each assignment replaces the previous list.
    definitions->clubs.clear();
    definitions->structures = {ZLMStructure::make(
        TypeName("S"),
        {ZLMStructureField::make("f", ZLMTypeReference::primitiveInt32(),
                                 ZLMLiteralValue::make(static_cast<ZLMLiteralDomain>(8), ""), "")},
        "", UUId())};
    EXPECT_ZORUN_ERROR(JsonZLMDefinitionsEncoder::encode(definitions), "Zorun.JsonZLMDefinitionsEncoder", "ZLMErrors",
                       1, "Unknown value for type 8 [encodeLiteralDomain].");
    // A null default is reported as "LiteralBase" in encodeLiteral, whereas a null field type
    // further down is reported as "null" in encodeType.
    definitions->structures = {ZLMStructure::make(
        TypeName("S"), {ZLMStructureField::make("f", ZLMTypeReference::primitiveInt32(), nullptr, "")}, "", UUId())};
    EXPECT_ZORUN_ERROR(JsonZLMDefinitionsEncoder::encode(definitions), "Zorun.JsonZLMDefinitionsEncoder", "ZLMErrors",
                       0, "Unhandled type LiteralBase [encodeLiteral].");
    definitions->structures = {
        ZLMStructure::make(TypeName("S"), {ZLMStructureField::make("f", nullptr, noDefault(), "")}, "", UUId())};
    EXPECT_ZORUN_ERROR(JsonZLMDefinitionsEncoder::encode(definitions), "Zorun.JsonZLMDefinitionsEncoder", "ZLMErrors",
                       0, "Unhandled type null [encodeType].");
}

// The empty document with one member replaced by the given JSON text.
std::string documentWith(const std::string& key, const std::string& member) {
    // Both texts must be valid JSON, or the parse throws here, before the decoder under test is
    // reached. An unknown key would be added as an eighth member and not refused.
    nlohmann::json document = nlohmann::json::parse(EmptyDefinitionsText);
    document[key] = nlohmann::json::parse(member);
    return document.dump();
}

// Places the given type in the second field, f, behind a valid int32 field g. Paths in the
// expected messages therefore read structures[0].fields[1], which shows that the index is really
// counted. The type text may be wrong for the decoder but must be JSON by itself.
std::string structureWithFieldType(const std::string& type) {
    const std::string field = R"({"name":"f","documentation":"","type":)" + type +
                              R"(,"default_value":{"class_name":"literal_value","domain":"none","value":""}})";
    return documentWith("structures", R"([{"namespace_uuid":"00000000-0000-0000-0000-000000000000",)"
                                      R"("namespace_name":"","name":"S","documentation":"","fields":[{"name":"g",)"
                                      R"("documentation":"","type":{"class_name":"reference","namespace_uuid":)"
                                      R"("00000000-0000-0000-0000-000000000000","namespace_name":"","name":"int32",)"
                                      R"("domain":"primitive"},"default_value":{"class_name":"literal_value",)"
                                      R"("domain":"none","value":""}},)" +
                                          field + R"(],"runtime_id":"00000000-0000-0000-0000-000000000000"}])");
}

// The extra text is pasted between two members, so it must be empty or end with a comma, as in
// "parent":null, in the cases below.
std::string conceptWith(const std::string& extra) {
    return documentWith("concepts", R"([{"namespace_uuid":"00000000-0000-0000-0000-000000000000",)"
                                    R"("namespace_name":"","name":"C","documentation":"",)" +
                                        extra + R"("runtime_id":"00000000-0000-0000-0000-000000000000"}])");
}

// Runs one broken document per row and compares domain, code and full message, so wording and path
// are both fixed by this table.
TEST(JsonZLMDefinitions, DecoderNamesThePathOfTheRefusedPlace) {
    // Holds just the namespace members and ends with a comma; a row appends name and domain
    // itself.
    const std::string ref = R"("namespace_uuid":"00000000-0000-0000-0000-000000000000","namespace_name":"",)";
    const std::string d = DefinitionsDecoderDomain;
    nlohmann::json withoutLast = nlohmann::json::parse(EmptyDefinitionsText);
    withoutLast.erase("attachment_function_pools");
    // This document has two faults: a missing array and a concept that is a number. The row
    // expects the missing member, so the top-level arrays are demanded before any concept is
    // decoded. With "{}" the first one missed is concepts.
    withoutLast["concepts"] = nlohmann::json::array({1});
    // Columns are label, input, domain, code and message. Codes of the decoder: 0 for a place that
    // is no object, 1 for an absent member, 2 for one of the wrong kind, 10 for an unknown word.
    // For 1 and 2 the path stops at the object that should hold the member; for 10 it goes on to
    // the member. A vec element that is a string gives code 0 at element_type, but an optional's
    // gives code 2 at the type itself.
    const std::vector<std::tuple<std::string, std::string, std::string, std::int64_t, std::string>> cases = {
        {"not an object", "[]", d, 0, "expected json object [$]."},
        {"no concepts", "{}", d, 1, "expected member concepts [$]."},
        {"arrays first", withoutLast.dump(), d, 1, "expected member attachment_function_pools [$]."},
        {"array kind", documentWith("clubs", "{}"), d, 2, "expected member clubs of type array [$]."},
        {"item kind", documentWith("concepts", "[1]"), d, 0, "expected json object [concepts[0]]."},
        {"null parent", conceptWith(R"("parent":null,)"), d, 0, "expected json object [concepts[0].parent]."},
        {"parent domain", conceptWith(R"("parent":{)" + ref + R"("name":"P","domain":"Primitive"},)"), d, 10,
         "unknown value Primitive of type TypeReferenceDomain [concepts[0].parent.domain]."},
        {"primitive name", conceptWith(R"("parent":{)" + ref + R"("name":"P","domain":"primitive"},)"), "ZLMErrors", 3,
         "Unknown primitive type P [ZLMTypeReference.byName]."},
        {"uuid text", conceptWith(R"("parent":{"namespace_uuid":"","namespace_name":"","name":"P","domain":"any"},)"),
         "UUIdErrors", 1, "The literal  is a malformed UUId."},
        {"vec size real", structureWithFieldType(R"({"class_name":"vec","element_type":{},"size":3.0})"), d, 2,
         "expected member size of type integer [structures[0].fields[1].type]."},
        {"vec element", structureWithFieldType(R"({"class_name":"vec","element_type":"int32","size":3})"), d, 0,
         "expected json object [structures[0].fields[1].type.element_type]."},
        {"optional element", structureWithFieldType(R"({"class_name":"optional","element_type":"int32"})"), d, 2,
         "expected member element_type of type object [structures[0].fields[1].type]."},
        {"class name", structureWithFieldType(R"({"class_name":"Vector"})"), d, 10,
         "unknown value Vector of type ClassName [structures[0].fields[1].type.class_name]."},
        {"nested types", structureWithFieldType(R"({"class_name":"tuple","types":[{"class_name":"map","key_type":1}]})"),
         d, 2, "expected member key_type of type object [structures[0].fields[1].type.types[0]]."},
        {"field type kind", structureWithFieldType("1"), d, 2,
         "expected member type of type object [structures[0].fields[1]]."},
        {"attachment function flag",
         documentWith("attachment_function_pools",
                      R"([{"uuid":"00000000-0000-0000-0000-000000000000","name":"p","documentation":"",)"
                      R"("functions":[{"is_mutable":1}]}])"),
         d, 2, "expected member is_mutable of type boolean [attachment_function_pools[0].functions[0]]."},
    };
    // Several rows hold more than one fault and so fix the order of checks. In "vec size real" the
    // empty element_type would fail too, but size is examined first; 3.0 is a real number and no
    // integer, though its value is whole.
    for (const auto& [name, text, domain, code, message] : cases) {
        try {
            JsonZLMDefinitionsDecoder::jsonDecode(text);
            ADD_FAILURE() << name << ": no error";
        } catch (const Error& error) {
            EXPECT_EQ(error.domain(), domain) << name;
            EXPECT_EQ(error.code(), code) << name;
            EXPECT_EQ(error.message(), message) << name;
            // The component is compared for the decoder's own errors only; the ZLMErrors and
            // UUIdErrors rows leave it open.
            if (domain == d) {
                EXPECT_EQ(error.component(), DefinitionsDecoderComponent) << name;
            }
        }
    }
}

TEST(JsonZLMDefinitions, DecoderReadsWhatTheEncoderMayVary) {
    // A "size" held as a signed integer, as BSON gives it back, and a "class_name"
    // beside a parent's reference members are both accepted.
    nlohmann::json document = nlohmann::json::parse(structureWithFieldType(
        R"({"class_name":"vec","element_type":{"class_name":"vector","namespace_uuid":)"
        R"("00000000-0000-0000-0000-000000000000","namespace_name":"","name":"uint8","domain":"primitive"}})"));
    document["structures"][0]["fields"][1]["type"]["size"] = std::int64_t{3};
    const auto back = JsonZLMDefinitionsDecoder::jsonDecode(document.dump());
    EXPECT_EQ(back->structures[0]->fields[1]->type->representation(), "vec<uint8, 3>");
    // A literal of domain none still needs its value; a value text is not judged.
    const std::string literalField =
        R"({"class_name":"reference","namespace_uuid":"00000000-0000-0000-0000-000000000000","namespace_name":"",)"
        R"("name":"int32","domain":"primitive"})";
    nlohmann::json withLiteral = nlohmann::json::parse(structureWithFieldType(literalField));
    // Here and below the whole default_value is replaced, so nothing of an earlier literal stays
    // behind in the reused document.
    withLiteral["structures"][0]["fields"][1]["default_value"] =
        nlohmann::json::parse(R"({"class_name":"literal_value","domain":"integer","value":"abc"})");
    // "abc" is no integer, but the decoder stores the text unchanged. Code that later turns a
    // literal into a value has to handle such text.
    EXPECT_EQ(JsonZLMDefinitionsDecoder::jsonDecode(withLiteral.dump())->structures[0]->fields[1]->default_value
                  ->representation(),
              "abc");
    // Domain none does not excuse the absent value: the error is code 1, and its path ends at
    // default_value, the object lacking the member.
    withLiteral["structures"][0]["fields"][1]["default_value"] =
        nlohmann::json::parse(R"({"class_name":"literal_value","domain":"none"})");
    EXPECT_ZORUN_ERROR(JsonZLMDefinitionsDecoder::jsonDecode(withLiteral.dump()), DefinitionsDecoderComponent, DefinitionsDecoderDomain, 1,
                       "expected member value [structures[0].fields[1].default_value].");
    // An unknown word for the domain gives code 10 with a path that goes one step further, to the
    // domain member.
    withLiteral["structures"][0]["fields"][1]["default_value"] =
        nlohmann::json::parse(R"({"class_name":"literal_value","domain":"text","value":""})");
    EXPECT_ZORUN_ERROR(JsonZLMDefinitionsDecoder::jsonDecode(withLiteral.dump()), DefinitionsDecoderComponent, DefinitionsDecoderDomain, 10,
                       "unknown value text of type LiteralDomain [structures[0].fields[1].default_value.domain].");
}

TEST(JsonZLMDefinitions, MalformedOrTooDeepDocumentsRaiseDecoderErrors) {
    // Takes a callable so that text and BSON inputs share the same checks: library parse failures
    // of either form become code 3. The message is not compared.
    const auto expectMalformed = [](const auto& decodeInput, const std::string& name) {
        try {
            decodeInput();
            ADD_FAILURE() << name << ": no error";
        } catch (const Error& error) {
            EXPECT_EQ(error.component(), DefinitionsDecoderComponent) << name;
            EXPECT_EQ(error.domain(), DefinitionsDecoderDomain) << name;
            EXPECT_EQ(error.code(), 3) << name;
        }
    };
    // The inputs are an unclosed object, two documents in a row, a comment before the object and
    // no text at all. JSON has no comments, and anything after the first document is refused, not
    // ignored.
    for (const std::string text : {"{", "{} {}", "// c\n{}", ""}) {
        expectMalformed([&text] { JsonZLMDefinitionsDecoder::jsonDecode(text); }, text);
    }
    // A BSON document begins with a four-byte length, so two bytes end inside it.
    expectMalformed([] { JsonZLMDefinitionsDecoder::bsonDecode(Blob{0x05, 0x00}); }, "short BSON");
    // A type nested far deeper than the limit fails before any decoding.
    std::string deep;
    // Each turn opens one object, 5000 in all, which the 5000 closing braces below match around
    // the innermost "{}". The balance matters: the text must be valid JSON for the helper, and a
    // broken one would give code 3 at best. Expected is code 4 at path $, since the depth limit of
    // 1024 concerns the document as a whole.
    for (int level = 0; level < 5000; ++level) {
        deep += R"({"class_name":"optional","element_type":)";
    }
    EXPECT_ZORUN_ERROR(JsonZLMDefinitionsDecoder::jsonDecode(structureWithFieldType(deep + "{}" + std::string(5000, '}'))),
                       DefinitionsDecoderComponent, DefinitionsDecoderDomain, 4, "json document nested deeper than 1024 levels [$].");
}

}  // namespace
}  // namespace Zorun
