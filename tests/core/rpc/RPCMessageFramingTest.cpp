/*
 * Checks message framing over connected local sockets: the bytes a writer sends, the states a
 * reader passes through, and how the receive spin adapts its waiting budget. The tests usually
 * hold one end as a raw descriptor, which lets them choose which bytes arrive and when the peer
 * closes. A reader is driven by step() until it returns false; state() then tells a complete frame
 * (2) from a closed peer (3), and take() yields the body and returns the reader to the header
 * state (0). Since a step may block for bytes, data is written first or comes from another thread.
 */
#include "RPCTestSupport.h"
#include "core/foundation/Zorun_Error.h"
#include "core/foundation/Zorun_Socket.h"
#include "core/rpc/Zorun_RPCMessageErrors.h"
#include "core/rpc/Zorun_RPCMessageReader.h"
#include "core/rpc/Zorun_RPCMessageWriter.h"
#include "core/rpc/Zorun_RPCReceiveSpin.h"

#include <gtest/gtest.h>

#include <malloc.h>
#include <sched.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace Zorun {
namespace {

using RPCTesting::failureOf;

// A connected pair of local stream sockets: the system's end and a raw descriptor that
// the test writes or reads byte by byte.
struct SocketPair {
    std::shared_ptr<Socket> ours;
    int theirs = -1;

    SocketPair() {
        int fds[2];
        EXPECT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0);
        ours = std::make_shared<Socket>(fds[0], AF_UNIX);
        theirs = fds[1];
    }
    ~SocketPair() { closeTheirs(); }
    void write(const Blob& bytes) const { ASSERT_EQ(::write(theirs, bytes.data(), bytes.size()), ssize_t(bytes.size())); }
    // Loops because a stream may deliver fewer bytes than asked for. On end of stream or an error
    // it returns what came so far, so a short message shows up as a failed comparison.
    Blob read(std::size_t size) const {
        Blob bytes(size);
        std::size_t done = 0;
        while (done < size) {
            const auto got = ::read(theirs, bytes.data() + done, size - done);
            if (got <= 0) break;
            done += std::size_t(got);
        }
        bytes.resize(done);
        return bytes;
    }
    void closeTheirs() {
        if (theirs >= 0) ::close(theirs);
        // The -1 makes a later call, such as the destructor's, do nothing instead of closing a
        // descriptor number that may have been reused.
        theirs = -1;
    }
};

// Steps until the reader stops; returns the number of steps that made progress.
int stepAll(RPCMessageReader& reader) {
    int steps = 0;
    while (reader.step()) ++steps;
    return steps;
}

TEST(RPCMessageWriter, SendsTheBigEndianLengthThenTheBody) {
    SocketPair pair;
    const Blob body = {'a', 'b', 'c'};
    RPCMessageWriter::make(pair.ours)->send(body);
    EXPECT_EQ(pair.read(11), (Blob{0, 0, 0, 0, 0, 0, 0, 3, 'a', 'b', 'c'}));
}

TEST(RPCMessageWriter, SizeCheckAcceptsTheMaximumAndRefusesOneMore) {
    EXPECT_NO_THROW(checkMessageSize("C", "send", 2147483647));
    EXPECT_EQ(failureOf([] { checkMessageSize("Zorun.RPCMessageWriter", "send", 2147483648u); }),
              "Zorun.RPCMessageWriter|RPCMessageErrors|0|message size 2147483648 is greater than 2147483647 [send].");
}

TEST(RPCMessageReader, ReadsAFrameDeliveredOneByteAtATime) {
    SocketPair pair;
    const auto reader = RPCMessageReader::make(pair.ours);
    const Blob frame = {0, 0, 0, 0, 0, 0, 0, 2, 'h', 'i'};
    for (std::size_t i = 0; i < frame.size(); ++i) {
        // Checked before byte i is written: bytes 0 to 7 belong to the header, and the step that
        // takes the eighth moves the reader to the body.
        EXPECT_EQ(reader->state(), i < 8 ? 0u : 1u);
        pair.write({frame[i]});
        EXPECT_TRUE(reader->step());
    }
    EXPECT_EQ(reader->state(), 2u);
    EXPECT_FALSE(reader->step());  // no receive: the pair holds nothing, so a receive would block
    EXPECT_EQ(reader->take(), (Blob{'h', 'i'}));
    EXPECT_EQ(reader->state(), 0u);
}

