/*
 * Checks that base64 encoding and decoding agree with known texts, undo each other at many
 * lengths, and refuse bad input with a precise error. Known texts run in both directions, so a
 * mistake made the same way in encode and decode cannot cancel out. The round trips then cover
 * lengths the table does not have. The fault tests take a valid text or a short bad one and look
 * at the message of the thrown Error, because the code and domain are the same for the faults
 * listed here.
 */
#include "core/blobs/Zorun_Base64.h"
#include "core/foundation/Zorun_Error.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Zorun {
namespace {

using namespace std::string_view_literals;

// Copies by the view's length, so zero bytes inside the text are kept. A char above 0x7f becomes
// the same byte value whether or not char is signed.
Blob bytesOf(std::string_view text) { return Blob(text.begin(), text.end()); }

// Both views point into string literals, which live as long as the program, so the table owns no
// text.
struct Base64Case {
    // Written with the sv suffix in the table because the data may hold a zero byte: the row
    // starting a3 a1 00 would stop after two bytes if its length were found by searching for a
    // NUL.
    std::string_view bytes;
    std::string_view text;
};

// RFC 4648 section 10, then random inputs encoded by Python's base64.b64encode,
// long enough to cross from the 6-byte steps to the 3-byte steps and the padded tail.
const std::vector<Base64Case> Base64KnownTexts = {
    {""sv, ""},
    {"f"sv, "Zg=="},
    {"fo"sv, "Zm8="},
    {"foo"sv, "Zm9v"},
    {"foob"sv, "Zm9vYg=="},
    {"fooba"sv, "Zm9vYmE="},
    {"foobar"sv, "Zm9vYmFy"},
    {"\x32\x6e\x4e\x9d\x2a"sv, "Mm5OnSo="},
    {"\x57\x4b\x15\x90\x3d\x7b"sv, "V0sVkD17"},
    {"\x76\x61\xb9\x71\xe2\x31\xfc"sv, "dmG5ceIx/A=="},
    {"\x76\x86\xf1\x26\x81\xd5\x1f\x1a"sv, "dobxJoHVHxo="},
    {"\xc5\x2d\xba\xfa\x60\x6b\xd3\x77\x1e"sv, "xS26+mBr03ce"},
    {"\xc5\x35\xab\xdb\x8f\x54\xa9\x21\x27\xb1\x43\x04\x80"sv, "xTWr249UqSEnsUMEgA=="},
    {"\x92\x71\xc4\x4a\xdf\x29\xc2\xa1\x40\x78\xcc\xba\xd7\x26"sv, "knHESt8pwqFAeMy61yY="},
    {"\xa3\xa1\x00\x4c\x63\xea\x0b\x7d\x51\x7c\x28\x51\x04\xe9\xff\xf5\x86\x91\x22\x1d\x21\x0c\xb2\x3f\x5b\x78"
     "\x29\x12\x1b\x30\x2b"sv,
     "o6EATGPqC31RfChRBOn/9YaRIh0hDLI/W3gpEhswKw=="},
    {"\xa4\xa0\xaf\xb3\x2a\xf1\x19\x20\x3a\xf0\xc5\x2f\xc6\x10\xed\x2f\x15\xed\x65\x13\x24\x31\x03\x9e\x5c\xb6"
     "\x66\xbb\xe9\x15\x33\x1b\x16\xb2\x21\xc7\xfe\xb3\x8a\x39\xee\x26\x7a\xe2\x48\x2a\xb5"sv,
     "pKCvsyrxGSA68MUvxhDtLxXtZRMkMQOeXLZmu+kVMxsWsiHH/rOKOe4meuJIKrU="},
};

TEST(Base64, EncodesAndDecodesKnownTexts) {
    for (const Base64Case& known : Base64KnownTexts) {
        EXPECT_EQ(Base64::encode(bytesOf(known.bytes)), known.text) << known.text;
        EXPECT_EQ(Base64::decode(known.text), bytesOf(known.bytes)) << known.text;
    }
}

TEST(Base64, EveryByteValueMatchesPython) {
    // 256 is 85 groups of three and one byte left over, so this input also ends in a padded group:
    // 86 groups give 344 characters, the last two of them "=".
    Blob all(256);
    for (std::size_t i = 0; i < all.size(); ++i) {
        all[i] = static_cast<std::uint8_t>(i);
    }
    const std::string text =
        "AAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHh8gISIjJCUmJygpKissLS4vMDEyMzQ1Njc4OTo7PD0+P0BBQkNERUZHSElKS0xNTk9Q"
        "UVJTVFVWV1hZWltcXV5fYGFiY2RlZmdoaWprbG1ub3BxcnN0dXZ3eHl6e3x9fn+AgYKDhIWGh4iJiouMjY6PkJGSk5SVlpeYmZqbnJ2en6Ch"
        "oqOkpaanqKmqq6ytrq+wsbKztLW2t7i5uru8vb6/wMHCw8TFxsfIycrLzM3Oz9DR0tPU1dbX2Nna29zd3t/g4eLj5OXm5+jp6uvs7e7v8PHy"
        "8/T19vf4+fr7/P3+/w==";
    EXPECT_EQ(Base64::encode(all), text);
    EXPECT_EQ(Base64::decode(text), all);
}

// The generator is taken by reference so that its state moves on between calls; a copy would give
// the same bytes again. The cast keeps the low 8 bits of each number.
Blob randomBytes(std::size_t size, std::mt19937& random) {
    Blob bytes(size);
    for (std::uint8_t& byte : bytes) {
        byte = static_cast<std::uint8_t>(random());
    }
    return bytes;
}

// Long inputs are handled in blocks and short ones, and every tail, byte by byte.
TEST(Base64, RoundTripsEveryLengthAcrossBlocks) {
    // A fixed seed gives the same inputs on each run, so a failing size can be repeated.
    std::mt19937 random(7);
    for (std::size_t size = 0; size <= 200; ++size) {
        const Blob bytes = randomBytes(size, random);
        const std::string text = Base64::encode(bytes);
        // The division rounds up to whole groups of three bytes: size 0 gives 0 characters, sizes
        // 1 to 3 give 4, and size 4 gives 8.
        EXPECT_EQ(text.size(), (size + 2) / 3 * 4);
        EXPECT_EQ(Base64::decode(text), bytes) << size;
    }
}

TEST(Base64, FaultIsFoundAtEveryPosition) {
    std::mt19937 random(11);
    // 120 is a multiple of three, so the text has no padding of its own, and a "=" written into it
    // is the sole one.
    const std::string valid = Base64::encode(randomBytes(120, random));
    ASSERT_EQ(valid.size(), 160U);
    for (std::size_t position = 0; position < valid.size(); ++position) {
        for (const char bad : {'*', '='}) {
            // With position 159 replaced by "=", the last group has three characters and one
            // padding sign, which decodes.
            if (bad == '=' && position == valid.size() - 1) {
                continue;  // a "=" last is padding, and valid
            }
            std::string text = valid;
            text[position] = bad;
            try {
                Base64::decode(text);
                // Reached when decode did not throw. ADD_FAILURE records the failure without
                // leaving the test, so the remaining positions are still tried.
                ADD_FAILURE() << "no error at " << position << " for " << bad;
            } catch (const Error& error) {
                EXPECT_EQ(error.message(), bad == '*' ? "Invalid character in base64!" : "Invalid padding in base64!")
                    << position;
            }
        }
    }
}

TEST(Base64, UnusedBitsOfThePaddedGroupAreIgnored) {
    // "R" is 010001 and its last four bits lie beyond the single byte of the group, so "YR=="
    // gives the same "a" as the canonical "YQ==".
    EXPECT_EQ(Base64::decode("YR=="), bytesOf("a"));
    // Here two bits are left over: "J" is 001001 where the canonical "I" is 001000.
    EXPECT_EQ(Base64::decode("YWJ="), bytesOf("ab"));
}

TEST(Base64, RefusesBadTexts) {
    const std::string length = "Invalid base64 length!";
    const std::string character = "Invalid character in base64!";
    const std::string padding = "Invalid padding in base64!";
    // The views keep their full length, which matters for the row with a zero byte: cut at the NUL
    // it would have two characters and fail for its length instead. In "YQ=*" the "=" is still
    // allowed as third character, so the fault is the "*" after it.
    const std::vector<std::pair<std::string_view, std::string>> cases = {
        {"YWJ"sv, length},
        {"YWJjY"sv, length},
        {"YW J"sv, character},
        {"YW-j"sv, character},
        {"YW_j"sv, character},
        {"YWJ\n"sv, character},
        {"YW\xc3\xa9"sv, character},
        {"YW\0j"sv, character},
        {"*WJjYWJj"sv, character},
        {"YWJjYW-j"sv, character},
        {"YQ=*"sv, character},
        {"Y==="sv, padding},
        {"===="sv, padding},
        {"=WJj"sv, padding},
        {"Y=J="sv, padding},
        {"YQ==YWJj"sv, padding},
        {"YWJjY=Jj"sv, padding},
        {"YWJjYWJ=YWJj"sv, padding},
        // A "=" third with data fourth would drop that character silently.
        {"YQ=A"sv, padding},
        // The first fault from the left is the one reported.
        {"YQ==YW-j"sv, padding},
        {"YW-jYQ=="sv, character},
    };
    for (const auto& [text, message] : cases) {
        try {
            Base64::decode(text);
            ADD_FAILURE() << "no error for " << text;
        } catch (const Error& error) {
            EXPECT_EQ(error.message(), message) << text;
            EXPECT_EQ(error.component(), "Zorun.Base64");
            EXPECT_EQ(error.domain(), "Base64Errors");
            // The three kinds of fault share code 0, so a caller can tell them apart by the
            // message alone.
            EXPECT_EQ(error.code(), 0);
        }
    }
}

}  // namespace
}  // namespace Zorun
