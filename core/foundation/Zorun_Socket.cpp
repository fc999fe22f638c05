#include "core/foundation/Zorun_Socket.h"

#include "core/foundation/Zorun_BlockingWait.h"
#include "core/foundation/Zorun_DescriptorGuard.h"
#include "core/foundation/Zorun_GeneralErrors.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstring>

namespace Zorun {

namespace {

const std::string SocketComponent = "Zorun.Socket";

// The longest path a local address holds with its closing zero byte.
constexpr std::size_t SocketMaximumPathSize = sizeof(sockaddr_un::sun_path) - 1;

using SocketAddressList = std::unique_ptr<addrinfo, decltype(&::freeaddrinfo)>;

Error socketError(const std::string& context, const std::string& function, int errorNumber) {
    return GeneralErrors::functionFailed(SocketComponent, context, function, errnoText(errorNumber));
}

std::string socketDescription(const std::string& address) { return "Socket(" + address + ")"; }

// The local address of the path. A path that is empty, holds a zero byte or does not
// fit whole would name another socket than the caller's (an abstract one, or the
// path cut short), so it is refused with the error of the call that would use it.
sockaddr_un socketLocalAddress(const std::string& path, const std::string& context, const std::string& function) {
    if (path.empty()) {
        throw socketError(context, function, ENOENT);
    }
    if (path.find('\0') != std::string::npos) {
        throw socketError(context, function, EINVAL);
    }
    if (path.size() > SocketMaximumPathSize) {
        throw socketError(context, function, ENAMETOOLONG);
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.data(), path.size());
    return address;
}

// Whether the service is a port number outside 0 to 65535. The look-up reads as a
// number what strtoul reads whole (blanks first, then a sign and digits) and keeps its
// low 16 bits, so such a number would name another port; any other text is a service
// name, left to the look-up.
bool socketPortOutOfRange(const std::string& service) {
    const auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    std::size_t index = 0;
    while (index < service.size() && blank(service[index])) {
        ++index;
    }
    const bool negative = index < service.size() && service[index] == '-';
    if (index < service.size() && (service[index] == '-' || service[index] == '+')) {
        ++index;
    }
    if (index == service.size()) {
        return false;
    }
    std::uint32_t port = 0;
    for (; index < service.size(); ++index) {
        const char digit = service[index];
        if (digit < '0' || digit > '9') {
            return false;
        }
        port = std::min<std::uint32_t>(port * 10 + static_cast<std::uint32_t>(digit - '0'), 65536);
    }
    return port > 65535 || (negative && port != 0);
}

// The IPv4 addresses of host and service; a name holding a zero byte is not looked
// up, since the system would read only its first part, nor a port number out of range.
SocketAddressList socketLookup(const std::string& host, const std::string& service, int flags,
                               const std::string& context) {
    if (host.find('\0') != std::string::npos || service.find('\0') != std::string::npos) {
        throw GeneralErrors::functionFailed(SocketComponent, context, "getaddrinfo", ::gai_strerror(EAI_NONAME));
    }
    if (socketPortOutOfRange(service)) {
        throw socketError(context, "getaddrinfo", ERANGE);
    }
    addrinfo hints{};
    hints.ai_flags = flags;
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_protocol = IPPROTO_TCP;
    addrinfo* list = nullptr;
    const int result = ::getaddrinfo(host.c_str(), service.c_str(), &hints, &list);
    if (result != 0) {
        throw GeneralErrors::functionFailed(SocketComponent, context, "getaddrinfo", ::gai_strerror(result));
    }
    return SocketAddressList(list, &::freeaddrinfo);
}

int safeSocket(const std::string& context, int domain, int type, int protocol) {
    return Socket::retryOnEINTR(context, "socket", [&] { return ::socket(domain, type, protocol); });
}

void safeBind(const std::string& context, int fd, const sockaddr* address, socklen_t length) {
    Socket::retryOnEINTR(context, "bind", [&] { return ::bind(fd, address, length); });
}

void safeConnect(const std::string& context, int fd, const sockaddr* address, socklen_t length) {
    Socket::retryOnEINTR(context, "connect", [&] { return ::connect(fd, address, length); });
}

void safeGetSockname(const std::string& context, int fd, sockaddr* address, socklen_t* length) {
    Socket::retryOnEINTR(context, "getsockname", [&] { return ::getsockname(fd, address, length); });
}

void safeGetPeername(const std::string& context, int fd, sockaddr* address, socklen_t* length) {
    Socket::retryOnEINTR(context, "getpeername", [&] { return ::getpeername(fd, address, length); });
}

void safeSetSockOpt(const std::string& context, int fd, int level, int option, std::int32_t value) {
    Socket::retryOnEINTR(context, "setsockopt",
                         [&] { return ::setsockopt(fd, level, option, &value, sizeof value); });
}

// "<dotted address>:<port>".
std::string inetAddressText(const sockaddr_in& address) {
    char text[INET_ADDRSTRLEN] = {};
    ::inet_ntop(AF_INET, &address.sin_addr, text, sizeof text);
    return std::string(text) + ":" + std::to_string(ntohs(address.sin_port));
}

// The path of a local address, up to its first zero byte.
std::string socketPathText(const sockaddr_un& address) {
    return std::string(address.sun_path, ::strnlen(address.sun_path, sizeof address.sun_path));
}

std::string socketOwnName(int fd, int family, const std::string& context) {
    if (family == AF_INET) {
        sockaddr_in address{};
        socklen_t length = sizeof address;
        safeGetSockname(context, fd, reinterpret_cast<sockaddr*>(&address), &length);
        return inetAddressText(address);
    }
    sockaddr_un address{};
    socklen_t length = sizeof address;
    safeGetSockname(context, fd, reinterpret_cast<sockaddr*>(&address), &length);
    return socketPathText(address);
}

// Waits until the descriptor has one of the events (or an error) on a thread whose wait
// is interruptible: in slices, asking the embedding between them whether to end it.
void pollInterruptibly(int fd, short events) {
    pollfd entry{fd, events, 0};
    for (;;) {
        const int result = ::poll(&entry, 1, BlockingWait::InterruptionIntervalMilliseconds);
        if (result > 0 || (result < 0 && errno != EINTR)) {
            return;  // a failed wait leaves its error to the call that follows
        }
        BlockingWait::checkInterruption();
    }
}

// Waits until the descriptor has one of the events, at most the time-out in whole
// seconds; false when the time ran out. A signal does not shorten the wait, unless the
// wait is interruptible and the embedding ends it. The wait uses poll, which takes
// descriptors of any number, but its failures read as those of the select wait that
// callers know ("select", with the time-out's own results).
bool socketPollFor(int fd, short events, std::int32_t timeout, const std::string& context) {
    if (timeout < 0) {
        throw socketError(context, "select", EINVAL);
    }
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(timeout);
    const bool interruptible = BlockingWait::interruptible();
    pollfd entry{fd, events, 0};
    for (;;) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        int waitMilliseconds = static_cast<int>(std::clamp<decltype(left)>(left, 0, INT_MAX));
        if (interruptible) {
            waitMilliseconds = std::min(waitMilliseconds, BlockingWait::InterruptionIntervalMilliseconds);
        }
        const int result = ::poll(&entry, 1, waitMilliseconds);
        if (result > 0) {
            return true;
        }
        if (result < 0) {
            const int errorNumber = errno;
            if (errorNumber != EINTR) {
                throw socketError(context, "select", errorNumber);
            }
        }
        if (interruptible) {
            BlockingWait::checkInterruption();
        }
        if (result == 0 && Clock::now() >= deadline) {
            return false;
        }
    }
}

std::shared_ptr<Socket> socketCreateLocal(const std::string& path, bool active) {
    const std::string description = socketDescription(path);
    const std::string function = active ? "connect" : "bind";
    const sockaddr_un address = socketLocalAddress(path, description, function);
    DescriptorGuard fd(safeSocket(description, AF_UNIX, SOCK_STREAM, 0));
    const auto* generic = reinterpret_cast<const sockaddr*>(&address);
    if (active) {
        safeConnect(description, fd.get(), generic, sizeof address);
    } else {
        safeBind(description, fd.get(), generic, sizeof address);
        // Only the owner may connect: the protocols served on local sockets have no
        // authentication of their own.
        if (::chmod(path.c_str(), S_IRUSR | S_IWUSR) < 0) {
            const int errorNumber = errno;
            throw socketError(description, "chmod", errorNumber);
        }
    }
    auto socket = std::make_shared<Socket>(fd.get(), AF_UNIX, description);
    fd.release();
    return socket;
}

// Takes O_NONBLOCK away again; the results are not checked.
void socketSetBlocking(int fd) {
    const int flags = ::fcntl(fd, F_GETFL);
    ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
}

}  // namespace

