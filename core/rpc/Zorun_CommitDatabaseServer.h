#pragma once

#include "core/blobs/Zorun_Cancelation.h"
#include "core/foundation/Zorun_ForkHold.h"
#include "core/foundation/Zorun_Logging.h"
#include "core/foundation/Zorun_Socket.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <list>
#include <memory>
#include <mutex>
#include <thread>

namespace Zorun {

// Serves one commit-database file to remote clients over a passive socket that the
// caller created and bound: start listens, each step waits a bounded time for one new
// client and gives it a thread with its own commit database, finish stops listening and
// ends every client thread. The protocol has no authentication: serve on loopback, a
// local socket or a trusted network only. start, step and finish may be called from
// different threads: steps take turns, and a finish wakes a step that waits. In a
// process forked after the server was made, the server is the parent's: start and step
// throw GeneralErrors code 0, and finish and the destructor only close the child's
// descriptors (nothing shut down, no thread touched).
class CommitDatabaseServer {
public:
    // Throws SQLiteCommitErrors code 0 (context "make") when the file is not a commit
    // database. finishGracePeriod is how long finish waits for connected clients to end
    // on their own before it shuts their sockets down.
    static std::shared_ptr<CommitDatabaseServer> make(std::filesystem::path path, std::shared_ptr<Socket> socket,
                                                      std::shared_ptr<Logging> logging,
                                                      std::shared_ptr<Cancelation> cancelation,
                                                      std::int32_t finishGracePeriod = 30);

    CommitDatabaseServer(std::filesystem::path path, std::shared_ptr<Socket> socket, std::shared_ptr<Logging> logging,
                         std::shared_ptr<Cancelation> cancelation, std::int32_t finishGracePeriod);
    // Ends and joins every client thread (as finish does).
    ~CommitDatabaseServer();

    CommitDatabaseServer(const CommitDatabaseServer&) = delete;
    CommitDatabaseServer& operator=(const CommitDatabaseServer&) = delete;

    // Listens with a backlog of 16, non-blocking, and logs "Waiting at <address>" at
    // level 50. The socket's errors pass through; in a forked child, GeneralErrors code
    // 0 "the server is closed in this forked process [start].".
    void start();
    // Joins the client threads that have ended, waits up to timeout seconds for one new
    // client and starts its thread. True when the wait ended normally; false when an
    // error was caught and logged at level 50 ("*Client Error*", a line feed, its text),
    // and false at once, logging nothing, once finish has begun. In a forked child it
    // throws as start does ("[step]").
    bool step(std::int32_t timeout);
    // Closes the listening socket and joins every client thread; clients still connected
    // after the grace period have their sockets shut down first, so finish always ends.
    // A step waiting on another thread is woken and ends first; a finish while another
    // one runs waits for it. In a forked child: closes the listening socket and the
    // server's own descriptors of the clients, and nothing else.
    void finish();
    // The number of client threads not yet joined.
    std::size_t clientThreadCount() const;

private:
    struct Client {
        // A second descriptor of the client's connection, owned by the server, through
        // which finish can shut the connection down without touching the thread's socket.
        int watch = -1;
        std::shared_ptr<std::atomic<bool>> ended;
        std::thread thread;
    };

    // What the steps and finish share, kept apart so that a forked child, in which a
    // thread of the parent may have held them, never destroys them.
    struct Sync {
        // Held by a step for its whole length, so that steps take turns.
        std::mutex stepping;
        // Guards the server's lists and flags; never held during a wait for a client or
        // a thread. Held across every fork, so that a child finds the lists whole.
        std::mutex mutex;
        const ForkHold forkHold{mutex};
        std::condition_variable changed;
    };

    void serveClient(const std::shared_ptr<Socket>& socket) const;
    // Refuses the operation in a forked child.
    void checkOwnProcess(const std::string& operation) const;
    // finish in a forked child: closes descriptors and leaks what the parent's threads
    // may hold.
    void releaseInheritedDescriptors() noexcept;
    // Starts the thread of the client and adds it to the list, mutex_ held.
    void addClient(const std::shared_ptr<Socket>& client);
    static void joinEnded(std::list<Client>& clients);

    const std::filesystem::path path_;
    const std::shared_ptr<Socket> socket_;
    const std::shared_ptr<Logging> logging_;
    const std::shared_ptr<Cancelation> cancelation_;
    const std::int32_t finishGracePeriod_;
    // The fork generation the server was made in.
    const std::uint64_t generation_;
    std::unique_ptr<Sync> sync_;
    // Guarded by sync_->mutex.
    std::list<Client> clients_;
    // A step is waiting for a client: finish shuts the listening socket down to wake it
    // and closes it only once the step has left the wait.
    bool stepWaiting_ = false;
    bool finishing_ = false;
    bool finished_ = false;
};

}  // namespace Zorun
