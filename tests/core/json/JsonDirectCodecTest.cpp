// The straight JSON and BSON writers held against the tree oracle (the document built
// and then dumped): the same bytes and the same errors, on seeded random values of
// every type code and on a table of edges.

#include "core/foundation/Zorun_Error.h"
#include "core/json/Zorun_JsonValueDecoder.h"
#include "core/json/Zorun_JsonValueEncoder.h"
#include "core/streams/Zorun_StreamBinaryCodec.h"
#include "core/values/Zorun_ValueDecoder.h"
#include "core/values/Zorun_ValueEncoder.h"
#include "json/JsonRandomValues.h"
#include "json/JsonTreeOracle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace Zorun {
namespace {

using Testing::JsonRandomValues;
using Testing::ValueRegistry;

// What a codec call gave: its bytes, or its error's component, domain, code and message.
struct Outcome {
    // Stays empty when the call threw. A call can also give zero bytes, so success is read from
    // error being empty, not from this field.
    std::string bytes;
    std::string error;

    bool operator==(const Outcome&) const = default;
};

// GoogleTest prints outcomes through this operator when a comparison fails. It branches on error
// because an empty bytes string is still a success.
std::ostream& operator<<(std::ostream& stream, const Outcome& outcome) {
    return stream << (outcome.error.empty() ? "bytes " + outcome.bytes : "error " + outcome.error);
}

// Runs the call and flattens what it gives into strings. Copying through begin and end lets one
// template serve JSON text as well as BSON bytes. Only Error becomes an Outcome; an exception of
// another type passes through and fails the test.
template <typename Call>
Outcome outcomeOf(Call&& call) {
    try {
        const auto result = call();
        return {std::string(result.begin(), result.end()), ""};
    } catch (const Error& error) {
        return {"", error.component() + "|" + error.domain() + "|" + std::to_string(error.code()) + "|" +
                        error.message()};
    }
}

// The output block handed to the block form of jsonEncode. It records what the writer asks of it,
// so expectSameText can check the calls as well as the bytes.
struct GrowingBlock final : JsonTextBlock {
    char* grow(std::size_t size) override {
        // The filler marks bytes the writer has not filled: one skipped inside the written range
        // shows up as '#' in the comparison. resize keeps the earlier bytes but may move them, so
        // the writer gets the current address back.
        text.resize(size, '#');
        return text.data();
    }
    char* admitNonAscii(std::size_t used) override {
        // EXPECT rather than ASSERT, because ASSERT returns without a value and would not compile
        // in a function that returns a pointer.
        EXPECT_FALSE(admittedAt) << "admitted twice";
        admittedAt = used;
        return text.data();
    }