const std::string& Socket::component() noexcept { return SocketComponent; }

std::shared_ptr<Socket> Socket::createActiveLocal(const std::string& path) {
    const BlockingWait waiting;
    return socketCreateLocal(path, true);
}

std::shared_ptr<Socket> Socket::createPassiveLocal(const std::string& path) { return socketCreateLocal(path, false); }

std::shared_ptr<Socket> Socket::createActiveInet(const std::string& host, const std::string& service,
                                                 std::int32_t timeout) {
    const BlockingWait waiting;  // the look-up and the connection
    const std::string description = socketDescription(host + ":" + service);
    const SocketAddressList list = socketLookup(host, service, AI_V4MAPPED | AI_ADDRCONFIG, description);
    const addrinfo& first = *list;
    DescriptorGuard fd(safeSocket(description, first.ai_family, first.ai_socktype, first.ai_protocol));
    if (::fcntl(fd.get(), F_SETFL, O_NONBLOCK) < 0) {
        const int errorNumber = errno;
        throw socketError(description, "fcntl", errorNumber);
    }
    if (::connect(fd.get(), first.ai_addr, first.ai_addrlen) < 0) {
        // The connection goes on in the background, also after a signal.
        const int errorNumber = errno;
        if (errorNumber != EINPROGRESS && errorNumber != EINTR) {
            throw socketError(description, "connect", errorNumber);
        }
    }
    if (!socketPollFor(fd.get(), POLLOUT, timeout, description)) {
        throw GeneralErrors::functionFailed(SocketComponent, description, "select", "Timeout");
    }
    std::int32_t pending = 0;
    socklen_t length = sizeof pending;
    ::getsockopt(fd.get(), SOL_SOCKET, SO_ERROR, &pending, &length);
    if (pending != 0) {
        throw socketError(description, "connect", pending);
    }
    socketSetBlocking(fd.get());
    auto socket = std::make_shared<Socket>(fd.get(), first.ai_family);
    fd.release();
    return socket;
}

