/*
 * Tests the number parsing in three forms: try parses that return an empty optional on failure,
 * checked parses that throw, and narrowings that start from a number. The checked forms take a
 * component and a context, which must come back in the error. A text that is no number of its kind
 * and a number too large for the target type give different codes, and expectNumberParserError
 * compares the code and the whole message. Side effects are covered too: the process locale must
 * not change the result, and errno is touched only when the conversion sets it.
 */
#include "core/foundation/Zorun_NumberParser.h"
#include "core/foundation/Zorun_NumberParserErrors.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cfloat>
#include <clocale>
#include <cmath>
#include <functional>
#include <limits>

namespace Zorun {
namespace {

namespace NP = NumberParser;

const std::string numberTestComponent = "Zorun.NumberParserTest";
const std::string numberTestContext = "convertDefaultValue";

// Runs the call, which must raise a NumberParserErrors record with the test's
// component and context, the code and the message.
void expectNumberParserError(const std::function<void()>& call, std::int64_t code, const std::string& message) {
    try {
        // An exception of another type is not caught here and makes the calling test fail.
        call();
        // Reached only if the call returned normally. The failure is recorded and the caller goes
        // on with its next case.
        ADD_FAILURE() << "no error, expected: " << message;
    } catch (const Error& e) {
        EXPECT_EQ(e.component(), numberTestComponent);
        EXPECT_EQ(e.domain(), "NumberParserErrors");
        EXPECT_EQ(e.code(), code) << e.message();
        EXPECT_EQ(e.message(), message);
    }
}

// The integer texts of the edge cases with what every integer try parse gives;
// nothing is written as -1000 (no value of these cases).
constexpr std::int64_t noInteger = -1000;
// There is no column for uint64, because its upper half does not fit the int64 used for the
// expected values; it has a test of its own.
struct NumberIntegerCase {
    std::string text;
    std::int64_t uint8, uint16, uint32, int8, int16, int32, int64;
};

TEST(NumberParser, IntegerTryParses) {
    // Parsing is decimal, skips leading white space and stops at the first character that does not
    // belong to the number, so "42abc" gives 42 and "0x1F" gives 0. Any minus sign makes an
    // unsigned parse fail, even for "-0". The last case passes its length of 6 so that the zero
    // byte stays in the string; parsing ends there with 12.
    const std::vector<NumberIntegerCase> cases = {
        {"", noInteger, noInteger, noInteger, noInteger, noInteger, noInteger, noInteger},
        {"42", 42, 42, 42, 42, 42, 42, 42},
        {"   42", 42, 42, 42, 42, 42, 42, 42},
        {"+42", 42, 42, 42, 42, 42, 42, 42},
        {"42abc", 42, 42, 42, 42, 42, 42, 42},
        {"abc", noInteger, noInteger, noInteger, noInteger, noInteger, noInteger, noInteger},
        {"0x1F", 0, 0, 0, 0, 0, 0, 0},
        {"-5", noInteger, noInteger, noInteger, -5, -5, -5, -5},
        {"-0", noInteger, noInteger, noInteger, 0, 0, 0, 0},
        {" -5", noInteger, noInteger, noInteger, -5, -5, -5, -5},
        {"\t\n-0", noInteger, noInteger, noInteger, 0, 0, 0, 0},
        {" - 5", noInteger, noInteger, noInteger, noInteger, noInteger, noInteger, noInteger},
        {"-128", noInteger, noInteger, noInteger, -128, -128, -128, -128},
        {"-129", noInteger, noInteger, noInteger, noInteger, -129, -129, -129},
        {"255", 255, 255, 255, noInteger, 255, 255, 255},
        {"256", noInteger, 256, 256, noInteger, 256, 256, 256},
        {"65536", noInteger, noInteger, 65536, noInteger, noInteger, 65536, 65536},
        {"4294967295", noInteger, noInteger, 4294967295, noInteger, noInteger, noInteger, 4294967295},
        {"4294967296", noInteger, noInteger, noInteger, noInteger, noInteger, noInteger, 4294967296},
        {"-2147483648", noInteger, noInteger, noInteger, noInteger, noInteger, -2147483648ll, -2147483648ll},
        {"9223372036854775807", noInteger, noInteger, noInteger, noInteger, noInteger, noInteger, 9223372036854775807ll},
        {"9223372036854775808", noInteger, noInteger, noInteger, noInteger, noInteger, noInteger, noInteger},
        {"99999999999999999999", noInteger, noInteger, noInteger, noInteger, noInteger, noInteger, noInteger},
        {std::string("12\0 34", 6), 12, 12, 12, 12, 12, 12, 12},
    };
    // Brings every result to an optional of int64 so that one comparison serves all seven types.
    // The cast loses nothing, as the widest unsigned type passed in is uint32, and 8-bit values
    // are printed as numbers instead of characters.
    const auto expectSame = [](const auto& parsed, std::int64_t expected, const std::string& text, const char* type) {
        const std::optional<std::int64_t> got =
            parsed ? std::optional<std::int64_t>(static_cast<std::int64_t>(*parsed)) : std::nullopt;
        const std::optional<std::int64_t> wanted = expected == noInteger ? std::nullopt : std::optional(expected);
        EXPECT_EQ(got, wanted) << type << " of '" << text << "'";
    };
    for (const NumberIntegerCase& c : cases) {
        expectSame(NP::tryParseUInt8(c.text), c.uint8, c.text, "uint8");
        expectSame(NP::tryParseUInt16(c.text), c.uint16, c.text, "uint16");
        expectSame(NP::tryParseUInt32(c.text), c.uint32, c.text, "uint32");
        expectSame(NP::tryParseInt8(c.text), c.int8, c.text, "int8");
        expectSame(NP::tryParseInt16(c.text), c.int16, c.text, "int16");
        expectSame(NP::tryParseInt32(c.text), c.int32, c.text, "int32");
        expectSame(NP::tryParseInt64(c.text), c.int64, c.text, "int64");
    }
}

TEST(NumberParser, UInt64TryParse) {
    EXPECT_EQ(NP::tryParseUInt64("18446744073709551615"), std::numeric_limits<std::uint64_t>::max());
    EXPECT_EQ(NP::tryParseUInt64("  +7"), 7u);
    EXPECT_FALSE(NP::tryParseUInt64("18446744073709551616"));
    // A minus sign after white space would otherwise wrap round to 18446744073709551611.
    for (const std::string text : {"-5", " -5", "\t -5", "-0", " -0", "\n\v\f\r-1"}) {
        EXPECT_FALSE(NP::tryParseUInt64(text)) << text;
        EXPECT_FALSE(NP::tryParseUnsignedInteger(text)) << text;
    }
}

TEST(NumberParser, RealTryParses) {
    EXPECT_EQ(NP::tryParseDouble("1.5"), 1.5);
    // The blank is skipped and the x ends the number: -2.25 * 10 = -22.5.
    EXPECT_EQ(NP::tryParseFloat(" -2.25e1x"), -22.5f);
    // Reals accept hexadecimal, 1 * 16 + 15 = 31, where the integer parses above stop at the x and
    // give 0.
    EXPECT_EQ(NP::tryParseDouble("0x1F"), 31.0);
    EXPECT_EQ(NP::tryParseFloat("0x1F"), 31.0f);
    EXPECT_FALSE(NP::tryParseDouble(""));
    EXPECT_FALSE(NP::tryParseFloat("abc"));
    EXPECT_EQ(NP::tryParseDouble("1e39"), 1e39);
    // 1e39 fits a double but lies above the largest float, about 3.4e38. 1e400 is too large even
    // for a double.
    EXPECT_FALSE(NP::tryParseFloat("1e39"));
    EXPECT_FALSE(NP::tryParseFloat("1e400"));
    EXPECT_FALSE(NP::tryParseDouble("1e400"));
    // The largest float is accepted; a double just above it is refused although it
    // would round to the largest float.
    EXPECT_EQ(NP::tryParseFloat("3.4028234663852886e38"), FLT_MAX);
    EXPECT_EQ(NP::tryParseFloat("-3.4028234663852886e38"), -FLT_MAX);
    EXPECT_FALSE(NP::tryParseFloat("3.4028235e38"));
    // Infinity is larger than FLT_MAX but is not an overflow, so the range check has to let it
    // through.
    for (const std::string text : {"inf", "-inf", "infinity", "INF"}) {
        // Stops the test on an empty optional, which the lines below would otherwise dereference.
        ASSERT_TRUE(NP::tryParseFloat(text)) << text;
        EXPECT_TRUE(std::isinf(*NP::tryParseFloat(text))) << text;
        EXPECT_TRUE(std::isinf(*NP::tryParseDouble(text))) << text;
    }
    EXPECT_EQ(*NP::tryParseDouble("-inf"), -std::numeric_limits<double>::infinity());
    // NaN is not equal to itself, so the check needs isnan and not a comparison.
    EXPECT_TRUE(std::isnan(*NP::tryParseFloat("nan")));
    EXPECT_TRUE(std::isnan(*NP::tryParseDouble("NaN")));
}

TEST(NumberParser, RealsIgnoreTheProcessLocale) {
    // A null locale only asks for the current name. The text is copied at once, because a later
    // setlocale call may overwrite it.
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    const std::string saved = previous != nullptr ? previous : "C";
    // Ends the test if the locale is missing, since under the default one the checks below would
    // pass without proving anything.
    ASSERT_NE(std::setlocale(LC_NUMERIC, "de_DE.UTF-8"), nullptr) << "scripts/setup.sh installs this locale";
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    EXPECT_EQ(NP::tryParseDouble("1.5"), 1.5);
    EXPECT_EQ(NP::tryParseFloat("-0.25"), -0.25f);
    // The comma is the decimal point of the active locale, yet it ends the number here, so 1 is
    // left.
    EXPECT_EQ(NP::tryParseDouble("1,5"), 1.0);
    EXPECT_EQ(NP::parseDouble(numberTestComponent, numberTestContext, "2.5e-1"), 0.25);
    // The locale belongs to the whole process, so it is put back for the tests that follow.
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(NumberParser, BoolTakesOnlyTheExactWords) {
    EXPECT_EQ(NP::tryParseBool("true"), true);
    // Asks for an optional that holds false; an empty one would not be equal to it.
    EXPECT_EQ(NP::tryParseBool("false"), false);
    for (const std::string text : {"", "True", "TRUE", "False", " true", "true ", "1", "0", "yes"}) {
        // Tests for an empty optional, so a text that parsed to false would fail here as well.
        EXPECT_FALSE(NP::tryParseBool(text)) << text;
    }
}

TEST(NumberParser, CheckedParsesRaiseTheConversionOrTheRangeError) {
    const std::string& k = numberTestComponent;
    const std::string& x = numberTestContext;
    // The accepted values are mostly the limits of their types; the errors further down often use
    // the next number beyond.
    EXPECT_EQ(NP::parseUInt8(k, x, " 255"), 255);
    EXPECT_EQ(NP::parseUInt64(k, x, "18446744073709551615"), std::numeric_limits<std::uint64_t>::max());
    EXPECT_EQ(NP::parseInt8(k, x, "-128"), -128);
    EXPECT_EQ(NP::parseInt16(k, x, "-32768"), -32768);
    EXPECT_EQ(NP::parseInt32(k, x, "2147483647"), 2147483647);
    EXPECT_EQ(NP::parseInt64(k, x, "-9223372036854775808"), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(NP::parseUInt16(k, x, "65535"), 65535);
    EXPECT_EQ(NP::parseUInt32(k, x, "4294967295"), 4294967295u);
    EXPECT_EQ(NP::parseFloat(k, x, "0.5"), 0.5f);
    EXPECT_EQ(NP::parseDouble(k, x, "1e300"), 1e300);

    const std::string suffix = " [" + x + "].";
    // Code 0 stands for a text that is no unsigned integer, 1 for no integer, 2 for no real and 10
    // for a number outside the target type. The text is quoted as given, so an empty one leaves
    // the message starting with a blank.
    expectNumberParserError([&] { NP::parseUInt8(k, x, ""); }, 0, " is not in a unsigned integer" + suffix);
    expectNumberParserError([&] { NP::parseUInt32(k, x, "-5"); }, 0, "-5 is not in a unsigned integer" + suffix);
    expectNumberParserError([&] { NP::parseUInt64(k, x, " -5"); }, 0, " -5 is not in a unsigned integer" + suffix);
    expectNumberParserError([&] { NP::parseUInt8(k, x, "256"); }, 10, "256 is not in the range of uint8_t" + suffix);
    expectNumberParserError([&] { NP::parseUInt16(k, x, "65536"); }, 10, "65536 is not in the range of uint16_t" + suffix);
    expectNumberParserError([&] { NP::parseUInt32(k, x, "4294967296"); }, 10,
                      "4294967296 is not in the range of uint32_t" + suffix);
    // Twenty nines exceed 18446744073709551615, the largest 64-bit value, so even the 8-bit parse
    // reports the conversion error 0. 256 can be read as a number and gives the range error 10
    // instead.
    const std::string nines(20, '9');
    expectNumberParserError([&] { NP::parseUInt8(k, x, nines); }, 0, nines + " is not in a unsigned integer" + suffix);
    expectNumberParserError([&] { NP::parseUInt16(k, x, nines); }, 0, nines + " is not in a unsigned integer" + suffix);
    expectNumberParserError([&] { NP::parseUInt32(k, x, nines); }, 0, nines + " is not in a unsigned integer" + suffix);
    expectNumberParserError([&] { NP::parseUInt64(k, x, nines); }, 0, nines + " is not in a unsigned integer" + suffix);
    expectNumberParserError([&] { NP::parseInt8(k, x, "-129"); }, 10, "-129 is not in the range of int8_t" + suffix);
    expectNumberParserError([&] { NP::parseInt16(k, x, "x"); }, 1, "x is not in a integer" + suffix);
    expectNumberParserError([&] { NP::parseInt32(k, x, "2147483648"); }, 10,
                      "2147483648 is not in the range of int32_t" + suffix);
    // One above the largest int64. No wider type has read it first, so this is the conversion
    // error 1 and not the range error 10.
    expectNumberParserError([&] { NP::parseInt64(k, x, "9223372036854775808"); }, 1,
                      "9223372036854775808 is not in a integer" + suffix);
    // 1e39 can be read as a double and then fails the float range with code 10; 1e400 cannot be
    // read at all and gives code 2.
    expectNumberParserError([&] { NP::parseFloat(k, x, "1e39"); }, 10, "1e39 is not in the range of float" + suffix);
    expectNumberParserError([&] { NP::parseFloat(k, x, "1e400"); }, 2, "1e400 is not in a real" + suffix);
    expectNumberParserError([&] { NP::parseDouble(k, x, "1e400"); }, 2, "1e400 is not in a real" + suffix);
    expectNumberParserError([&] { NP::parseReal(k, x, " ."); }, 2, " . is not in a real" + suffix);
}

TEST(NumberParser, NarrowingsRaiseWithTheNumberAsText) {
    const std::string& k = numberTestComponent;
    const std::string& x = numberTestContext;
    EXPECT_EQ(NP::narrowUInt8(k, x, 255), 255);
    EXPECT_EQ(NP::narrowInt16(k, x, -32768), -32768);
    EXPECT_EQ(NP::narrowUInt32(k, x, 4294967295u), 4294967295u);
    // As with the parses, infinity is passed on and not reported as out of range.
    EXPECT_TRUE(std::isinf(NP::narrowFloat(k, x, -std::numeric_limits<double>::infinity())));
    EXPECT_EQ(NP::narrowFloat(k, x, 1.5), 1.5f);
    EXPECT_EQ(NP::tryNarrowUInt64(std::int64_t{-3}), -3);
    EXPECT_EQ(NP::tryNarrowDouble(-0.5), -0.5);

    const std::string suffix = " [" + x + "].";
    // A narrowing has no source text, so the message writes the number out in decimal: 70000
    // against a limit of 65535.
    expectNumberParserError([&] { NP::narrowUInt16(k, x, 70000); }, 10, "70000 is not in the range of uint16_t" + suffix);
    expectNumberParserError([&] { NP::narrowUInt8(k, x, 256); }, 10, "256 is not in the range of uint8_t" + suffix);
    expectNumberParserError([&] { NP::narrowUInt32(k, x, 4294967296u); }, 10,
                      "4294967296 is not in the range of uint32_t" + suffix);
    expectNumberParserError([&] { NP::narrowInt8(k, x, -200); }, 10, "-200 is not in the range of int8_t" + suffix);
    expectNumberParserError([&] { NP::narrowInt32(k, x, 2147483648ll); }, 10,
                      "2147483648 is not in the range of int32_t" + suffix);
    // printf's "%f" of the double nearest to -3.5e38, as Python's "%f" writes it.
    expectNumberParserError([&] { NP::narrowFloat(k, x, -3.5e38); }, 10,
                      "-350000000000000001565567347835409530880.000000 is not in the range of float" + suffix);
}

TEST(NumberParser, ErrnoIsKeptUnlessTheConversionSetsIt) {
    // A marker value that differs from ERANGE, so any write to errno by the calls below would
    // show.
    errno = 1234;
    EXPECT_EQ(NP::tryParseUInt8("42"), 42);
    EXPECT_EQ(errno, 1234);
    // A refusal because of the sign leaves errno alone.
    EXPECT_FALSE(NP::tryParseUInt8("-1"));
    EXPECT_EQ(errno, 1234);
    // Here the conversion itself overflows and sets ERANGE, which stays visible to the caller;
    // code that relies on errno must read it before such a parse.
    EXPECT_FALSE(NP::tryParseUInt64("99999999999999999999"));
    EXPECT_EQ(errno, ERANGE);
}

TEST(NumberParserErrors, MessagesJoinTheTextPhraseAndContext) {
    const Error range = NumberParserErrors::notInRange("Zorun.BlobLayout", "parse", "300", "uint8_t");
    EXPECT_EQ(range.component(), "Zorun.BlobLayout");
    EXPECT_EQ(range.domain(), "NumberParserErrors");
    EXPECT_EQ(range.code(), 10);
    EXPECT_EQ(range.message(), "300 is not in the range of uint8_t [parse].");
    // An empty context keeps its brackets.
    EXPECT_EQ(NumberParserErrors::notAnInteger("c", "", "x").message(), "x is not in a integer [].");
    // The blanks of the text are kept, which is why two spaces follow the 5.
    EXPECT_EQ(NumberParserErrors::notAReal("c", "parse", " 1,5 ").message(), " 1,5  is not in a real [parse].");
    EXPECT_EQ(NumberParserErrors::notAnUnsignedInteger("c", "parse", "-1").code(), 0);
    EXPECT_EQ(NumberParserErrors::notAnInteger("c", "parse", "-1").code(), 1);
    EXPECT_EQ(NumberParserErrors::notAReal("c", "parse", "-1").code(), 2);
}

}  // namespace
}  // namespace Zorun