    std::string text;
    std::optional<std::size_t> admittedAt;
};

// Compares the direct writer with the oracle and, if both succeed, runs the direct writer again
// into a block. The ASSERT macros return from this helper alone, so a caller's loop goes on to its
// next value after a failure.
void expectSameText(const std::shared_ptr<Value>& value, int indent, const std::string& what) {
    const Outcome direct = outcomeOf([&] { return JsonValueEncoder::jsonEncode(value, indent); });
    const Outcome tree = outcomeOf([&] { return Testing::treeJsonEncode(value, indent); });
    ASSERT_EQ(direct, tree) << what;
    if (direct.error.empty()) {
        // Into a block: the same bytes at its start, and whether they are ASCII.
        GrowingBlock block;
        const JsonValueWriter::Written written = JsonValueEncoder::jsonEncode(value, indent, block);
        // The block may have grown past what was written, so just the first written.size bytes
        // count.
        ASSERT_EQ(block.text.substr(0, written.size), direct.bytes) << what;
        const bool ascii = std::all_of(direct.bytes.begin(), direct.bytes.end(),
                                       [](char byte) { return static_cast<unsigned char>(byte) < 0x80; });
        ASSERT_EQ(written.ascii, ascii) << what;
        // The block was told before the first byte above 0x7F came, and only then.
        const std::size_t firstNonAscii =
            std::find_if(direct.bytes.begin(), direct.bytes.end(),
                         [](char byte) { return static_cast<unsigned char>(byte) >= 0x80; }) -
            direct.bytes.begin();
        ASSERT_EQ(block.admittedAt.has_value(), !ascii) << what;
        if (block.admittedAt) {
            // The call may come early but not late. For the quoted text "é" the first byte above
            // 0x7F is at index 1, so admittedAt may be 0 or 1, while 2 fails.
            ASSERT_LE(*block.admittedAt, firstNonAscii) << what;
        }
    }
}

void expectSameBson(const std::shared_ptr<ValueStructure>& value, const std::string& what) {
    const Outcome direct = outcomeOf([&] { return JsonValueEncoder::bsonEncode(value); });
    const Outcome tree = outcomeOf([&] { return Testing::treeBsonEncode(value); });
    ASSERT_EQ(direct, tree) << what;
}

// A structure holding the value in one field among two others, of a new type.
std::shared_ptr<ValueStructure> holding(const ValueRegistry& registry, const std::shared_ptr<Value>& value,
                                        int number) {
    // The number keeps the type names apart within one registry. The field names are declared out
    // of byte order, where "Before" (B is 0x42) comes ahead of "after" (a is 0x61), so a writer
    // that orders fields differently from the tree is caught. Only the value field is set here.
    const auto descriptor = TypeStructureDescriptor::make("Holder" + std::to_string(number), "");
    descriptor->addField("value", value->type(), "");
    descriptor->addField("after", TypeUInt32::instance(), "");
    descriptor->addField("Before", TypeString::instance(), "");
    const auto structure = ValueStructure::make(registry.definitions->createStructure(Testing::Garden, descriptor));
    structure->set("value", value);
    return structure;
}

TEST(JsonDirectCodec, RandomValuesWriteAsTheirDocuments) {
    const ValueRegistry registry;
    JsonRandomValues random(20261217, registry);
    random.allowInvalidText(true);
    for (int round = 0; round < 3000; ++round) {
        const std::shared_ptr<Type> type = random.type(3);
        const std::shared_ptr<Value> value = random.value(type);
        const std::string what = "round " + std::to_string(round) + " " + type->representation();
        // Every fifth round uses an indent of 0, 1 or 2 and the rest pass -1: round 5 gives 5 % 3
        // = 2, round 10 gives 1, round 7 gives -1.
        expectSameText(value, round % 5 == 0 ? round % 3 : -1, what);
        // The same value as the binary reader builds it (numbers in runs, structures in
        // shared blocks, packed stores).
        const auto codec = StreamBinaryCodec::instance();
        // The last argument alternates by round, so both of its settings are exercised on decoded
        // values.
        const std::shared_ptr<Value> read =
            ValueDecoder::decode(ValueEncoder::encode(value, codec), codec, type, registry.definitions, round % 2 == 0);
        expectSameText(read, -1, what + " read");
        if (round % 10 == 0 && type->typeCode() != TypeCode::Void) {
            expectSameBson(holding(registry, value, round), what);
        }
        if (type->typeCode() == TypeCode::Structure) {
            expectSameBson(ValueStructure::cast(value), what);
            expectSameBson(ValueStructure::cast(read), what + " read");
        }
    }
    // Records are drawn directly here, since the loop above meets this type only when type()
    // happens to pick it.
    for (int round = 0; round < 300; ++round) {
        const std::shared_ptr<Value> record = random.value(random.record());
        expectSameBson(ValueStructure::cast(record), "record " + std::to_string(round));
        const auto codec = StreamBinaryCodec::instance();
        expectSameBson(ValueStructure::cast(ValueDecoder::decode(ValueEncoder::encode(record, codec), codec,
                                                                 random.record(), registry.definitions, false)),
                       "record read " + std::to_string(round));
    }
}

TEST(JsonDirectCodec, EdgesWriteAsTheirDocuments) {
    const ValueRegistry registry;
    JsonRandomValues random(7, registry);
    std::vector<std::shared_ptr<Value>> values;
    for (const double number : {0.0, -0.0, std::nan(""), -std::nan(""), HUGE_VAL, -HUGE_VAL, 0.1, 0.3, 1.0 / 3.0,
                                1e15, 1e16, 1e17, 1e21, 1e22, 1e-4, 1e-5, 1e-7, 5e-324, 2.2250738585072014e-308,
                                1.7976931348623157e308, 9007199254740993.0, 123.456, -98765.4321e-10, 0.5, -12345.5,
                                0.00390625, 0.001953125, 999999999999999.0, 900719925474099.5, 4503599627370495.5}) {
        values.push_back(ValueDouble::make(number));
        // Narrowing gives floats edges of their own: 0.1 becomes the nearest float, about
        // 0.100000001490116 when seen as a double.
        values.push_back(ValueFloat::make(static_cast<float>(number)));
    }
    for (const float number : {std::numeric_limits<float>::max(), std::numeric_limits<float>::denorm_min(), 0.1f,
                               16777217.0f}) {
        values.push_back(ValueFloat::make(number));
    }
    values.push_back(ValueInt64::make(std::numeric_limits<std::int64_t>::min()));
    values.push_back(ValueInt64::make(std::numeric_limits<std::int64_t>::max()));
    values.push_back(ValueInt32::make(std::numeric_limits<std::int32_t>::min()));
    values.push_back(ValueInt32::make(std::numeric_limits<std::int32_t>::max()));
    values.push_back(ValueUInt32::make(std::numeric_limits<std::uint32_t>::max()));
    values.push_back(ValueUInt64::make(std::numeric_limits<std::uint64_t>::max()));
    // These four sit on either side of the signed limits: 2^63 - 1 and 2^63, then 2^31 - 1 and
    // 2^31. A writer that chooses an integer form by size has to switch between the members of a
    // pair.
    values.push_back(ValueUInt64::make(9223372036854775807ull));
    values.push_back(ValueUInt64::make(9223372036854775808ull));
    values.push_back(ValueUInt64::make(2147483647u));
    values.push_back(ValueUInt64::make(2147483648u));
    std::string controls;
    // Built byte by byte because the text starts with a NUL, where a string made from a plain
    // literal would end.
    for (int byte = 0; byte < 0x20; ++byte) {
        controls.push_back(static_cast<char>(byte));
    }
    // The texts before the empty string are valid. After it come a stray byte, cut-off sequences
    // and an encoded surrogate, on which both writers must give the same outcome.
    for (const std::string& text : {controls, std::string("\x7f\"\\/"), std::string("h\xC3\xA9 \xE2\x82\xAC \xF0\x9D\x84\x9E"),
                                    std::string(), std::string("a\xFF"), std::string("\xC3"), std::string("ok\xED\xA0\x80"),
                                    std::string("\xE2\x82")}) {
        values.push_back(ValueString::make(text));
    }
    values.push_back(ValueTuple::make(TypeTuple::make({}), {}));
    values.push_back(ValueVector::make(TypeVector::make(TypeString::instance()), false, nullptr));
    values.push_back(ValueMap::make(TypeMap::make(TypeString::instance(), TypeInt8::instance())));
    values.push_back(ValueXArray::make(TypeXArray::make(TypeInt8::instance())));
    values.push_back(ValueSet::make(TypeSet::make(TypeString::instance())));
    values.push_back(ValueAny::make(nullptr));
    values.push_back(ValueBlob::make(Blob{}));
    values.push_back(ValueStructure::make(random.record()));
    // Nesting to the decoders' limit.
    std::shared_ptr<Value> deep = ValueInt8::make(1);
    // Starting at 1 gives MaximumDepth - 1 vectors around the Int8, so the innermost value is at
    // level MaximumDepth. If the limit were 4, the text would be [[[1]]].
    for (std::size_t level = 1; level < JsonValueDecoder::MaximumDepth; ++level) {
        const auto vector = ValueVector::make(TypeVector::make(deep->type()), false, nullptr);
        vector->append(deep);
        deep = vector;
    }
    values.push_back(deep);
    int number = 0;
    for (const std::shared_ptr<Value>& value : values) {
        const std::string what = value->type()->representation() + " " + std::to_string(number);
        for (const int indent : {-1, 0, 3}) {
            expectSameText(value, indent, what);
        }
        // The holder would add one more level around a value already nested to the limit.
        if (value != deep) {
            expectSameBson(holding(registry, value, number), what);
        }
        ++number;
    }
}

}  // namespace
}  // namespace Zorun
