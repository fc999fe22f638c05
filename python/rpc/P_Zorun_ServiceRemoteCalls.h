#pragma once

#include "python/runtime/P_Zorun_Python.h"

#include "core/attachments/Zorun_AttachmentMutating.h"
#include "core/rpc/Zorun_ServiceRemote.h"

#include <functional>
#include <memory>
#include <utility>

// What the remote service classes share about the calls that go over a connection:
// the interpreter lock is released while a call waits on the network, and the calls
// of the process go one at a time, since a connection carries one exchange at a time.
namespace P_Zorun {

// Runs exchange with the interpreter lock released and the process's remote-service
// call lock held (taken only once the interpreter lock is released, so that a waiting
// caller never holds up the callbacks of a running call); returns its result and lets
// its exceptions through, the interpreter lock taken again in any case.
std::shared_ptr<Zorun::Value> exchangeWithService(
    const std::function<std::shared_ptr<Zorun::Value>()>& exchange);

// The documents of a caller as the service's callbacks reach them while the
// interpreter lock is released: every read and mutation is forwarded with the lock
// held, so it never runs alongside Python code that uses the same documents.
std::shared_ptr<Zorun::AttachmentMutating> documentsUnderInterpreterLock(
    std::shared_ptr<Zorun::AttachmentMutating> documents);

}  // namespace P_Zorun
