#pragma once

// A commit-database server running in the test process, and the records its tests send.

#include "commits/CommitTestSupport.h"
#include "database/DatabaseTestSupport.h"

#include "core/blobs/Zorun_Cancelation.h"
#include "core/commits/Zorun_CommitData.h"
#include "core/commits/Zorun_CommitDatabaseSQLite.h"
#include "core/foundation/Zorun_LoggerReport.h"
#include "core/foundation/Zorun_Socket.h"
#include "core/paths/Zorun_ValueOpcode.h"
#include "core/rpc/Zorun_CommitDatabaseRemote.h"
#include "core/rpc/Zorun_CommitDatabaseServer.h"
#include "core/streams/Zorun_StreamBinaryCodec.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

namespace Zorun::RPCTesting {

// A record of the fields whose id is the one its content gives, as the facade makes
// them. The id covers the parent, the type, the target and the data, not the label.
inline std::shared_ptr<CommitData> recordOf(const CommitId& parent, const std::string& label, Blob data,
                                            std::uint32_t type = 0, const CommitId& target = CommitId::invalid()) {
    const auto draft = CommitTesting::record(CommitId::invalid(), parent, type, target, data, label);
    const CommitId id = CommitData::computeCommitId(*draft, StreamBinaryCodec::instance());
    return CommitTesting::record(id, parent, type, target, std::move(data), label);
}

// A record holding an empty opcode list.
inline std::shared_ptr<CommitData> validRecord(const CommitId& parent, const std::string& label,
                                               std::uint32_t type = 0, const CommitId& target = CommitId::invalid()) {
    return recordOf(parent, label, ValueOpcode::encode(ValueOpcodes{}, StreamBinaryCodec::instance()), type, target);
}

// Makes every receive and send on the socket fail after the time-out instead of
// blocking for ever, so that a server that stops answering fails a test, not hangs it.
inline void boundSocketWaits(const Socket& socket, std::chrono::seconds timeout) {
    const timeval limit{static_cast<time_t>(timeout.count()), 0};
    ASSERT_EQ(::setsockopt(socket.fd(), SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit), 0);
    ASSERT_EQ(::setsockopt(socket.fd(), SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit), 0);
}

// A commit database file served on a passive socket (127.0.0.1 or a local socket in the
// fixture's folder, or in the given one) by a server that a background thread steps
// until the fixture ends.
class ServedDatabase {
public:
    explicit ServedDatabase(bool local = false, std::int32_t gracePeriod = 30, std::filesystem::path folder = {})
        : local_(local), folder_(folder.empty() ? temporary_.path() : std::move(folder)) {
        CommitDatabaseSQLite::create(path(), "served");
        socket_ = local ? Socket::createPassiveLocal(socketPath().string())
                        : Socket::createPassiveInet("127.0.0.1", "0");
        server_ = CommitDatabaseServer::make(path(), socket_, logging, cancelation, gracePeriod);
        server_->start();
        stepper_ = std::thread([this] {
            // Each client is accepted as soon as it waits; a stop is seen within 2 ms.
            while (!stop_.load()) {
                pollfd listening{socket_->fd(), POLLIN, 0};
                ::poll(&listening, 1, 2);
                server_->step(0);
            }
        });
    }
    ~ServedDatabase() { finish(); }

    ServedDatabase(const ServedDatabase&) = delete;
    ServedDatabase& operator=(const ServedDatabase&) = delete;

    // Stops stepping and finishes the server; the client threads are all joined after.
    void finish() {
        if (stepper_.joinable()) {
            stop_.store(true);
            stepper_.join();
            server_->finish();
        }
    }

    std::filesystem::path path() const { return folder_ / "served.db"; }
    std::filesystem::path socketPath() const { return folder_ / "served.socket"; }
    std::string port() const {
        const auto name = socket_->localName();
        return name.substr(name.rfind(':') + 1);
    }
    std::shared_ptr<CommitDatabaseRemote> connect() const { return CommitDatabaseRemote::connect("127.0.0.1", port()); }

    // A new raw connection to the server, over TCP or the local socket as served.
    std::shared_ptr<Socket> open() const {
        return local_ ? Socket::createActiveLocal(socketPath().string())
                      : Socket::createActiveInet("127.0.0.1", port(), 2);
    }
    // A client as connect and connectLocal make it, whose waits for the server fail after
    // the time-out.
    std::shared_ptr<CommitDatabaseRemote> connectBounded(std::chrono::seconds timeout) const {
        auto socket = open();
        socket->setSigPipeBlocked(true);
        socket->setNoDelay(true);
        boundSocketWaits(*socket, timeout);
        return std::make_shared<CommitDatabaseRemote>(std::move(socket));
    }

    const CommitDatabaseServer& server() const { return *server_; }

    const std::shared_ptr<LoggerReport> logging = LoggerReport::make(0);
    const std::shared_ptr<Cancelation> cancelation = std::make_shared<Cancelation>();

private:
    const bool local_;
    const Testing::TemporaryFolder temporary_;
    const std::filesystem::path folder_;
    std::shared_ptr<Socket> socket_;
    std::shared_ptr<CommitDatabaseServer> server_;
    std::atomic<bool> stop_{false};
    std::thread stepper_;
};

}  // namespace Zorun::RPCTesting
