#include "core/commits/Zorun_CommitSynchronizer.h"
#include "core/foundation/Zorun_Formatting.h"
#include "core/types/Zorun_Keywords.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>

namespace Zorun {
namespace {

TEST(Formatting, DoubleRepresentation) {
    // Whole numbers are written out in full with ".0"; others get six significant digits, as %g
    // gives. So 1234567.0 stays exact while 1234567.5 becomes 1.23457e+06, and 123456.7 rounds to
    // 123457 without a ".0". The signs of zero and NaN are kept.
    const std::vector<std::pair<double, std::string>> cases = {
        {0.0, "0.0"},
        {-0.0, "-0.0"},
        {3.0, "3.0"},
        {-2.0, "-2.0"},
        {1e20, "100000000000000000000.0"},
        {1234567.0, "1234567.0"},
        {std::numeric_limits<double>::infinity(), "inf"},
        {-std::numeric_limits<double>::infinity(), "-inf"},
        {0.1, "0.1"},
        {2.5, "2.5"},
        {1.0 / 3.0, "0.333333"},
        {0.0000001, "1e-07"},
        {123456.7, "123457"},
        {1234567.5, "1.23457e+06"},
        {std::numeric_limits<double>::quiet_NaN(), "nan"},
        {-std::numeric_limits<double>::quiet_NaN(), "-nan"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(doubleRepresentation(value), text) << value;
    }
}

TEST(Formatting, FloatRepresentationWidensFirst) {
    // 0.1f widens to about 0.10000000149, which six significant digits bring back to 0.1.
    EXPECT_EQ(floatRepresentation(0.1f), "0.1");
    EXPECT_EQ(floatRepresentation(16777216.0f), "16777216.0");
    EXPECT_EQ(floatRepresentation(-1.5f), "-1.5");
}

TEST(Formatting, FixedTexts) {
    EXPECT_EQ(floatToText(1.5f), "1.500000");
    EXPECT_EQ(floatToText(0.1f), "0.100000");
    EXPECT_EQ(doubleToText(1.5), "1.500000000000000");
    EXPECT_EQ(doubleToText(-0.25), "-0.250000000000000");
}

TEST(Formatting, NumbersIgnoreTheProcessLocale) {
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // Copied, because a later setlocale call may overwrite the string behind the pointer.
    const std::string saved = previous != nullptr ? previous : "C";
    ASSERT_NE(std::setlocale(LC_NUMERIC, "de_DE.UTF-8"), nullptr) << "scripts/setup.sh installs this locale";
    // Proves the comma is really in force; otherwise the checks below would pass without testing
    // anything.
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    EXPECT_EQ(doubleRepresentation(2.5), "2.5");
    EXPECT_EQ(doubleToText(1.5), "1.500000000000000");
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(Formatting, ByteSizes) {
    // Sizes are cut, not rounded: 1048575 is one byte short of 1024 KB and shows 1023 KB. Plain
    // bytes end with a space, and 5 << 30 stays in MB.
    const std::vector<std::pair<std::uint64_t, std::string>> cases = {
        {0, "0 Byte "},       {1023, "1023 Byte "},  {1024, "1 KB"},
        {1048575, "1023 KB"}, {1048576, "1 MB"},     {5ull << 30, "5120 MB"},
    };
    for (const auto& [size, text] : cases) {
        EXPECT_EQ(byteSizeText(size), text) << size;
    }
}

TEST(Formatting, Durations) {
    // One second already counts as seconds, but exactly 0.001 is still 1000 us, and the next steps
    // likewise give 1000 ns and 1000.00 ps. Seconds and picoseconds carry two decimals, the units
    // between them none, so 2.6 us shows as 3 us.
    const std::vector<std::pair<double, std::string>> cases = {
        {2.5, "2.50 sec"},       {1.0, "1.00 sec"},  {0.25, "250 ms"},       {0.001, "1000 us"},
        {0.0000026, "3 us"},     {0.000001, "1000 ns"}, {0.000000001, "1000.00 ps"}, {0.0, "0.00 ps"},
    };
    for (const auto& [seconds, text] : cases) {
        EXPECT_EQ(durationText(seconds), text) << seconds;
    }
}

TEST(Formatting, TypeCodeAndTokenNames) {
    EXPECT_EQ(dataTypeName(TypeCode::Void), "void");
    EXPECT_EQ(dataTypeName(TypeCode::Enumeration), "enum");
    EXPECT_EQ(dataTypeName(TypeCode::AnyConcept), "any_concept");
    EXPECT_EQ(dataTypeName(static_cast<TypeCode>(33)), "???");
    EXPECT_EQ(dataTypeName(static_cast<TypeCode>(255)), "???");
    EXPECT_EQ(tokenName(StreamToken::Bool), "bool");
    EXPECT_EQ(tokenName(static_cast<StreamToken>(11)), "blob_id");
    EXPECT_EQ(tokenName(StreamToken::Blob), "blob");
    // Array and Reserved are real enumerators, yet have no name of their own.
    EXPECT_EQ(tokenName(StreamToken::Array), "???");
    EXPECT_EQ(tokenName(StreamToken::Reserved), "???");
}

TEST(Formatting, EnumerationNames) {
    EXPECT_EQ(pathComponentTypeName(PathComponentType::Element), "Element");
    EXPECT_EQ(pathComponentTypeName(static_cast<PathComponentType>(7)), "???");
    EXPECT_EQ(commitTypeName(CommitType::Merge), "Merge");
    EXPECT_EQ(commitTypeName(static_cast<CommitType>(-1)), "???");
    EXPECT_EQ(typeReferenceDomainName(ZLMTypeReferenceDomain::AnyConcept), "AnyConcept");
    EXPECT_EQ(literalDomainName(ZLMLiteralDomain::EnumerationCase), "EnumerationCase");
    EXPECT_EQ(literalDomainName(static_cast<ZLMLiteralDomain>(8)), "???");
    EXPECT_EQ(transactionModeName(TransactionMode::Exclusive), "Exclusive");
    EXPECT_EQ(opcodeTypeName(ValueOpcodeType::DocumentSet), "Document_Set");
    EXPECT_EQ(opcodeTypeName(ValueOpcodeType::XArrayRemove), "XArray_Remove");
    EXPECT_EQ(opcodeTypeName(static_cast<ValueOpcodeType>(10)), "???");
    EXPECT_EQ(synchronizerModeName(static_cast<std::int32_t>(CommitSynchronizer::Mode::Sync)), "Sync");
    EXPECT_EQ(synchronizerModeName(0), "Fetch");
    EXPECT_EQ(synchronizerModeName(-1), "???");
    EXPECT_EQ(documentNodeTypeName(DocumentNodeType::MapEntry), "MapEntry");
    EXPECT_EQ(documentNodeTypeName(DocumentNodeType::Key), "Key");
    EXPECT_EQ(documentNodeTypeName(static_cast<DocumentNodeType>(15)), "???");
}

TEST(Keywords, TableOrderAndTypeCodes) {
    const auto& all = Keywords::all();
    EXPECT_EQ(*all.front(), "void");
    EXPECT_EQ(*all[1], "bool");
    EXPECT_EQ(*all[26], "variant");
    EXPECT_EQ(*all[31], "is a");
    EXPECT_EQ(*all.back(), "nil");
    const std::vector<std::string> definitionCodes = {"enum", "struct", "key", "concept", "club", "any_concept"};
    // Code and table position need not agree here: position 31 holds "is a", while code 31 is
    // "club", entry 31 - 27 = 4 of the list above.
    for (std::uint8_t code = 27; code <= 32; ++code) {
        EXPECT_EQ(*Keywords::ofTypeCode(code), definitionCodes[code - 27]);
    }
    for (std::uint8_t code = 0; code <= 26; ++code) {
        // Compares the pointers, not the texts: for 0 to 26 the code is the position, and the very
        // same entry must come back.
        EXPECT_EQ(Keywords::ofTypeCode(code), all[code]);
    }
    EXPECT_EQ(Keywords::ofTypeCode(33), nullptr);
}

}  // namespace
}  // namespace Zorun
