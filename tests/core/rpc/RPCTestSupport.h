#pragma once

// Helpers shared by the remote-call tests.

#include "core/foundation/Zorun_Error.h"
#include "core/foundation/Zorun_Socket.h"

#include <gtest/gtest.h>

#include <sys/socket.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace Zorun::RPCTesting {

// The error a call throws, as "<component>|<domain>|<code>|<message>", or "no error".
inline std::string failureOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const Error& error) {
        return error.component() + "|" + error.domain() + "|" + std::to_string(error.code()) + "|" + error.message();
    }
    return "no error";
}

// Two connected local stream sockets.
inline std::pair<std::shared_ptr<Socket>, std::shared_ptr<Socket>> socketPair() {
    int fds[2];
    EXPECT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0);
    return {std::make_shared<Socket>(fds[0], AF_UNIX), std::make_shared<Socket>(fds[1], AF_UNIX)};
}

}  // namespace Zorun::RPCTesting
