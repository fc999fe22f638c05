// The facade's table of cached headers and commits, checked against a map after every
// step of a long random run of adds and erases (runs of neighbouring slots, wrapping at
// the table's end, form at its fill), and the rule that an entry is never replaced.

#include "CommitTestSupport.h"

#include "core/commits/Zorun_CommitCache.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

namespace Zorun {
namespace {

// Makes ids that differ only in bytes 16 to 19, where the number lies low byte first: 258 gives 2,
// 1, 0, 0. The 1 in byte 0 keeps number 0 from giving a digest of zeros.
CommitId idNumber(std::uint32_t number) {
    CommitId::Bytes bytes{};
    for (int i = 0; i < 4; ++i) {
        bytes[16 + i] = static_cast<std::uint8_t>(number >> (8 * i));
    }
    bytes[0] = 1;
    return CommitId::fromDigest(bytes);
}

std::shared_ptr<CommitHeader> headerOf(const CommitId& id) {
    return CommitHeader::make(id, CommitId::invalid(), "h", 0, CommitId::invalid(), 1.0);
}

TEST(CommitCache, AgreesWithAMapThroughRandomAddsAndErases) {
    // The commit is null while only the header is cached.
    struct Expected {
        std::shared_ptr<CommitHeader> header;
        std::shared_ptr<Commit> commit;
    };
    CommitCache cache;
    std::map<std::uint32_t, Expected> model;
    // The fixed seed repeats the same run each time, so a failing step can be reproduced.
    std::mt19937 random(7);
    const auto check = [&](std::uint32_t number) {
        const CommitId id = idNumber(number);
        const auto found = model.find(number);
        const auto* header = cache.findHeader(id);
        const auto* commit = cache.findCommit(id);
        if (found == model.end()) {
            ASSERT_EQ(header, nullptr) << number;
            ASSERT_EQ(commit, nullptr) << number;
            return;
        }
        ASSERT_NE(header, nullptr) << number;
        ASSERT_EQ(*header, found->second.header) << number;
        // A missing commit may show as a null result or as a pointer to a null commit; both count
        // as none.
        ASSERT_EQ(commit ? *commit : nullptr, found->second.commit) << number;
    };
    for (int step = 0; step < 60000; ++step) {
        // Adds and erases are equally likely, so about half of the 3000 numbers are cached once
        // the run has settled.
        const std::uint32_t number = random() % 3000;
        const CommitId id = idNumber(number);
        switch (random() % 4) {
        case 0: {
            const auto header = headerOf(id);
            // The result tells whether the id was new. The map's emplace likewise leaves an
            // existing entry alone, so both sides keep the first header.
            ASSERT_EQ(cache.addHeader(id, header), model.count(number) == 0);
            model.emplace(number, Expected{header, nullptr});
            break;
        }
        case 1: {
            const auto header = headerOf(id);
            const auto commit = Commit::make(header, nullptr);
            ASSERT_EQ(cache.addHeaderAndCommit(id, header, commit), model.count(number) == 0);
            auto& expected = model.emplace(number, Expected{header, nullptr}).first->second;
            // A commit still fills an entry that had only a header, even though the call returns
            // false.
            if (!expected.commit) {
                expected.commit = commit;
            }
            break;
        }
        default:
            // Often the id is absent, which must change nothing.
            cache.erase(id);
            model.erase(number);
        }
        ASSERT_EQ(cache.size(), model.size());
        check(number);
        // The single check sees only the number just used; this sweep finds entries that an erase
        // lost or misplaced elsewhere in the table.
        if (step % 5000 == 4999) {
            for (std::uint32_t each = 0; each < 3000; ++each) {
                check(each);
            }
        }
    }
    cache.clear();
    EXPECT_EQ(cache.size(), 0u);
    EXPECT_EQ(cache.findHeader(idNumber(1)), nullptr);
    // The table must still take entries after a clear.
    EXPECT_TRUE(cache.addHeader(idNumber(1), headerOf(idNumber(1))));
}

TEST(CommitCache, KeepsTheFirstHeaderAndCommit) {
    CommitCache cache;
    const CommitId id = idNumber(5);
    const auto first = headerOf(id);
    // Equal content but another object: the comparisons below are of pointers and tell which of
    // the two is held.
    const auto second = headerOf(id);
    EXPECT_TRUE(cache.addHeader(id, first));
    EXPECT_EQ(cache.findCommit(id), nullptr);
    const auto commit = Commit::make(second, nullptr);
    // False because the header was there already, yet the missing commit is taken while the first
    // header stays.
    EXPECT_FALSE(cache.addHeaderAndCommit(id, second, commit));
    EXPECT_EQ(*cache.findHeader(id), first);
    EXPECT_EQ(*cache.findCommit(id), commit);
    EXPECT_FALSE(cache.addHeaderAndCommit(id, second, Commit::make(second, nullptr)));
    EXPECT_EQ(*cache.findCommit(id), commit);
    cache.erase(id);
    cache.erase(id);
    EXPECT_EQ(cache.findHeader(id), nullptr);
    EXPECT_EQ(cache.size(), 0u);
}

}  // namespace
}  // namespace Zorun
