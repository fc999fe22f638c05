// The straight JSON and BSON readers held against the tree oracle (the document read
// whole and then walked): the same values and the same errors, on the texts and bytes
// of seeded random values, on those texts and bytes damaged at random, and on a table
// of documents that the readers refuse or read in a way the encoder never writes.

#include "core/foundation/Zorun_Error.h"
#include "core/json/Zorun_JsonValueDecoder.h"
#include "core/json/Zorun_JsonValueEncoder.h"
#include "json/JsonRandomValues.h"
#include "json/JsonTreeOracle.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace Zorun {
namespace {

using Testing::JsonRandomValues;
using Testing::ValueRegistry;

// What a decode gave: the value's type and text, or its error.
std::string decoded(const std::function<std::shared_ptr<Value>()>& decode) {
    try {
        const std::shared_ptr<Value> value = decode();
        return value->type()->description() + " " + JsonValueEncoder::jsonEncode(value, -1);
    } catch (const Error& error) {
        return "error " + error.component() + "|" + error.domain() + "|" + std::to_string(error.code()) + "|" +
               error.message();
    }
}

// The input text is streamed beside the two results on failure, so a damaged case can be repeated
// from the message.
void expectSameFromText(const std::string& text, const std::shared_ptr<Type>& type, const ValueRegistry& registry,
                        const std::string& what) {
    const auto definitions = registry.definitions;
    ASSERT_EQ(decoded([&] { return JsonValueDecoder::jsonDecode(text, type, definitions); }),
              decoded([&] { return Testing::treeJsonDecode(text, type, definitions); }))
        << what << ": " << text;
}

void expectSameFromBson(const Blob& bytes, const std::shared_ptr<TypeStructure>& type, const ValueRegistry& registry,
                        const std::string& what) {
    const auto definitions = registry.definitions;
    ASSERT_EQ(decoded([&] { return JsonValueDecoder::bsonDecode(bytes, type, definitions); }),
              decoded([&] { return Testing::treeBsonDecode(bytes, type, definitions); }))
        << what;
}

// The text with one random change: a byte dropped, doubled, replaced or moved.
template <typename Bytes>
Bytes damaged(Bytes bytes, std::mt19937_64& random) {
    // An empty input has no position to pick, and the modulo below would divide by zero.
    if (bytes.empty()) {
        return bytes;
    }
    const std::size_t at = random() % bytes.size();
    // The literal ends in a NUL that is not meant as a candidate, hence sizeof - 1 in the draw
    // below.
    static const char replacements[] = "0-9e.\"{}[],:nt\\u \x01\xff";
    switch (random() % 4) {
        case 0: bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(at)); break;
        case 1: bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes[at]); break;
        // The cast lets one table serve both text and Blob, whose element types differ. The byte
        // drawn can equal the one already there, which leaves the input unchanged.
        case 2: bytes[at] = static_cast<typename Bytes::value_type>(replacements[random() % (sizeof replacements - 1)]); break;
        // Both positions can be the same, and the input then comes back unchanged; the comparison
        // of the two readers still holds for it.
        default: std::swap(bytes[at], bytes[random() % bytes.size()]); break;
    }
    return bytes;
}

TEST(JsonDirectDecode, RandomTextsReadAsTheirDocuments) {
    const ValueRegistry registry;
    JsonRandomValues random(42, registry);
    // A generator of its own, so the draws spent on damage do not shift the types and values that
    // random gives.
    std::mt19937_64 damage(43);
    for (int round = 0; round < 2500; ++round) {
        const std::shared_ptr<Type> type = random.type(3);
        // Nothing catches an Error from this encode, and invalid text stays switched off for this
        // generator. Each seventh round is indented, which puts whitespace and line breaks between
        // the tokens.
        const std::string text = JsonValueEncoder::jsonEncode(random.value(type), round % 7 == 0 ? 2 : -1);
        const std::string what = "round " + std::to_string(round) + " " + type->representation();
        expectSameFromText(text, type, registry, what);
        // Each change starts from the intact text, so damages do not pile up within a round.
        for (int change = 0; change < 3; ++change) {
            expectSameFromText(damaged(text, damage), type, registry, what + " damaged");
        }
    }
}

