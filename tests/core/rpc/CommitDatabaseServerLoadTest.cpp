// The commit-database server under load (many clients committing at once) and under
// attack (a peer sending malformed frames beside a good client), all on loopback or a
// local socket and bounded in time.

#include "CommitDatabaseServerFixture.h"
#include "RPCTestSupport.h"

#include "core/packets/Zorun_RPCPacketThrowError.h"
#include "core/rpc/Zorun_RPCConnection.h"
#include "core/rpc/Zorun_RPCMessageWriter.h"
#include "core/rpc/Zorun_RPCProtocol.h"
#include "core/streams/Zorun_StreamTokenBinaryCodec.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace Zorun {
namespace {

using RPCTesting::recordOf;
using RPCTesting::ServedDatabase;
using LoadClock = std::chrono::steady_clock;

// How long any wait of a client for the server may last before the test fails.
constexpr std::chrono::seconds LoadReplyLimit{20};

// The record of a chain of the named client: its data is the label's bytes, so that no
// two chains share a commit (the server stores the data as sent and checks the id only).
std::shared_ptr<CommitData> chainRecord(const CommitId& parent, const std::string& label) {
    return recordOf(parent, label, Blob(label.begin(), label.end()));
}

// Commits a chain of count records on its own root through one connection; returns the
// ids in order. Stops early, with a failure, on an error or once the deadline passed.
std::vector<CommitId> commitLoadChain(const ServedDatabase& served, const std::string& name, int count,
                                      LoadClock::time_point deadline) {
    std::vector<CommitId> ids;
    try {
        const auto remote = served.connectBounded(LoadReplyLimit);
        CommitId parent = CommitId::invalid();
        for (int i = 0; i < count && LoadClock::now() < deadline; ++i) {
            const auto record = chainRecord(parent, name + " " + std::to_string(i));
            EXPECT_TRUE(remote->createCommitData(record));
            parent = record->header->commit_id;
            ids.push_back(parent);
            // Reads go on between the writes of the others.
            if (i % 50 == 49) EXPECT_TRUE(remote->commitExists(parent));
        }
    } catch (const Error& error) {
        ADD_FAILURE() << name << " failed after " << ids.size() << " commits: " << error.what();
    }
    EXPECT_EQ(ids.size(), static_cast<std::size_t>(count)) << name;
    return ids;
}

// Every chain is stored whole: each commit once, with its parent and its data, and the
// last commit of each chain is a head.
void expectChainsStored(const ServedDatabase& served, const std::vector<std::vector<CommitId>>& chains) {
    const auto local = CommitDatabaseSQLite::open(served.path(), true);
    std::set<CommitId> expected;
    std::set<CommitId> heads;
    for (const auto& chain : chains) {
        expected.insert(chain.begin(), chain.end());
        if (!chain.empty()) heads.insert(chain.back());
        CommitId parent = CommitId::invalid();
        for (const auto& id : chain) {
            const auto header = local->commitHeader(id);
            ASSERT_NE(header, nullptr) << id.representation();
            EXPECT_EQ(header->parent_commit_id, parent);
            parent = id;
        }
    }
    EXPECT_EQ(local->commitIds(), expected);
    EXPECT_EQ(local->headCommitIds(), heads);
    for (const auto& record : local->commitDatas())
        EXPECT_EQ(CommitData::computeCommitId(*record, StreamBinaryCodec::instance()), record->header->commit_id);
}

// Finishes the server and checks that every client thread ended and was joined, and
// that every client loop ended without an error.
void expectCleanEnd(ServedDatabase& served, std::size_t clients) {
    served.finish();
    EXPECT_EQ(served.server().clientThreadCount(), 0u);
    std::size_t ended = 0;
    for (const auto& line : served.logging->messages()) {
        EXPECT_EQ(line.find("failed"), std::string::npos) << line;
        EXPECT_EQ(line.find("*Client Error*"), std::string::npos) << line;
        if (line.find("]:Loop Ended") != std::string::npos) ++ended;
    }
    EXPECT_EQ(ended, clients);
}

// A folder of a short name, in memory where the system has a tmpfs: every commit of the
// load syncs the file, and the test is of the server, not of the disk.
class LoadFolder {
public:
    LoadFolder() {
        const std::filesystem::path memory = "/dev/shm";
        path_ = (std::filesystem::is_directory(memory) ? memory : std::filesystem::temp_directory_path()) /
                ("zorun-load-" + std::to_string(::getpid()));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~LoadFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    LoadFolder(const LoadFolder&) = delete;
    LoadFolder& operator=(const LoadFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

TEST(CommitDatabaseServerLoad, SixteenClientsCommittingAtOnceLoseNothing) {
    constexpr int Clients = 16;
    constexpr int CommitsEach = 200;
    for (const bool local : {false, true}) {
        SCOPED_TRACE(local ? "local socket" : "TCP");
        const LoadFolder folder;
        ServedDatabase served(local, 30, folder.path());
        const auto deadline = LoadClock::now() + std::chrono::seconds(60);
        std::vector<std::vector<CommitId>> chains(Clients);
        std::vector<std::thread> clients;
        for (int c = 0; c < Clients; ++c)
            clients.emplace_back([&, c] {
                chains[c] = commitLoadChain(served, "client " + std::to_string(c), CommitsEach, deadline);
            });
        for (auto& client : clients) client.join();
        expectChainsStored(served, chains);
        expectCleanEnd(served, Clients);
    }
}

// The resident memory of this process in bytes, from /proc/self/status; 0 when unknown.
std::uint64_t residentBytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stoull(line.substr(6)) * 1024;
    return 0;
}

// The highest resident memory seen while it lives, sampled every millisecond.
class ResidentPeak {
public:
    ResidentPeak()
        : sampler_([this] {
              while (!stop_.load()) {
                  peak_.store(std::max(peak_.load(), residentBytes()));
                  std::this_thread::sleep_for(std::chrono::milliseconds(1));
              }
          }) {}
    ~ResidentPeak() { stop(); }

    std::uint64_t stop() {
        if (sampler_.joinable()) {
            stop_.store(true);
            sampler_.join();
        }
        return std::max(peak_.load(), residentBytes());
    }

private:
    std::atomic<bool> stop_{false};
    std::atomic<std::uint64_t> peak_{0};
    std::thread sampler_;
};

// One frame: the 8-byte big-endian length, then the body.
Blob garbageFrame(std::uint64_t length, const Blob& body) {
    Blob frame(8);
    for (int i = 0; i < 8; ++i) frame[i] = static_cast<std::uint8_t>(length >> (8 * (7 - i)));
    frame.insert(frame.end(), body.begin(), body.end());
    return frame;
}

Blob garbageBytes(std::mt19937& random, std::size_t count) {
    Blob bytes(count);
    for (auto& byte : bytes) byte = static_cast<std::uint8_t>(random());
    return bytes;
}

// Sends every byte, or stops quietly once the server has dropped the connection.
void sendGarbage(Socket& socket, const Blob& bytes) {
    try {
        for (std::size_t sent = 0; sent < bytes.size();)
            sent += static_cast<std::size_t>(socket.send(bytes.data() + sent, bytes.size() - sent));
    } catch (const Error&) {
    }
}

// Closes with a reset instead of an orderly end when abrupt is set.
void dropConnection(Socket& socket, bool abrupt) {
    if (abrupt) {
        const linger reset{1, 0};
        ::setsockopt(socket.fd(), SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
    }
    socket.close();
}

// A peer that speaks nonsense: frames of one kind per connection, then a disconnect;
// returns the number of frames sent.
class GarbagePeer {
public:
    explicit GarbagePeer(const ServedDatabase& served) : served_(served) {}

    // Random bytes, read as a header and maybe the start of a body.
    int randomBytes() { return once(garbageBytes(random_, 1 + random_() % 64)); }
    // A frame cut short: the header announces more bytes than come.
    int truncatedFrame() {
        const std::size_t length = 16 + random_() % 1000;
        return once(garbageFrame(length, garbageBytes(random_, random_() % length)));
    }
    // The largest length allowed, with only the first 64 KiB of the body.
    int hugeLength() { return once(garbageFrame(0x7FFFFFFF, Blob(64 * 1024, 0x5a))); }
    // A length beyond the limit, which the server refuses at once.
    int oversizedLength() { return once(garbageFrame(0xFFFFFFFFFFFFFFF0ull, {})); }
    // A whole frame whose body is no envelope (an empty one among them).
    int brokenEnvelope() { return once(garbageFrame(0, {})) + once(garbageFrame(5, {13, 0, 0, 0, 9})); }
    // Well-formed requests of ids that no protocol knows, on one connection: each is
    // answered with an error reply and the connection goes on.
    int unknownPacketIds(int count) {
        const auto socket = served_.open();
        socket->setNoDelay(true);  // else each header waits for the server's delayed ack
        RPCTesting::boundSocketWaits(*socket, LoadReplyLimit);
        const auto writer = RPCMessageWriter::make(socket);
        const auto connection = RPCConnection::make(socket, makeRemoteCommitDatabasingProtocol());
        for (int i = 0; i < count; ++i) {
            const auto envelope = StreamTokenBinaryCodec::instance()->createEncoder();
            envelope->writeUUId(UUId::create());
            envelope->writeBlob(garbageBytes(random_, random_() % 32));
            writer->send(envelope->endEncoding());
            EXPECT_TRUE(connection->waitMessage());
            std::uint64_t size = 0;
            const auto reply = connection->receive("GarbagePeer", size);
            const auto* refusal = dynamic_cast<const RPCPacketThrowError*>(reply.get());
            EXPECT_TRUE(refusal != nullptr && refusal->error.domain() == "RPCErrors" && refusal->error.code() == 1)
                << reply->description();
        }
        dropConnection(*socket, true);
        return count;
    }

private:
    int once(const Blob& bytes) {
        const auto socket = served_.open();
        sendGarbage(*socket, bytes);
        dropConnection(*socket, random_() % 2 == 0);
        return 1;
    }

    const ServedDatabase& served_;
    std::mt19937 random_{21};
};

TEST(CommitDatabaseServerLoad, MalformedFramesBesideAGoodClientLeaveItServedAndMemoryBounded) {
    constexpr int Frames = 1000;
    constexpr int GoodCommits = 200;
    const LoadFolder folder;
    ServedDatabase served(false, 30, folder.path());
    const auto good = served.connectBounded(LoadReplyLimit);
    EXPECT_GT(good->ping(), 0.0);
    const std::uint64_t before = residentBytes();
    ASSERT_GT(before, 0u);
    ResidentPeak peak;

    std::atomic<bool> garbageDone{false};
    std::thread attacker([&] {
        GarbagePeer peer(served);
        int frames = 0;
        try {
            for (int round = 0; frames < Frames; ++round) {
                switch (round % 6) {
                    case 0: frames += peer.randomBytes(); break;
                    case 1: frames += peer.truncatedFrame(); break;
                    case 2: frames += peer.hugeLength(); break;
                    case 3: frames += peer.oversizedLength(); break;
                    case 4: frames += peer.brokenEnvelope(); break;
                    default: frames += peer.unknownPacketIds(std::min(8, Frames - frames)); break;
                }
            }
        } catch (const Error& error) {
            ADD_FAILURE() << "the garbage peer failed after " << frames << " frames: " << error.what();
        }
        garbageDone.store(true);
    });

    // The good client commits for as long as the garbage comes, and at least 200 times.
    const auto deadline = LoadClock::now() + std::chrono::seconds(60);
    std::vector<CommitId> chain;
    CommitId parent = CommitId::invalid();
    while ((!garbageDone.load() || chain.size() < GoodCommits) && LoadClock::now() < deadline) {
        const auto record = chainRecord(parent, "good " + std::to_string(chain.size()));
        ASSERT_TRUE(good->createCommitData(record));
        parent = record->header->commit_id;
        chain.push_back(parent);
    }
    attacker.join();
    const std::uint64_t highest = peak.stop();
    EXPECT_TRUE(garbageDone.load());
    EXPECT_GE(chain.size(), static_cast<std::size_t>(GoodCommits));

    // A naive reader would take 2 GiB for each huge length at once.
    EXPECT_LT(highest - std::min(highest, before), std::uint64_t(256) << 20)
        << "resident before " << before << ", highest " << highest;
    EXPECT_EQ(good->commitIds().size(), chain.size());
    expectChainsStored(served, {chain});
    // New clients are still served after the storm.
    EXPECT_EQ(served.connectBounded(LoadReplyLimit)->documentation(), "served");
}

}  // namespace
}  // namespace Zorun
