#pragma once

// The connections of a test peer: each served on a thread of its own, from one
// connected socket or from the clients of a listening one, until the peer stops.

#include "core/foundation/Zorun_Error.h"
#include "core/foundation/Zorun_Socket.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace Zorun::RPCTesting {

class PeerConnections {
public:
    // Serves one connection until it ends; its socket is closed after.
    using Serve = std::function<void(const std::shared_ptr<Socket>&)>;

    explicit PeerConnections(Serve serve) : serve_(std::move(serve)) {}
    ~PeerConnections() { stop(); }

    PeerConnections(const PeerConnections&) = delete;
    PeerConnections& operator=(const PeerConnections&) = delete;

    // Serves the connected socket on a thread of its own.
    void serve(std::shared_ptr<Socket> socket) {
        threads_.emplace_back([this, socket = std::move(socket)] { serveOne(socket); });
    }
    // Listens on the passive socket and serves each client on a thread of its own.
    void listen(std::shared_ptr<Socket> passive) {
        passive->listen(4);
        threads_.emplace_back([this, passive = std::move(passive)] {
            std::vector<std::thread> clients;
            while (!stopping_.load()) {
                if (auto client = passive->acceptNonBlock(0)) {
                    clients.emplace_back([this, client] { serveOne(client); });
                } else {
                    std::this_thread::sleep_for(std::chrono::milliseconds(2));
                }
            }
            for (auto& thread : clients) thread.join();
        });
    }
    // Ends the connections still open and the listening, and waits for the threads.
    // Final: nothing is served afterwards.
    void stop() {
        stopping_.store(true);
        {
            const std::lock_guard lock(mutex_);
            for (const auto& socket : open_) {
                try {
                    socket->shutdown(2);
                } catch (const Error&) {
                    // Already ended by the client.
                }
            }
        }
        for (auto& thread : threads_)
            if (thread.joinable()) thread.join();
        threads_.clear();
    }
    // The connections being served.
    std::size_t open() {
        const std::lock_guard lock(mutex_);
        return open_.size();
    }

private:
    void serveOne(const std::shared_ptr<Socket>& socket) {
        {
            const std::lock_guard lock(mutex_);
            if (stopping_.load()) return;
            open_.push_back(socket);
        }
        try {
            serve_(socket);
        } catch (const std::exception&) {
            // A client that vanished mid-message ends its connection, nothing more.
        }
        const std::lock_guard lock(mutex_);
        std::erase(open_, socket);
        socket->close();
    }

    Serve serve_;
    std::mutex mutex_;
    std::vector<std::shared_ptr<Socket>> open_;
    std::atomic<bool> stopping_{false};
    std::vector<std::thread> threads_;
};

}  // namespace Zorun::RPCTesting
