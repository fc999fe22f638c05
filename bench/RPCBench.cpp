#include "core/blobs/Zorun_Cancelation.h"
#include "core/commits/Zorun_CommitData.h"
#include "core/commits/Zorun_CommitDatabase.h"
#include "core/commits/Zorun_CommitDatabaseSQLite.h"
#include "core/commits/Zorun_CommitMutableState.h"
#include "core/commits/Zorun_CommitState.h"
#include "core/foundation/Zorun_Socket.h"
#include "core/paths/Zorun_ValueOpcode.h"
#include "core/registry/Zorun_Attachment.h"
#include "core/registry/Zorun_Definitions.h"
#include "core/rpc/Zorun_CommitDatabaseRemote.h"
#include "core/rpc/Zorun_CommitDatabaseServer.h"
#include "core/streams/Zorun_StreamBinaryCodec.h"
#include "core/types/Zorun_NameSpace.h"
#include "core/types/Zorun_TypeConcept.h"
#include "core/types/Zorun_TypePrimitives.h"
#include "core/values/Zorun_ValueKey.h"
#include "core/values/Zorun_ValueOptional.h"
#include "core/values/Zorun_ValueString.h"

#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

// The commit-database server over loopback TCP and a local socket, in this process:
// the round trip of a ping beside a bare echo of the same frames (8-byte big-endian
// length, then the body, each side sending the header and the body in two sends and
// receiving them in two receives, Nagle off); commits per second with 1, 4 and 16
// clients beside the same commits made in the process; and state() of a 1k-commit
// history through a new remote facade beside a new local one.
namespace {

// The files live in memory when the system has a tmpfs, so that the figures are the
// server's and not the disk's syncs.
std::filesystem::path rpcBenchPath(const std::string& name) {
    const std::filesystem::path shm = "/dev/shm";
    const auto folder = std::filesystem::is_directory(shm) ? shm : std::filesystem::temp_directory_path();
    return folder / ("zorun-rpc-bench-" + std::to_string(::getpid()) + "-" + name);
}

// A served commit-database file, stepped by a background thread.
class RPCBenchServer {
public:
    RPCBenchServer(std::filesystem::path file, bool local) : path(std::move(file)), local_(local) {
        if (!std::filesystem::exists(path)) Zorun::CommitDatabaseSQLite::create(path, "bench");
        std::filesystem::remove(socketPath());
        socket_ = local ? Zorun::Socket::createPassiveLocal(socketPath().string())
                        : Zorun::Socket::createPassiveInet("127.0.0.1", "0");
        server_ = Zorun::CommitDatabaseServer::make(path, socket_, nullptr, std::make_shared<Zorun::Cancelation>());
        server_->start();
        stepper_ = std::thread([this] {
            while (!stop_.load()) {
                pollfd listening{socket_->fd(), POLLIN, 0};
                ::poll(&listening, 1, 2);
                server_->step(0);
            }
        });
    }
    ~RPCBenchServer() {
        stop_.store(true);
        stepper_.join();
        server_->finish();
        std::filesystem::remove(socketPath());
    }

    std::shared_ptr<Zorun::CommitDatabaseRemote> connect() const {
        if (local_) return Zorun::CommitDatabaseRemote::connectLocal(socketPath().string());
        return Zorun::CommitDatabaseRemote::connect("127.0.0.1", port());
    }
    std::shared_ptr<Zorun::CommitDatabase> connectFacade() const {
        if (local_) return Zorun::CommitDatabase::connectLocal(socketPath());
        return Zorun::CommitDatabase::connect("127.0.0.1", port());
    }

    const std::filesystem::path path;

private:
    std::filesystem::path socketPath() const { return path.string() + ".socket"; }
    std::string port() const {
        const auto name = socket_->localName();
        return name.substr(name.rfind(':') + 1);
    }