TEST(JsonDirectDecode, RandomBsonReadsAsItsDocument) {
    const ValueRegistry registry;
    JsonRandomValues random(44, registry);
    std::mt19937_64 damage(45);
    for (int round = 0; round < 1500; ++round) {
        Blob bytes;
        // The mid field is an Any and can hold a UInt64 above 2^63 - 1, which BSON's signed 64-bit
        // integer cannot carry; such a round is skipped. bytes is declared outside the try so that
        // it can be used after it.
        try {
            bytes = JsonValueEncoder::bsonEncode(ValueStructure::cast(random.value(random.record())));
        } catch (const Error&) {
            continue;  // a uint64 beyond BSON's integers
        }
        const std::string what = "round " + std::to_string(round);
        expectSameFromBson(bytes, random.record(), registry, what);
        for (int change = 0; change < 3; ++change) {
            expectSameFromBson(damaged(bytes, damage), random.record(), registry, what + " damaged");
        }
        // The intact record is read as a type it was not written for, so the readers must agree on
        // fields that do not match.
        expectSameFromBson(bytes, registry.point, registry, what + " as another structure");
    }
}

TEST(JsonDirectDecode, RefusedAndUnusualDocumentsReadAsTheirDocuments) {
    const ValueRegistry registry;
    JsonRandomValues random(46, registry);
    const auto int32s = TypeVector::make(TypeInt32::instance());
    // With one optional inside another, null could mean an empty outer or an outer holding an
    // empty inner; the oracle decides which reading counts.
    const auto nested = TypeOptional::make(TypeOptional::make(TypeInt8::instance()));
    const auto variant = TypeVariant::make({TypeString::instance(), TypeInt32::instance()});
    const auto map = TypeMap::make(TypeString::instance(), TypeVec::make(TypeUInt8::instance(), 2));
    // The type's own document as text, spliced into the Any and Variant cases below.
    const std::string int32Type = JsonValueEncoder::encodeType(TypeInt32::instance()).dump();
    const std::string doubleType = JsonValueEncoder::encodeType(TypeDouble::instance()).dump();
    std::string deep;
    std::shared_ptr<Type> deepType = TypeInt8::instance();
    // Each pass adds one vector to the type and one bracket pair to the text, which starts empty:
    // two passes would give [[]]. The innermost array has no elements, so the Int8 is not reached.
    // The loop ends at exactly MaximumDepth pairs, and a case below adds one more to go past it.
    for (std::size_t level = 0; level < JsonValueDecoder::MaximumDepth; ++level) {
        deepType = TypeVector::make(deepType);
        deep = "[" + deep + "]";
    }
    // No expected result stands beside a case: the oracle's answer is the expectation. Several
    // numbers sit one step past a limit, such as 2147483648 for Int32 or 18446744073709551616,
    // which is 2^64, for UInt64. The objects that repeat label put the wrong type first in one and
    // last in another, which shows which entry counts and whether the dropped one is checked. With
    // value ahead of type, a reader meets the value before it knows how to read it.
    const std::vector<std::pair<std::shared_ptr<Type>, std::string>> cases = {
        {int32s, "[1,2,3]"},
        {int32s, " [1, 2 ,3] \n"},
        {int32s, "[1,2,"},
        {int32s, "[1,2]]"},
        {int32s, "[1,2] x"},
        {int32s, "[1,\"2\"]"},
        {int32s, "[1,2147483648]"},
        {int32s, "[1,-2147483649]"},
        {int32s, "[1.0]"},
        {int32s, "[1e400]"},
        {int32s, "{}"},
        {int32s, "[[1]]"},
        {int32s, "[1,{\"a\":[2]},true]"},
        {int32s, ""},
        {int32s, "[1] // comment"},
        {TypeDouble::instance(), "1"},
        {TypeDouble::instance(), "-0.0"},
        {TypeFloat::instance(), "1e300"},
        {TypeUInt64::instance(), "-1"},
        {TypeUInt64::instance(), "18446744073709551616"},
        {TypeInt64::instance(), "9223372036854775808"},
        {TypeString::instance(), "\"\\ud834\\udd1e \\u00e9 \\n\""},
        {TypeString::instance(), "\"\\ud834\""},
        {TypeString::instance(), "\"a\x01\""},
        {TypeString::instance(), "\"\xff\""},
        {TypeBlob::instance(), "\"YWJ\""},
        {TypeUUId::instance(), "\"not a uuid\""},
        {registry.color, "\"Garden::Color.Green\""},
        {registry.color, "\"Green\""},
        {registry.color, "\"x.Purple\""},
        {nested, "null"},
        {nested, "5"},
        {nested, "[5]"},
        {TypeTuple::make({TypeString::instance(), nested}), "[\"a\",null]"},
        {TypeTuple::make({TypeString::instance(), nested}), "[\"a\"]"},
        {TypeTuple::make({TypeString::instance(), nested}), "[\"a\",1,2]"},
        {TypeTuple::make({}), "[]"},
        {TypeVec::make(TypeInt8::instance(), 2), "[1]"},
        {TypeVec::make(TypeInt8::instance(), 2), "[1,2,3]"},
        {TypeVec::make(TypeInt8::instance(), 2), "[1,\"x\",3]"},
        {TypeMat::make(TypeDouble::instance(), 2, 1), "[1.5,2.5]"},
        {map, "[[\"a\",[1,2]],[\"b\",[3,4]]]"},
        {map, "[[\"a\",[1,2]],[\"a\",[3,4]]]"},
        {map, "[[\"a\",[1,2],3]]"},
        {map, "[[\"a\"]]"},
        {map, "[\"a\"]"},
        {map, "[{\"a\":1}]"},
        {TypeSet::make(TypeInt16::instance()), "[3,1,3,2]"},
        {registry.point, R"({"x":1.5,"label":"p"})"},
        {registry.point, R"({"label":"p"})"},
        {registry.point, R"({"label":"p","x":1.5,"label":"q"})"},
        {registry.point, R"({"label":1,"x":1.5,"label":"q"})"},
        {registry.point, R"({"label":"q","x":1.5,"label":1})"},
        {registry.point, R"({"other":[1,{"x":"y"}],"x":2.5,"more":null})"},
        {registry.point, R"({"x":1})"},
        {registry.point, R"([1.5,"p"])"},
        {random.record(), R"({"zeta":1,"alpha":[{"x":1.0}],"mid":null,"Beta":null})"},
        {random.record(), R"({"mid":{"type":)" + int32Type + R"(,"value":7}})"},
        {random.record(), R"({"mid":{"value":7,"type":)" + int32Type + R"(}})"},
        {random.record(), R"({"mid":{"type":)" + int32Type + R"(,"value":"7"}})"},
        {random.record(), R"({"mid":{"type":{"class_name":"nothing"},"value":7}})"},
        {random.record(), R"({"mid":[1]})"},
        {variant, R"({"type":)" + int32Type + R"(,"value":7})"},
        {variant, R"({"type":)" + doubleType + R"(,"value":7.5})"},
        {variant, R"("x")"},
        {TypeXArray::make(TypeInt8::instance()), R"([[],[],{}])"},
        {TypeXArray::make(TypeInt8::instance()), R"([["00000000-0000-0000-0000-000000000001"],[],{"00000000-0000-0000-0000-000000000001":3}])"},
        {TypeXArray::make(TypeInt8::instance()), R"([[],[]])"},
        {TypeKey::make(registry.vehicle), "[\"" + UUId::create().toString() + "\",\"" +
                                              registry.car->runtimeId().toString() + "\"]"},
        {TypeKey::make(registry.vehicle), "[\"" + UUId::create().toString() + "\",\"" +
                                              UUId::create().toString() + "\"]"},
        {TypeAny::instance(), "null"},
        {TypeAny::instance(), "[]"},
        {TypeVoid::instance(), "null"},
        {TypeVoid::instance(), "0"},
        {deepType, deep},
        {TypeVector::make(deepType), "[" + deep + "]"},
        {TypeAny::instance(), deep},
    };
    for (const auto& [type, text] : cases) {
        expectSameFromText(text, type, registry, type->representation());
    }
}