TEST(RPCMessageReader, ReadsTwoFramesSentBackToBack) {
    SocketPair pair;
    const auto reader = RPCMessageReader::make(pair.ours);
    // One write carries a 9-byte frame and a 10-byte one. The first stepAll must stop after 'x',
    // and the second frame must survive the take() between them.
    pair.write({0, 0, 0, 0, 0, 0, 0, 1, 'x', 0, 0, 0, 0, 0, 0, 0, 2, 'y', 'z'});
    stepAll(*reader);
    EXPECT_EQ(reader->take(), (Blob{'x'}));
    stepAll(*reader);
    EXPECT_EQ(reader->state(), 2u);
    EXPECT_EQ(reader->take(), (Blob{'y', 'z'}));
}

TEST(RPCMessageReader, RefusesHeadersAboveTheMaximum) {
    // The first header is 2^31, one above the maximum; the second is 2^63, which would turn
    // negative if the length were read as a signed number.
    for (const Blob& header : {Blob{0, 0, 0, 0, 0x80, 0, 0, 0}, Blob{0x80, 0, 0, 0, 0, 0, 0, 0}}) {
        SocketPair pair;
        const auto reader = RPCMessageReader::make(pair.ours);
        pair.write(header);
        const std::string expected = header[0] == 0 ? "2147483648" : "9223372036854775808";
        EXPECT_EQ(failureOf([&] { stepAll(*reader); }),
                  "Zorun.RPCMessageReader|RPCMessageErrors|0|message size " + expected + " is greater than 2147483647 [step].");
    }
}

TEST(RPCMessageReader, PeerClosingAnywhereInAFrameEndsInTheClosedState) {
    // The peer closes before any byte, after 3 of the 8 header bytes, and after 2 of the 5
    // announced body bytes.
    const std::vector<Blob> sentBeforeClosing = {{}, {0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 5, 'a', 'b'}};
    for (const Blob& bytes : sentBeforeClosing) {
        SocketPair pair;
        const auto reader = RPCMessageReader::make(pair.ours);
        if (!bytes.empty()) pair.write(bytes);
        pair.closeTheirs();
        stepAll(*reader);
        EXPECT_EQ(reader->state(), 3u) << bytes.size();
        EXPECT_FALSE(reader->step());
    }
}

TEST(RPCMessageReader, AnEmptyBodyCompletesWithoutReceiving) {
    SocketPair pair;
    const auto reader = RPCMessageReader::make(pair.ours);
    pair.write({0, 0, 0, 0, 0, 0, 0, 0});
    // One step takes the header and one completes the empty body; the third returns false and
    // isn't counted.
    EXPECT_EQ(stepAll(*reader), 2);
    EXPECT_EQ(reader->state(), 2u);
    EXPECT_TRUE(reader->take().empty());
}

