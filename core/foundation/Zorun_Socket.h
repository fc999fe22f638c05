#pragma once

#include "core/foundation/Zorun_SystemCallRetry.h"

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

namespace Zorun {

// Owns one stream socket: a TCP connection or listener over IPv4 (AF_INET), or a local
// socket named by a file-system path (AF_UNIX). A system call interrupted by a signal
// is made again; any other failure throws GeneralErrors code 1 of the component
// "Zorun.Socket", naming the system function, its error text and, for most
// operations, the socket's description as context. Used by one thread at a time.
// Inside an interruptible blocking wait (Zorun::BlockingWait) the waits of a blocking
// socket for a peer (receive, send, connect, waitReadable) ask the embedding at least
// every BlockingWait::InterruptionIntervalMilliseconds whether to end, and throw
// WaitInterrupted when it says so.
class Socket {
public:
    // The two connecting factories are blocking waits (Zorun::BlockingWait).
    // A local socket connected to the listener at the path. A path that is empty,
    // holds a zero byte or is longer than 107 bytes is refused (function "connect").
    static std::shared_ptr<Socket> createActiveLocal(const std::string& path);
    // A local socket bound to the path, not yet listening; refuses paths as above
    // (function "bind"), and a path where a file exists (the bind fails). The socket file
    // gets the mode 0600, so that only its owner can connect.
    static std::shared_ptr<Socket> createPassiveLocal(const std::string& path);
    // A TCP socket in blocking mode, connected within the time-out (whole seconds) to
    // the first IPv4 address found for host and service. No connection in time throws
    // "the function select failed with error Timeout [Socket(<host>:<service>)].".
    static std::shared_ptr<Socket> createActiveInet(const std::string& host, const std::string& service,
                                                    std::int32_t timeout);
    // A TCP socket bound with address reuse to the first IPv4 address found for host
    // and service; not yet listening.
    static std::shared_ptr<Socket> createPassiveInet(const std::string& host, const std::string& service);

    // Takes over the descriptor; the description is "Socket(<local address>)".
    // Throws when getsockname fails; the caller still owns the descriptor then.
    Socket(int fd, int family);
    // Takes over the descriptor and keeps the description as given.
    Socket(int fd, int family, std::string description);
    // Closes the descriptor unless it is -1.
    ~Socket();

    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;

    // AF_INET or AF_UNIX.
    int family() const noexcept { return family_; }
    // The descriptor, -1 once closed.
    int fd() const noexcept { return fd_; }
    // "Socket(<address>)", the context of the socket's errors.
    const std::string& description() const noexcept { return description_; }

    // Starts listening with the backlog.
    void listen(std::int32_t backlog);
    // Waits for a client and returns its connection, in blocking mode. The connection
    // of a local listener copies its description; a TCP one describes its own local
    // address.
    std::shared_ptr<Socket> accept();
    // As accept, waiting at most the time-out (whole seconds, 0 only looks); returns
    // an empty pointer when no client came in time. A negative time-out is refused.
    std::shared_ptr<Socket> acceptNonBlock(std::int32_t timeout);

    // Receives up to size bytes; returns the count, 0 once the peer has closed.
    std::int64_t recv(void* destination, std::uint64_t size);
    // As recv, without waiting in any mode: -1 when no byte and no end has come yet.
    std::int64_t recvNow(void* destination, std::uint64_t size);
    // A local socket in blocking mode waits until a receive returns at once: bytes, the
    // peer's end or an error are there (a failed wait leaves the error to the receive).
    // A thread that sleeps here, unlike one asleep in recv, is not woken each time the
    // peer takes in what this socket sent. Any other socket (TCP, where that wake-up
    // does not happen, or non-blocking) returns at once.
    void waitReadable();
    // Sends up to size bytes without raising SIGPIPE; returns the count sent.
    std::int64_t send(const void* source, std::uint64_t size);
    // Mode 1 shuts the writing side, 2 both sides, any other the reading side.
    void shutdown(std::int32_t mode);
    // Closes the descriptor once; further calls do nothing. Never throws.
    void close() noexcept;

    // "<address>:<port>" of the peer of a TCP socket; the descriptor number in decimal
    // for a local socket.
    std::string peerName() const;
    // "<address>:<port>" of a TCP socket, the bound path of a local one (empty when
    // it has none).
    std::string localName() const;

    // Sets TCP_NODELAY; does nothing for a local socket.
    void setNoDelay(bool on);
    // Whether TCP_NODELAY is set; always true for a local socket.
    bool isNoDelay() const;
    // Adds or removes O_NONBLOCK.
    void setNonBlock(bool on);
    // Whether O_NONBLOCK is set; false when the flags cannot be read.
    bool isNonBlock() const noexcept;
    // Blocks or unblocks SIGPIPE for the calling thread (not for the socket).
    void setSigPipeBlocked(bool on) noexcept;
    // Whether SIGPIPE is blocked for the calling thread.
    bool isSigPipeBlocked() const noexcept;

    // Makes the call (returning a signed 32-bit result or a 64-bit byte count) until it
    // is not interrupted by a signal; returns its result, or throws the socket error
    // naming the function with the context.
    template <typename Call>
    static auto retryOnEINTR(const std::string& context, const std::string& function, Call&& call) {
        using Result = decltype(call());
        static_assert(std::is_same_v<Result, std::int32_t> || std::is_same_v<Result, std::int64_t>);
        return Zorun::retryOnEINTR<Result>(component(), context, function, std::forward<Call>(call));
    }

    // "Zorun.Socket".
    static const std::string& component() noexcept;

private:
    // Whether the descriptor is in blocking mode (read once, kept by setNonBlock).
    bool isBlocking() noexcept;

    int family_;
    int fd_;
    std::string description_;
    // Whether the descriptor is in blocking mode, read at the first wait and kept by
    // setNonBlock (-1 until known).
    int blocking_ = -1;
};

}  // namespace Zorun
