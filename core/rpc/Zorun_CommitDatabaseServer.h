#pragma once

#include "core/blobs/Zorun_Cancelation.h"
#include "core/foundation/Zorun_CallLock.h"
#include "core/foundation/Zorun_ForkHold.h"
#include "core/foundation/Zorun_Logging.h"
#include "core/foundation/Zorun_Socket.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace Zorun {

// Serves one commit-database file to remote clients over a passive socket that the
// caller created and bound: start listens, each step waits a bounded time for one new
// client and gives it a thread with its own commit database, finish stops listening and
// ends every client thread. The protocol has no authentication: serve on loopback, a
// local socket or a trusted network only. start, step and finish may be called from
// different threads: steps take turns, and a finish wakes a step that waits. The waits
// of step and finish are blocking waits (Zorun::BlockingWait) of the caller's: inside an
// interruptible one they ask the embedding at least every
// BlockingWait::InterruptionIntervalMilliseconds whether to end, and throw
// WaitInterrupted when it says so, leaving the server as usable as before the call.
// Code that such a wait runs on its thread (a signal handler) may finish the server: the
// step or finish below it then ends as a finish meanwhile makes it end. In a process
// forked after the server was made, the server is the parent's: start and step throw
// GeneralErrors code 0, and finish and the destructor only close the child's
// descriptors (nothing shut down, no thread touched).
class CommitDatabaseServer {
public:
    // Throws SQLiteCommitErrors code 0 (context "make") when the file is not a commit
    // database. It looks at the file through a connection that may write, as each
    // client's does, which first rolls back the journal of a writer (a server) killed
    // during a commit. finishGracePeriod is how long finish waits for connected clients to end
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
    // error was caught and logged at level 50 ("*Client Error*", a line feed, its text;
    // logged once the step has left its turn), and false at once, logging nothing, once
    // finish has begun. A step waits for another thread's step to end. Throws
    // WaitInterrupted when the embedding ends a wait (a client that comes later is
    // served by the next step), and GeneralErrors code 0 "reentrant call: ..." when
    // called by code that the thread's own step runs while it waits (a signal handler).
    // In a forked child it throws as start does ("[step]").
    bool step(std::int32_t timeout);
    // Closes the listening socket and joins every client thread; clients still connected
    // after the grace period (counted from the first finish) have their sockets shut
    // down first, so finish always ends. A step waiting on another thread is woken and
    // ends first; a step that the calling thread waits in (finish from a signal handler)
    // is woken and closes the listening socket as it leaves its wait. On a client's own
    // thread (from a logger; the destructor too) that thread is not waited for: its
    // connection is shut down with the others' and it ends on its own, detached. A
    // finish while another one runs waits for it; one called by code that the thread's
    // own finish runs, or on a client's thread, returns at once, leaving the work to the
    // running finish. Throws WaitInterrupted when the embedding ends a wait: the clients
    // not yet ended stay the server's, and the next finish (or the destructor) goes on
    // from there. In a forked child: closes the listening socket and the server's own
    // descriptors of the clients, and nothing else.
    void finish();
    // The number of client threads not yet joined.
    std::size_t clientThreadCount() const;

private:
    // What a client's thread shares with the server.
    struct ClientState {
        explicit ClientState(int descriptor) noexcept : watch(descriptor) {}
        // Closes the watch.
        ~ClientState();
        ClientState(const ClientState&) = delete;
        ClientState& operator=(const ClientState&) = delete;

        // A second descriptor of the client's connection, through which finish can shut
        // the connection down without touching the thread's socket; closed once neither
        // the server nor the thread holds the state.
        int watch;
        std::atomic<bool> ended{false};
    };
    struct Client {
        std::shared_ptr<ClientState> state;
        std::thread thread;
    };

    // What the steps and finish share, kept apart so that a forked child, in which a
    // thread of the parent may have held them, never destroys them.
    struct Sync {
        // Held by a step for its whole length, so that steps take turns; marked waited on
        // while the step waits for a client.
        CallLock stepping{"Zorun.CommitDatabaseServer", "server"};
        // Guards the server's lists and flags; never held during a wait for a client or
        // a thread. Held across every fork, so that a child finds the lists whole.
        std::mutex mutex;
        const ForkHold forkHold{mutex};
        std::condition_variable changed;
    };

    // The body of a client's thread. It uses only what it is given, never the server,
    // so that a thread that finished the server (from a logger) goes on alone.
    static void serveClient(const std::filesystem::path& path, const std::shared_ptr<Socket>& socket,
                            const std::shared_ptr<Logging>& logging, const std::shared_ptr<Cancelation>& cancelation);
    // finish's work; the destructor's never asks the embedding whether to end.
    void finishWith(bool interruptible);
    // Waits until every client thread has ended or the deadline (if any) has passed,
    // asking the embedding now and then when interruptible.
    static void waitForEnded(std::list<Client>& clients,
                             const std::optional<std::chrono::steady_clock::time_point>& deadline,
                             bool interruptible);
    // The step's end of its wait for a client, mutex held: wakes a finish, and closes the
    // listening socket when a finish on the step's own thread left that to it.
    void leaveStepWait() noexcept;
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
    // A number no other server holds, by which a client thread knows its server.
    const std::uint64_t serial_;
    std::unique_ptr<Sync> sync_;
    // Guarded by sync_->mutex.
    std::list<Client> clients_;
    // A step is waiting for a client, on stepper_: finish shuts the listening socket
    // down to wake it and closes it only once the step has left the wait (the step
    // closes it itself when the finish ran on its thread: closeOnStepLeave_).
    bool stepWaiting_ = false;
    std::thread::id stepper_;
    bool closeOnStepLeave_ = false;
    // Finish has begun (the listening socket is closed or left to the step), and when
    // its grace period ends.
    bool finishing_ = false;
    std::chrono::steady_clock::time_point finishDeadline_;
    // A finish runs, on finisher_ (one that was interrupted no longer runs).
    bool finishRunning_ = false;
    std::thread::id finisher_;
    bool finished_ = false;
};

}  // namespace Zorun