    const bool local_;
    std::shared_ptr<Zorun::Socket> socket_;
    std::shared_ptr<Zorun::CommitDatabaseServer> server_;
    std::atomic<bool> stop_{false};
    std::thread stepper_;
};

// Sends or receives every byte of the span; false when the peer is gone.
template <typename Transfer>
bool rpcBenchWhole(int fd, std::uint8_t* bytes, std::size_t size, Transfer transfer) {
    while (size > 0) {
        const ssize_t done = transfer(fd, bytes, size);
        if (done <= 0) return false;
        bytes += done;
        size -= static_cast<std::size_t>(done);
    }
    return true;
}
bool rpcBenchSend(int fd, const std::uint8_t* bytes, std::size_t size) {
    return rpcBenchWhole(fd, const_cast<std::uint8_t*>(bytes), size,
                         [](int f, std::uint8_t* b, std::size_t n) { return ::send(f, b, n, MSG_NOSIGNAL); });
}
bool rpcBenchReceive(int fd, std::uint8_t* bytes, std::size_t size) {
    return rpcBenchWhole(fd, bytes, size, [](int f, std::uint8_t* b, std::size_t n) { return ::recv(f, b, n, 0); });
}

// One framed message out and one back, as the remote-call connection moves them.
bool rpcBenchSendFrame(int fd, const std::vector<std::uint8_t>& body) {
    std::array<std::uint8_t, 8> header{};
    for (int i = 0; i < 8; ++i) header[i] = static_cast<std::uint8_t>(body.size() >> (8 * (7 - i)));
    return rpcBenchSend(fd, header.data(), header.size()) && rpcBenchSend(fd, body.data(), body.size());
}
bool rpcBenchReceiveFrame(int fd, std::vector<std::uint8_t>& body) {
    std::array<std::uint8_t, 8> header{};
    if (!rpcBenchReceive(fd, header.data(), header.size())) return false;
    std::uint64_t length = 0;
    for (const auto byte : header) length = (length << 8) | byte;
    body.resize(length);
    return rpcBenchReceive(fd, body.data(), body.size());
}

// A peer that sends every frame it receives back unchanged, on one connection.
class RPCBenchEcho {
public:
    explicit RPCBenchEcho(bool local)
        : listener_(local ? Zorun::Socket::createPassiveLocal(rpcBenchPath("echo.socket").string())
                          : Zorun::Socket::createPassiveInet("127.0.0.1", "0")),
          local_(local) {
        listener_->listen(1);
        thread_ = std::thread([this] {
            const auto peer = listener_->accept();
            const int one = 1;
            ::setsockopt(peer->fd(), IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
            std::vector<std::uint8_t> body;
            while (rpcBenchReceiveFrame(peer->fd(), body) && rpcBenchSendFrame(peer->fd(), body)) {
            }
        });
        client_ = local ? Zorun::Socket::createActiveLocal(listener_->localName())
                        : Zorun::Socket::createActiveInet("127.0.0.1", listenerPort(), 2);
        client_->setNoDelay(true);
    }
    ~RPCBenchEcho() {
        client_->close();
        thread_.join();
        if (local_) std::filesystem::remove(rpcBenchPath("echo.socket"));
    }

    int fd() const { return client_->fd(); }

private:
    std::string listenerPort() const {
        const auto name = listener_->localName();
        return name.substr(name.rfind(':') + 1);
    }

    std::shared_ptr<Zorun::Socket> listener_;
    const bool local_;
    std::shared_ptr<Zorun::Socket> client_;
    std::thread thread_;
};

// range(0): 0 TCP over 127.0.0.1, 1 a local socket.
void RPCRoundTripPing(benchmark::State& state) {
    const auto file = rpcBenchPath("ping.db");
    {
        const RPCBenchServer server(file, state.range(0) != 0);
        const auto remote = server.connect();
        for (auto _ : state) benchmark::DoNotOptimize(remote->ping());
    }
    std::filesystem::remove(file);
}
BENCHMARK(RPCRoundTripPing)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The same 34-byte frames as a ping and its pong (a 26-byte body each way).
void RPCRoundTripEcho(benchmark::State& state) {
    const RPCBenchEcho echo(state.range(0) != 0);
    const std::vector<std::uint8_t> request(26, 7);
    std::vector<std::uint8_t> reply;
    for (auto _ : state) {
        if (!rpcBenchSendFrame(echo.fd(), request) || !rpcBenchReceiveFrame(echo.fd(), reply)) {
            state.SkipWithError("the echo peer went away");
            break;
        }
        benchmark::DoNotOptimize(reply.data());
    }
}
BENCHMARK(RPCRoundTripEcho)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A commit record as the facade makes them (its id from its content), holding an empty
// opcode list.
std::shared_ptr<Zorun::CommitData> rpcBenchRecord(const Zorun::CommitId& parent, const std::string& label) {
    Zorun::Blob data = Zorun::ValueOpcode::encode(Zorun::ValueOpcodes{}, Zorun::StreamBinaryCodec::instance());
    auto record = Zorun::CommitData::make(
        Zorun::CommitHeader::make(Zorun::CommitId::invalid(), parent, label, 0, Zorun::CommitId::invalid(), 1.5), data);
    const auto id = Zorun::CommitData::computeCommitId(*record, Zorun::StreamBinaryCodec::instance());
    return Zorun::CommitData::make(
        Zorun::CommitHeader::make(id, parent, label, 0, Zorun::CommitId::invalid(), 1.5), std::move(data));
}

// Commits per second of range(0) clients over TCP, each committing its own chain in
// autocommit (one transaction per commit), 50 commits per client and iteration.
void RPCCommitThroughput(benchmark::State& state) {
    constexpr int CommitsEach = 50;
    const auto clients = static_cast<std::size_t>(state.range(0));
    const auto file = rpcBenchPath("commits.db");
    std::filesystem::remove(file);
    {
        const RPCBenchServer server(file, false);
        std::vector<std::shared_ptr<Zorun::CommitDatabaseRemote>> remotes;
        std::vector<Zorun::CommitId> heads(clients);
        for (std::size_t c = 0; c < clients; ++c) remotes.push_back(server.connect());
        std::int64_t round = 0;
        for (auto _ : state) {
            std::vector<std::thread> threads;
            for (std::size_t c = 0; c < clients; ++c)
                threads.emplace_back([&, c] {
                    for (int i = 0; i < CommitsEach; ++i) {
                        const auto record = rpcBenchRecord(
                            heads[c], std::to_string(c) + ":" + std::to_string(round) + ":" + std::to_string(i));
                        remotes[c]->createCommitData(record);
                        heads[c] = record->header->commit_id;
                    }
                });
            for (auto& thread : threads) thread.join();
            ++round;
        }
        state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(clients) * CommitsEach);
    }
    std::filesystem::remove(file);
}
BENCHMARK(RPCCommitThroughput)->Arg(1)->Arg(4)->Arg(16)->UseRealTime()->Unit(benchmark::kMillisecond);

// The same commits through the SQLite driver in this process, one client.
void RPCCommitThroughputInProcess(benchmark::State& state) {
    constexpr int CommitsEach = 50;
    const auto file = rpcBenchPath("local-commits.db");
    std::filesystem::remove(file);
    {
        Zorun::CommitDatabaseSQLite::create(file, "bench");
        const auto driver = Zorun::CommitDatabaseSQLite::open(file, false);
        Zorun::CommitId head;
        std::int64_t round = 0;
        for (auto _ : state) {
            for (int i = 0; i < CommitsEach; ++i) {
                const auto record = rpcBenchRecord(head, std::to_string(round) + ":" + std::to_string(i));
                driver->createCommitData(record);
                head = record->header->commit_id;
            }
            ++round;
        }
        state.SetItemsProcessed(state.iterations() * CommitsEach);
    }
    std::filesystem::remove(file);
}
BENCHMARK(RPCCommitThroughputInProcess)->UseRealTime()->Unit(benchmark::kMillisecond);

const Zorun::NameSpace RPCBenchSpace(Zorun::UUId("7e2a9c41-3b5d-4f6e-9a1b-2c3d4e5f6a7b"), "RPCBench");

// A file holding a chain of count commits, each setting the note of one of 16 keys;
// returns the head.
Zorun::CommitId rpcBenchHistory(const std::filesystem::path& file, std::int64_t count,
                                std::shared_ptr<Zorun::Attachment>& notes) {
    const auto database = Zorun::CommitDatabase::create(file, "bench");
    auto definitions = Zorun::Definitions::make();
    const auto post = definitions->createConcept(RPCBenchSpace, "Post", "");
    notes = definitions->createAttachment(RPCBenchSpace, "notes", post, Zorun::TypeString::instance(), "");
    database->extendDefinitions(definitions);
    std::vector<std::shared_ptr<Zorun::ValueKey>> keys;
    for (int i = 0; i < 16; ++i) keys.push_back(notes->createKey());
    auto& driver = *database->commitDatabasing();
    driver.beginTransaction(2);
    Zorun::CommitId head;
    for (std::int64_t i = 0; i < count; ++i) {
        const auto mutable_ =
            Zorun::CommitMutableState::make(Zorun::CommitState::make(head, database->definitions(), {}));
        mutable_->set(notes, keys[static_cast<std::size_t>(i % 16)], Zorun::ValueString::make("note " + std::to_string(i)));
        head = database->commitMutations("note", mutable_);
    }
    driver.commit();
    database->close();
    return head;
}

// state(head) of a 1k-commit history through a new facade each time: range(0) 0 over
// TCP, 1 over a local socket, 2 on the file in this process.
void RPCStateOfHistory(benchmark::State& state) {
    const auto file = rpcBenchPath("history.db");
    std::filesystem::remove(file);
    std::shared_ptr<Zorun::Attachment> notes;
    const auto head = rpcBenchHistory(file, 1000, notes);
    const auto key = notes->createKey();
    {
        std::unique_ptr<RPCBenchServer> server;
        if (state.range(0) < 2) server = std::make_unique<RPCBenchServer>(file, state.range(0) == 1);
        for (auto _ : state) {
            const auto database = server ? server->connectFacade() : Zorun::CommitDatabase::open(file, true);
            benchmark::DoNotOptimize(database->state(head)->get(notes, key));
        }
    }
    std::filesystem::remove(file);
}
BENCHMARK(RPCStateOfHistory)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