TEST(RPCMessageReader, MemoryFollowsTheBytesThatArriveNotTheAnnouncedLength) {
    // Peers that announce the longest message, send 16 bytes of it and stall: each
    // costs its reader at most 64 KiB until more bytes come.
    constexpr int Peers = 8;
    // Sized at construction so that the pairs are built in place: a copied pair would close the
    // same descriptor twice.
    std::vector<SocketPair> pairs(Peers);
    std::vector<std::shared_ptr<RPCMessageReader>> readers;
    const auto inUse = [] {
        const auto info = mallinfo2();
        // Large blocks may be mapped separately by malloc and are counted only in hblkhd, so both
        // figures are needed.
        return info.uordblks + info.hblkhd;
    };
    for (auto& pair : pairs) readers.push_back(RPCMessageReader::make(pair.ours));
    const auto before = inUse();
    for (int i = 0; i < Peers; ++i) {
        pairs[i].write({0, 0, 0, 0, 0x7F, 0xFF, 0xFF, 0xFF, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
        EXPECT_TRUE(readers[i]->step());  // the header
        EXPECT_TRUE(readers[i]->step());  // the 16 bytes; one more step would wait
        EXPECT_EQ(readers[i]->state(), 1u);
    }
    // For 8 peers the limit is 8 * (65536 + 256) = 526336 bytes, while buffers of the announced
    // length would take nearly 2 GiB each.
    EXPECT_LE(inUse() - before, std::size_t(Peers) * ((64 << 10) + 256));
}

TEST(RPCMessageFraming, ALargeBodyCrossesPartialSendsAndReceivesWhole) {
    SocketPair pair;
    const auto theirs = std::make_shared<Socket>(pair.theirs, AF_UNIX);
    // The descriptor now belongs to the Socket above, so the pair must not close it as well.
    pair.theirs = -1;
    Blob body(5 << 20);
    // Without the shifted term the pattern would repeat every 256 bytes and could hide a lost or
    // repeated block. With it, body[0] is 0 but body[4096] is 1.
    for (std::size_t i = 0; i < body.size(); ++i) body[i] = std::uint8_t(i * 131 + (i >> 12));
    // Sends on its own thread because a body this large can fill the socket's buffer and block
    // until the reader drains it.
    std::thread sender([&] { RPCMessageWriter::make(theirs)->send(body); });
    const auto reader = RPCMessageReader::make(pair.ours);
    stepAll(*reader);
    // Joined before the ASSERT, whose early return would otherwise destroy a joinable thread and
    // terminate the process.
    sender.join();
    ASSERT_EQ(reader->state(), 2u);
    EXPECT_TRUE(reader->take() == body);
}

// The number of processors the calling thread may run on.
int allowedProcessors() {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    EXPECT_EQ(::sched_getaffinity(0, sizeof allowed, &allowed), 0);
    return CPU_COUNT(&allowed);
}

TEST(RPCReceiveSpin, LateBytesEndTheSpinningAndPromptOnesBringItBack) {
    using Budget = RPCReceiveSpin::Clock::duration;
    constexpr Budget Most = RPCReceiveSpin::MaximumBudget;
    if (allowedProcessors() < 2) GTEST_SKIP() << "spinning needs a second processor for the peer";
    SocketPair pair;
    RPCReceiveSpin spin;
    char buffer[8];
    // Bytes that come long after the budget still arrive, through the sleeping wait;
    // each such wait halves the budget, and four in a row leave none.
    for (const Budget expected : {Most / 2, Most / 4, Most / 8, Budget::zero(), Budget::zero()}) {
        std::thread late([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            pair.write({'x'});
        });
        EXPECT_EQ(spin.receive(*pair.ours, buffer, sizeof buffer), 1);
        late.join();
        EXPECT_EQ(buffer[0], 'x');
        // The fourth late wait drops the budget from Most / 8 to zero, not to Most / 16, and the
        // fifth shows that it stays there.
        EXPECT_EQ(spin.budget(), expected);
    }
    // Bytes that are there at once bring the whole budget back (a wait that the
    // machine stalls counts as late, so a few more may be needed).
    for (int waits = 0; waits < 100 && spin.budget() < Most; ++waits) {
        pair.write({'y'});
        EXPECT_EQ(spin.receive(*pair.ours, buffer, sizeof buffer), 1);
    }
    // The loop also ends after 100 waits, so this check tells a restored budget from one that
    // never recovered.
    EXPECT_EQ(spin.budget(), Most);
    pair.closeTheirs();
    EXPECT_EQ(spin.receive(*pair.ours, buffer, sizeof buffer), 0);
}

TEST(RPCReceiveSpin, AThreadBoundToOneProcessorNeverSpins) {
    SocketPair pair;
    // Affinity belongs to the calling thread, so a separate one is bound and the test runner's
    // thread keeps its processors.
    std::thread bound([&] {
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(::sched_getcpu(), &one);
        ASSERT_EQ(::sched_setaffinity(0, sizeof one, &one), 0);
        RPCReceiveSpin spin;
        char buffer[8];
        for (int i = 0; i < 3; ++i) {
            pair.write({'z'});
            EXPECT_EQ(spin.receive(*pair.ours, buffer, sizeof buffer), 1);
            // Prompt bytes, which raise the budget in the test above, must leave it at zero here:
            // a spinning thread would hold the one processor it has.
            EXPECT_EQ(spin.budget(), RPCReceiveSpin::Clock::duration::zero());
        }
    });
    bound.join();
}

}  // namespace
}  // namespace Zorun