std::shared_ptr<Socket> Socket::createPassiveInet(const std::string& host, const std::string& service) {
    const std::string description = socketDescription(host + ":" + service);
    const SocketAddressList list = socketLookup(host, service, AI_PASSIVE | AI_ADDRCONFIG, description);
    const addrinfo& first = *list;
    DescriptorGuard fd(safeSocket(description, first.ai_family, first.ai_socktype, first.ai_protocol));
    safeSetSockOpt(description, fd.get(), SOL_SOCKET, SO_REUSEADDR, 1);
    safeBind(description, fd.get(), first.ai_addr, first.ai_addrlen);
    auto socket = std::make_shared<Socket>(fd.get(), first.ai_family);
    fd.release();
    return socket;
}

Socket::Socket(int fd, int family) : family_(family), fd_(fd) {
    description_ = socketDescription(socketOwnName(fd_, family_, description_));
}

Socket::Socket(int fd, int family, std::string description)
    : family_(family), fd_(fd), description_(std::move(description)) {}

Socket::~Socket() { close(); }

void Socket::listen(std::int32_t backlog) {
    retryOnEINTR(description_, "listen", [&] { return ::listen(fd_, backlog); });
}

std::shared_ptr<Socket> Socket::accept() {
    DescriptorGuard fd(retryOnEINTR(description_, "accept", [&] { return ::accept(fd_, nullptr, nullptr); }));
    auto socket = family_ == AF_UNIX ? std::make_shared<Socket>(fd.get(), AF_UNIX, description_)
                                     : std::make_shared<Socket>(fd.get(), family_);
    fd.release();
    return socket;
}

std::shared_ptr<Socket> Socket::acceptNonBlock(std::int32_t timeout) {
    if (!socketPollFor(fd_, POLLIN, timeout, "acceptNonBlock")) {
        return nullptr;
    }
    return accept();
}

std::int64_t Socket::recv(void* destination, std::uint64_t size) {
    if (BlockingWait::interruptible() && isBlocking()) {
        for (;;) {
            const std::int64_t received = recvNow(destination, size);
            if (received >= 0) return received;
            pollInterruptibly(fd_, POLLIN);
        }
    }
    return retryOnEINTR(description_, "recv",
                        [&] { return static_cast<std::int64_t>(::recv(fd_, destination, size, 0)); });
}

