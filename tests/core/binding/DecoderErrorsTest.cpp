// The errors Python callers see when an object cannot be decoded: fixed codes, the
// component and domain of the binding, and the decode path at the end of the text.

#include "core/binding/P_ZorunDecoderErrors.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <regex>

namespace {

namespace Errors = P_ZorunDecoderErrors;

// One row of the table: an error that is already built, with the code and text it must carry.
// Component and domain are left out because they are the same for the whole table and the loop
// checks them.
struct DecoderErrorCase {
    Zorun::Error error;
    std::int64_t code;
    std::string message;
};

TEST(DecoderErrors, BuildersGiveTheirCodesAndTexts) {
    // The steps of a path are joined with dots, so this one reads 'checkValue.vector.at(2).uint32'
    // in the message. An empty path leaves empty quotes.
    const std::vector<std::string> path = {"checkValue", "vector", "at(2)", "uint32"};
    const std::vector<std::string> root = {"checkValue"};
    // For types, enumeration names and sizes, the builders take what was got before what was
    // expected, while the text names the expected one first: sizes 3 and 4 give "expected seq of
    // size 4, got 3". Swapped arguments of the same type would still compile, so these texts are
    // what guards the order.
    const std::vector<DecoderErrorCase> cases = {
        {Errors::expectedType(root, "str", "bool"), 0, "expected type 'bool', got 'str' while decoding 'checkValue'."},
        {Errors::conversionFailed({"checkValue", "int64"}, "LongLong"), 10,
         "Python As LongLong failed while decoding 'checkValue.int64'."},
        {Errors::valueNotInRange(root, "uint8"), 11,
         "value is not in the range of 'uint8' while decoding 'checkValue'."},
        {Errors::valueNotInRange(path, "uint32"), 11,
         "value is not in the range of 'uint32' while decoding 'checkValue.vector.at(2).uint32'."},
        {Errors::malformedEnumerationCase({}, "Color.red"), 20,
         "malformed enumeration case 'Color.red' while decoding ''."},
        {Errors::emptyEnumerationCase(root), 21, "empty enumeration case while decoding 'checkValue'."},
        {Errors::expectedEnumerationName(root, "Shape", "Color"), 22,
         "expected enumeration named 'Color', got 'Shape' while decoding 'checkValue'."},
        {Errors::expectedField(root, "Point", "x"), 23,
         "expected field 'x' for structure 'Point' while decoding 'checkValue'."},
        {Errors::unhandledPythonType({}, "object"), 23, "unhandled Python type 'object' while decoding ''."},
        {Errors::unregisteredMember({"key"}, "Club", "Concept"), 24,
         "unregister member 'Concept' in Club while decoding 'key'."},
        {Errors::requireBuffer({"checkValue", "blob"}), 40,
         "require a not empty continuous buffer of unsigned byte 'checkValue.blob'."},
        {Errors::requireBuffer({}), 40, "require a not empty continuous buffer of unsigned byte ''."},
        {Errors::expectedSequenceSize({"checkValue", "vec"}, 3, 4), 1,
         "expected seq of size 4, got 3 while decoding 'checkValue.vec'."},
        {Errors::expectedSequenceSize(root, std::numeric_limits<std::uint64_t>::max(), 0), 1,
         "expected seq of size 0, got 18446744073709551615 while decoding 'checkValue'."},
    };
    for (const DecoderErrorCase& c : cases) {
        // The expected text is streamed to tell which row failed, since the component alone would
        // look the same for the whole table.
        EXPECT_EQ(c.error.component(), "P_Zorun") << c.message;
        EXPECT_EQ(c.error.domain(), "P_ZorunDecoderErrors") << c.message;
        EXPECT_EQ(c.error.code(), c.code) << c.message;
        EXPECT_EQ(c.error.message(), c.message);
    }
}

TEST(DecoderErrors, TextFormNamesTheBindingDomain) {
    const Zorun::Error error = Errors::expectedField({"create", "Point"}, "Point", "y");
    // regex_match has to cover the whole text, so nothing may follow the final full stop. The part
    // in brackets varies and is matched just by its shape, some text on both sides of an at sign;
    // the rest is fixed.
    EXPECT_TRUE(std::regex_match(error.what(),
                                 std::regex(R"(\[[^@]+@[^\]]+\]:P_Zorun:P_ZorunDecoderErrors:23:expected field 'y' )"
                                            R"(for structure 'Point' while decoding 'create\.Point'\.)")))
        << error.what();
}

}  // namespace
