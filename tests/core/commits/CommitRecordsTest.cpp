/*
 * Checks how a commit id is derived, how a commit is stamped and how long a commit and its header
 * live. An id is the SHA-1 of the identity record, in which the codec writes the parent id, one
 * byte of kind, the target id, the data length and the data. The tests first pin the bytes of that
 * record, then the digests, and then which changes to a commit alter its id. Records and digests
 * are written out as constants, so a change of layout, which would give existing commits other
 * ids, fails here.
 */
#include "CommitTestSupport.h"

#include "core/commits/Zorun_Commit.h"
#include "core/commits/Zorun_CommitTimestamp.h"
#include "core/foundation/Zorun_CommitType.h"
#include "core/paths/Zorun_ValueProgram.h"
#include "core/streams/Zorun_StreamBinaryCodec.h"
#include "core/streams/Zorun_StreamRawCodec.h"
#include "core/streams/Zorun_StreamTokenBinaryCodec.h"

#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <thread>

namespace Zorun {
namespace {

using CommitTesting::idOf;

// 0x01, 0x02, ... 0x14.
CommitId ascendingId() {
    // All twenty bytes differ, so an id written reversed or shifted cannot match by chance.
    return CommitId::parse("0102030405060708090a0b0c0d0e0f1011121314");
}

Blob bytesOf(const std::string& hex) {
    Blob bytes;
    // Takes two digits a step, so "0c0f" gives the bytes 12 and 15. Writing the bound as i + 1
    // leaves out a lone last digit and avoids the wrap-around that size() - 1 would have on an
    // empty string.
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    }
    return bytes;
}

// The records write an invalid parent or target as twenty zero bytes, forty digits in hex, so the
// field keeps its width.
const std::string ZeroId(40, '0');
const std::string AscendingHex = "0102030405060708090a0b0c0d0e0f1011121314";

TEST(CommitIdentity, IdentityRecordsFollowTheCodecLayout) {
    struct Case {
        const char* name;
        std::shared_ptr<StreamCodecInstancing> codec;
        CommitId parent;
        std::uint32_t type;
        CommitId target;
        Blob data;
        std::string expected;
    };
    // Binary and raw write the fields back to back, with the length as eight bytes, lowest first:
    // "abc" gives 03 and seven zero bytes, then 61 62 63. The token codec puts one byte ahead of
    // each field, here 0c before an id, 01 before the kind and 0f before the data. The last case
    // has kind 0x102, of which only 02 is written.
    const Case cases[] = {
        {"binary disable of a first commit", StreamBinaryCodec::instance(), CommitId::invalid(), 1, ascendingId(),
         {}, ZeroId + "01" + AscendingHex + "0000000000000000"},
        {"raw merge", StreamRawCodec::instance(), ascendingId(), 3, idOf(15), {},
         AscendingHex + "03" + std::string(40, 'f') + "0000000000000000"},
        {"binary mutations with data", StreamBinaryCodec::instance(), ascendingId(), 0, CommitId::invalid(),
         Blob{'a', 'b', 'c'}, AscendingHex + "00" + ZeroId + "0300000000000000" + "616263"},
        {"token binary disable", StreamTokenBinaryCodec::instance(), CommitId::invalid(), 1, ascendingId(), {},
         "0c" + ZeroId + "0101" + "0c" + AscendingHex + "0f" + "0000000000000000"},
        {"only the low byte of the kind", StreamBinaryCodec::instance(), CommitId::invalid(), 0x102, ascendingId(),
         {}, ZeroId + "02" + AscendingHex + "0000000000000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Commit::encodeIdentity(c.parent, c.type, c.target, c.data, c.codec), bytesOf(c.expected));
    }
}

TEST(CommitIdentity, IdsAreTheSha1OfTheIdentityRecord) {
    // Digests computed with Python's hashlib over the bytes written out above.
    const auto binary = StreamBinaryCodec::instance();
    // Its record is the first case above, so the digest can be checked apart from the encoding.
    const auto disable = Commit::makeDisable(CommitId::invalid(), "one", ascendingId(), binary);
    EXPECT_EQ(disable->header->commit_id.representation(), "4b8cb395508c97e236b81e036f956884bf4ba0f4");
    EXPECT_EQ(disable->header->commit_type, 1U);
    EXPECT_EQ(disable->header->parent_commit_id, CommitId::invalid());
    EXPECT_EQ(disable->header->target_commit_id, ascendingId());
    EXPECT_EQ(disable->header->label, "one");
    EXPECT_EQ(disable->program, nullptr);

    // The same disable through another codec has another id, because the record's bytes differ. An
    // id can therefore be recomputed only with the codec it was made with.
    const auto token = Commit::makeDisable(CommitId::invalid(), "one", ascendingId(),
                                           StreamTokenBinaryCodec::instance());
    EXPECT_EQ(token->header->commit_id.representation(), "9abebd87fbd5b746ef59b752075a59073434abcc");

    // The record claims idOf(0) as its id, but the result is the digest of the other fields, as
    // laid out in the third case above.
    const auto record = CommitTesting::record(idOf(0), ascendingId(), 0, CommitId::invalid(), Blob{'a', 'b', 'c'});
    EXPECT_EQ(CommitData::computeCommitId(*record, binary).representation(),
              "89f5126fa6b8964e0c3b21a986ebebd83179f0f3");
}

TEST(CommitIdentity, IdsOfEveryDataLengthAreTheSha1OfTheRecord) {
    // The binary and raw codecs hash the record as laid out; it must digest exactly the
    // record the codec writes, across the 64-byte block bounds of SHA-1.
    Blob data;
    // Without data the record takes 20 + 1 + 20 + 8 = 49 bytes, so 15 bytes of data fill the first
    // block exactly and 200 bytes reach 249, past the bounds at 64, 128 and 192. The sizes at
    // which the padding of SHA-1 spills into a further block are passed as well.
    for (std::size_t size = 0; size <= 200; ++size) {
        // A braced list in a range for needs one element type, hence the conversion of both codecs
        // to the common pointer.
        for (const auto& codec : {std::shared_ptr<StreamCodecInstancing>(StreamBinaryCodec::instance()),
                                  std::shared_ptr<StreamCodecInstancing>(StreamRawCodec::instance())}) {
            EXPECT_EQ(Commit::identityId(ascendingId(), 0, idOf(3), data, codec),
                      CommitId::fromBytes(Commit::encodeIdentity(ascendingId(), 0, idOf(3), data, codec)))
                << codec->name() << " with " << size << " bytes";
        }
        // Appended after the checks, so a round sees exactly size bytes, with the values 0 to size
        // - 1.
        data.push_back(static_cast<std::uint8_t>(size));
    }
    // Digests computed with Python's hashlib over parent, kind, target, the length as
    // 64-bit little-endian and the 200 bytes 0, 1, ... 199.
    const auto binary = StreamBinaryCodec::instance();
    // Takes off the byte 200 that the last round appended after its checks, which leaves 0 to 199.
    data.pop_back();
    EXPECT_EQ(Commit::identityId(ascendingId(), 0, CommitId::invalid(), data, binary).representation(),
              "92434652e3174b2992cec355879afd2d2123b6e2");
    // Of 0x103 only the low byte 03 enters the record.
    EXPECT_EQ(Commit::identityId(CommitId::invalid(), 0x103, ascendingId(), data, binary).representation(),
              "a053258419a57c16a8d3f475b2d53dc76f6c821e");
}

TEST(CommitIdentity, AnEmptyProgramStillHasData) {
    const auto program = ValueProgram::make();
    // Filled beforehand to show that makeMutations replaces what the caller's blob holds and does
    // not append to it.
    Blob data{9, 9, 9};
    const auto binary = Commit::makeMutations(CommitId::invalid(), "empty", program, StreamBinaryCodec::instance(),
                                              data);
    // The encoded empty opcode list is its count, 0 as a 64-bit number.
    EXPECT_EQ(data, Blob(8, 0));
    EXPECT_EQ(binary->header->commit_id.representation(), "eea951019b41aa88decaa3bd97fecbd585040090");
    EXPECT_EQ(binary->header->commit_type, 0U);
    EXPECT_EQ(binary->header->target_commit_id, CommitId::invalid());
    // The commit keeps the program it was given, and the encoded form goes out through data.
    EXPECT_EQ(binary->program, program);

    Blob tokenData;
    const auto token = Commit::makeMutations(CommitId::invalid(), "empty", program,
                                             StreamTokenBinaryCodec::instance(), tokenData);
    // The same count of 0 as eight bytes, with the token codec's one byte ahead of it.
    EXPECT_EQ(tokenData, bytesOf("040000000000000000"));
    EXPECT_EQ(token->header->commit_id.representation(), "85484c71d60ce4420739474c49323c5a1c32b972");
}

TEST(CommitIdentity, LabelAndTimestampAreNotPartOfTheId) {
    const auto codec = StreamBinaryCodec::instance();
    // The same merge made twice has one id, however it is labelled.
    const auto first = Commit::makeMerge(idOf(1), "first", idOf(2), codec);
    const auto second = Commit::makeMerge(idOf(1), "second", idOf(2), codec);
    EXPECT_EQ(first->header->commit_id, second->header->commit_id);
    // Another kind, parent or target is another commit.
    EXPECT_NE(Commit::makeEnable(idOf(1), "first", idOf(2), codec)->header->commit_id, first->header->commit_id);
    EXPECT_NE(Commit::makeMerge(idOf(3), "first", idOf(2), codec)->header->commit_id, first->header->commit_id);
    EXPECT_NE(Commit::makeMerge(idOf(1), "first", idOf(3), codec)->header->commit_id, first->header->commit_id);
}

TEST(CommitIdentity, AlteredDataNoLongerMatchesTheStoredId) {
    const auto codec = StreamBinaryCodec::instance();
    Blob data;
    const auto commit = Commit::makeMutations(idOf(4), "x", ValueProgram::make(), codec, data);
    // Pairs the header with its encoded data as a stored record would, so that the id can be
    // recomputed from the content and compared with the one in the header.
    const auto intact = CommitData::make(commit->header, data);
    EXPECT_EQ(CommitData::computeCommitId(*intact, codec), commit->header->commit_id);
    Blob altered = data;
    // One flipped bit must be enough. There is a last byte to flip, since even an empty program
    // encodes to eight bytes.
    altered.back() ^= 1;
    const auto damaged = CommitData::make(commit->header, altered);
    EXPECT_NE(CommitData::computeCommitId(*damaged, codec), commit->header->commit_id);
}

TEST(CommitTimestamp, IsTheClockTruncatedToMilliseconds) {
    const auto before = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    const double stamp = commitTimestamp();
    const auto after = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    // Truncation can put the stamp below the earlier reading: a clock at 12.3456 gives 12.345. The
    // lower bound is therefore cut to milliseconds in the same way, while the upper bound needs no
    // such care.
    EXPECT_GE(stamp, std::floor(before * 1000.0) / 1000.0 - 1e-9);
    EXPECT_LE(stamp, after);
    const double milliseconds = stamp * 1000.0;
    // Most multiples of a thousandth have no exact binary form, so whole milliseconds are checked
    // with a tolerance.
    EXPECT_NEAR(milliseconds, std::round(milliseconds), 1e-3);
    const auto commit = Commit::makeDisable(idOf(1), "", idOf(2), StreamBinaryCodec::instance());
    EXPECT_NEAR(commit->header->timestamp * 1000.0, std::round(commit->header->timestamp * 1000.0), 1e-3);
}

// A new commit and its header share one allocation: each stays whole for as long as a
// pointer to it lives, whichever goes last and on whichever thread, a weak pointer to
// the commit too. The sanitizer build also sees a block freed early or never.
TEST(CommitLifetime, CommitAndHeaderOutliveEachOtherInAnyOrder) {
    const auto codec = StreamBinaryCodec::instance();
    // Longer than the buffer that common std::string implementations keep inside the object, so
    // the text has heap memory of its own and a read after an early release touches freed memory.
    const std::string label(64, 'l');
    // Kind 0 carries a program and kind 1, a merge, has none, so both ways of making a commit are
    // covered.
    const auto makeCommit = [&](int which) {
        Blob data;
        return which == 0 ? Commit::makeMutations(idOf(1), label, ValueProgram::make(), codec, data)
                          : Commit::makeMerge(idOf(1), label, idOf(2), codec);
    };
    for (const int which : {0, 1}) {
        SCOPED_TRACE(which);
        // The header kept alone.
        std::shared_ptr<CommitHeader> header = makeCommit(which)->header;
        EXPECT_EQ(header->label, label);
        EXPECT_EQ(header->parent_commit_id, idOf(1));
        // The commit kept alone, its header read through it.
        std::shared_ptr<Commit> commit = makeCommit(which);
        const CommitId commitId = commit->header->commit_id;
        header = commit->header;
        // Dropping a separate handle on the header must not end it while the commit still refers
        // to it.
        header.reset();
        EXPECT_EQ(commit->header->label, label);
        EXPECT_EQ(commit->header->commit_id, commitId);
        EXPECT_EQ(commit->program != nullptr, which == 0);
        // A weak pointer outlives the commit and its header.
        const std::weak_ptr<Commit> weak = commit;
        commit.reset();
        // The weak pointer may keep the memory of the block, but the commit itself has to count as
        // gone.
        EXPECT_TRUE(weak.expired());
        // Released on other threads, the header last or the commit last.
        for (const bool headerLast : {true, false}) {
            std::shared_ptr<Commit> shared = makeCommit(which);
            std::shared_ptr<CommitHeader> sharedHeader = shared->header;
            // With headerLast the commit moves into this thread and ends there, so the header is
            // released last by the second thread. Otherwise the thread gets a null pointer and
            // shared stays with the test. Joining before the next thread starts fixes the order of
            // release.
            std::thread first([kept = headerLast ? std::move(shared) : nullptr]() mutable { kept.reset(); });
            first.join();
            // label is captured by reference, which holds because the thread is joined before
            // label goes out of scope.
            std::thread second([kept = std::move(sharedHeader), &label]() mutable {
                EXPECT_EQ(kept->label, label);
                kept.reset();
            });
            second.join();
            // A moved-from shared_ptr is null, so this runs only where the commit was kept. The
            // header's other handle is gone by then, and the commit must still reach it.
            if (shared) {
                EXPECT_EQ(shared->header->label, label);
            }
        }
    }
}

}  // namespace
}  // namespace Zorun