TEST(JsonDirectDecode, RefusedBsonReadsAsItsDocument) {
    const ValueRegistry registry;
    const auto point = ValueStructure::make(registry.point);
    point->set("label", ValueString::make("p"));
    const Blob bytes = JsonValueEncoder::bsonEncode(point);
    // BSON opens with a little-endian 32-bit length that counts itself and the closing zero, so
    // five bytes with length 5 are the smallest document. The next case claims 4 over five bytes,
    // and the last claims 6 over six bytes, with one zero more than needed.
    std::vector<Blob> cases = {bytes, Blob{}, Blob{5, 0, 0, 0, 0}, Blob{4, 0, 0, 0, 0}, Blob{6, 0, 0, 0, 0, 0}};
    // One byte too many, and further down one too few, while the stored length stays as it was.
    Blob longer = bytes;
    longer.push_back(0);
    cases.push_back(longer);
    Blob shorter = bytes;
    shorter.pop_back();
    cases.push_back(shorter);
    // Puts four values in turn at each position, so the length, the names and the contents are all
    // hit. A document of n bytes gives 4n cases on top of the seven above.
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        for (const std::uint8_t byte : {std::uint8_t{0}, std::uint8_t{0x05}, std::uint8_t{0x7f}, std::uint8_t{0xff}}) {
            Blob changed = bytes;
            changed[at] = byte;
            cases.push_back(changed);
        }
    }
    for (const Blob& changed : cases) {
        expectSameFromBson(changed, registry.point, registry, std::to_string(changed.size()) + " bytes");
    }
}

}  // namespace
}  // namespace Zorun