std::int64_t Socket::recvNow(void* destination, std::uint64_t size) {
    for (;;) {
        const auto received = ::recv(fd_, destination, size, MSG_DONTWAIT);
        if (received >= 0) return received;
        const int errorNumber = errno;
        if (errorNumber == EAGAIN || errorNumber == EWOULDBLOCK) return -1;
        if (errorNumber != EINTR) throw socketError(description_, "recv", errorNumber);
    }
}

bool Socket::isBlocking() noexcept {
    if (blocking_ < 0) {
        blocking_ = isNonBlock() ? 0 : 1;
    }
    return blocking_ == 1;
}

void Socket::waitReadable() {
    if (fd_ == -1 || !isBlocking()) {
        return;
    }
    if (BlockingWait::interruptible()) {
        pollInterruptibly(fd_, POLLIN);
        return;
    }
    if (family_ != AF_UNIX) {
        return;
    }
    pollfd entry{fd_, POLLIN, 0};
    while (::poll(&entry, 1, -1) < 0 && errno == EINTR) {
    }
}

std::int64_t Socket::send(const void* source, std::uint64_t size) {
    if (BlockingWait::interruptible() && isBlocking()) {
        for (;;) {
            const auto sent = ::send(fd_, source, size, MSG_NOSIGNAL | MSG_DONTWAIT);
            if (sent >= 0) return sent;
            const int errorNumber = errno;
            if (errorNumber == EAGAIN || errorNumber == EWOULDBLOCK) {
                pollInterruptibly(fd_, POLLOUT);
            } else if (errorNumber != EINTR) {
                throw socketError(description_, "send", errorNumber);
            }
        }
    }
    return retryOnEINTR(description_, "send",
                        [&] { return static_cast<std::int64_t>(::send(fd_, source, size, MSG_NOSIGNAL)); });
}

void Socket::shutdown(std::int32_t mode) {
    const int how = mode == 1 ? SHUT_WR : mode == 2 ? SHUT_RDWR : SHUT_RD;
    retryOnEINTR(description_, "shutdown", [&] { return ::shutdown(fd_, how); });
}

void Socket::close() noexcept {
    if (fd_ != -1) {
        ::close(fd_);
        fd_ = -1;
    }
}

std::string Socket::peerName() const {
    if (family_ != AF_INET) {
        return std::to_string(fd_);
    }
    sockaddr_in address{};
    socklen_t length = sizeof address;
    safeGetPeername(description_, fd_, reinterpret_cast<sockaddr*>(&address), &length);
    return inetAddressText(address);
}

std::string Socket::localName() const { return socketOwnName(fd_, family_, description_); }

void Socket::setNoDelay(bool on) {
    if (family_ == AF_INET) {
        safeSetSockOpt(description_, fd_, IPPROTO_TCP, TCP_NODELAY, on ? 1 : 0);
    }
}

bool Socket::isNoDelay() const {
    if (family_ != AF_INET) {
        return true;
    }
    std::int32_t value = 0;
    socklen_t length = sizeof value;
    retryOnEINTR(description_, "getsockopt",
                 [&] { return ::getsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &value, &length); });
    return value != 0;
}

void Socket::setNonBlock(bool on) {
    const int flags = ::fcntl(fd_, F_GETFL);
    if (flags < 0 || ::fcntl(fd_, F_SETFL, on ? flags | O_NONBLOCK : flags & ~O_NONBLOCK) < 0) {
        const int errorNumber = errno;
        throw socketError("setNonBlock", "fcntl", errorNumber);
    }
    blocking_ = on ? 0 : 1;
}

bool Socket::isNonBlock() const noexcept {
    const int flags = ::fcntl(fd_, F_GETFL);
    return flags >= 0 && (flags & O_NONBLOCK) != 0;
}

void Socket::setSigPipeBlocked(bool on) noexcept {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGPIPE);
    ::pthread_sigmask(on ? SIG_BLOCK : SIG_UNBLOCK, &signals, nullptr);
}

bool Socket::isSigPipeBlocked() const noexcept {
    sigset_t current;
    sigemptyset(&current);
    ::pthread_sigmask(SIG_BLOCK, nullptr, &current);
    return sigismember(&current, SIGPIPE) == 1;
}

}  // namespace Zorun
