/*
 * Checks how 20-byte ids are read from 40 hex digits, written back, compared, hashed and computed
 * from content. Some cases use BlobId and others CommitId; the class name shows in the component
 * and domain of the error. On bad text parse throws an Error with a code and a message, while
 * tryParse returns an empty optional.
 */
#include "core/foundation/Zorun_BlobId.h"
#include "core/foundation/Zorun_CommitId.h"

#include <gtest/gtest.h>

#include <thread>

namespace Zorun {
namespace {

const std::string sampleText = "0123456789abcdef0123456789ABCDEF01234567";

TEST(DigestId, ParseAndRepresentation) {
    const BlobId id = BlobId::parse(sampleText);
    // Upper-case digits are accepted but not remembered: the representation is in lower case.
    EXPECT_EQ(id.representation(), "0123456789abcdef0123456789abcdef01234567");
    EXPECT_EQ(id.bytes()[0], 0x01);
    EXPECT_EQ(id.bytes()[19], 0x67);
    EXPECT_EQ(BlobId::parse(id.representation()), id);
    EXPECT_TRUE(id.isValid());

    const BlobId zero = BlobId::parse(std::string(40, '0'));
    EXPECT_FALSE(zero.isValid());
    EXPECT_EQ(zero, BlobId::invalid());
    EXPECT_FALSE(CommitId::invalid().isValid());
}

TEST(DigestId, WrongSizeIsCodeZero) {
    for (const std::size_t size : {39u, 41u, 0u}) {
        const std::string text(size, 'a');
        try {
            CommitId::parse(text);
            ADD_FAILURE() << size;
        } catch (const Error& e) {
            EXPECT_EQ(e.component(), "Zorun.CommitId");
            EXPECT_EQ(e.domain(), "CommitIdErrors");
            EXPECT_EQ(e.code(), 0);
            EXPECT_EQ(e.message(), "expected size 40, got " + std::to_string(size) + " for " + text + ".");
        }
        EXPECT_FALSE(CommitId::tryParse(text).has_value());
    }
}

TEST(DigestId, FirstBadCharacterIsCodeOne) {
    std::string text(40, '0');
    text[7] = 'g';
    try {
        BlobId::parse(text);
        FAIL();
    } catch (const Error& e) {
        EXPECT_EQ(e.component(), "Zorun.BlobId");
        EXPECT_EQ(e.domain(), "BlobIdErrors");
        EXPECT_EQ(e.code(), 1);
        EXPECT_EQ(e.message(), "the character g at index 7 is not an hexa digit.");
    }
    // Index 3 is spoilt as well, yet the error must name index 2, the leftmost bad character. The
    // byte e9 is above 127 and must reach the message unchanged.
    std::string twoBad(40, '0');
    twoBad[3] = 'x';
    twoBad[2] = '\xe9';
    try {
        BlobId::parse(twoBad);
        FAIL();
    } catch (const Error& e) {
        EXPECT_EQ(e.message(), "the character \xe9 at index 2 is not an hexa digit.");
    }
    EXPECT_FALSE(BlobId::tryParse(twoBad).has_value());
}

TEST(DigestId, OrderCompareAndHash) {
    // The first byte decides, compared as unsigned: as a signed value ff would be -1 and sort
    // below 00.
    const BlobId a = BlobId::parse("00" + std::string(38, 'f'));
    const BlobId b = BlobId::parse("ff" + std::string(38, '0'));
    EXPECT_LT(a, b);
    // compare answers 0 for less, 1 for equal and 2 for greater, not the usual negative, zero and
    // positive.
    EXPECT_EQ(a.compare(b), 0);
    EXPECT_EQ(b.compare(a), 2);
    EXPECT_EQ(a.compare(a), 1);

    // The hash-combine over the digest bytes, worked out independently.
    std::uint64_t expected = 0;
    for (const std::uint8_t byte : b.bytes()) {
        // Unsigned arithmetic wraps modulo 2^64. For the first byte, ff, expected is still 0, so
        // the step gives 0x9e3779b97f4a7c15 + 0xff = 0x9e3779b97f4a7d14.
        expected ^= (expected << 6) + (expected >> 2) + 0x9e3779b97f4a7c15ull + byte;
    }
    EXPECT_EQ(b.hash(), expected);
    EXPECT_EQ(b.hash(), expected);
    const BlobId copy = b;
    EXPECT_EQ(copy.hash(), expected);
    EXPECT_EQ(BlobId::parse(b.representation()).hash(), expected);
}

// SHA-1 of the data type (8 bytes, sign-extended), the component count (8 bytes),
// both least significant byte first, then the bytes; digests from Python's hashlib.
TEST(DigestId, BlobIdOfContentHashesTheLayoutThenTheBytes) {
    Blob generated(100);
    for (std::size_t i = 0; i < generated.size(); ++i) {
        generated[i] = static_cast<std::uint8_t>((i * 31 + 7) & 0xff);
    }
    struct Case {
        BlobLayout layout;
        Blob content;
        std::string expected;
    };
    // Cases two to four share their content and differ only in type or count, so each part of the
    // layout must affect the digest. The type -2 enters as fe followed by seven ff bytes.
    const std::vector<Case> cases = {
        {{0, 1}, {}, "031ee8071545c35ffdc0aa20da07ce2e36ce543f"},
        {{5, 3}, generated, "1e5ca1e88d709865700dd89d4fdb9710f2892cac"},
        {{6, 3}, generated, "1f7fe4305c3ca986b56822eb1546a666795e70a9"},
        {{5, 4}, generated, "506c84ccc7a02de9f85aca31f35953798cb29da7"},
        {{-2, 255}, {'a', 'b', 'c'}, "861c3db4ff718833428833c6720fc8317d23bb19"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BlobId::fromContent(c.layout, c.content).representation(), c.expected) << c.expected;
    }
    EXPECT_EQ(CommitId::fromBytes(generated).representation(), "24cc0e3734497f698400621736077d9eb76da6a9");
    // No layout goes in front here: empty input gives the plain SHA-1 of zero bytes.
    EXPECT_EQ(CommitId::fromBytes({}).representation(), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
}

TEST(DigestId, HashIsSafeFromManyThreads) {
    const CommitId id = CommitId::parse(sampleText);
    std::vector<std::thread> threads;
    // Sized up front, so each thread writes its own element and nothing reallocates; the values
    // are read only after the joins.
    std::vector<std::uint64_t> hashes(8);
    for (std::size_t i = 0; i < hashes.size(); ++i) {
        threads.emplace_back([&id, &hashes, i] { hashes[i] = id.hash(); });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    for (const std::uint64_t h : hashes) {
        EXPECT_EQ(h, hashes.front());
    }
}

}  // namespace
}  // namespace Zorun
