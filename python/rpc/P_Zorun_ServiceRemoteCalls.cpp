// The waits of the remote service calls, outside the interpreter lock, and the
// caller's documents guarded by it while the service's callbacks reach them.
#include "python/rpc/P_Zorun_ServiceRemoteCalls.h"

#include "python/runtime/P_Zorun_InterpreterLock.h"

#include "core/foundation/Zorun_BlockingWait.h"
#include "core/paths/Zorun_Path.h"
#include "core/values/Zorun_ValueKey.h"
#include "core/values/Zorun_ValueOptional.h"
#include "core/values/Zorun_ValueSet.h"

#include <mutex>

namespace {

// Lets calls to a remote service wait without blocking Python, while the service's callbacks can
// still use the caller's documents. exchangeWithService gives up the interpreter lock, takes the
// process-wide mutex returned here, and runs the exchange. Callbacks that arrive meanwhile go
// through DocumentsUnderInterpreterLock, which takes the interpreter lock again for one document
// operation at a time. A thread may therefore want the interpreter lock while it holds the mutex,
// so no thread may wait for the mutex while holding the interpreter lock.
std::mutex& serviceCallMutex() {
    static std::mutex mutex;
    return mutex;
}

using DocumentsAttachment = std::shared_ptr<Zorun::Attachment>;
using DocumentsKey = std::shared_ptr<Zorun::ValueKey>;
using DocumentsPath = std::shared_ptr<Zorun::Path>;
using DocumentsValue = std::shared_ptr<Zorun::Value>;

// What work returns, run with the interpreter lock held.
template <typename Work>
auto underInterpreterLock(Work&& work) {
    // The guard is destroyed only after the return value has been built, and also when work
    // throws, so results are copied out under the lock. The plain auto return type yields a value,
    // not a reference into the guarded documents, and also accepts work that returns void.
    const P_Zorun::InterpreterLock lock;
    return work();
}

// Forwards every operation to the documents with the interpreter lock held.
class DocumentsUnderInterpreterLock final : public Zorun::AttachmentMutating {
public:
    // The pointer must not be null, since every operation dereferences it without a check. Shared
    // ownership keeps the documents alive for as long as a callback holds this wrapper.
    explicit DocumentsUnderInterpreterLock(std::shared_ptr<Zorun::AttachmentMutating> documents)
        : documents_(std::move(documents)) {}

    Zorun::DefinitionsConst definitions() const override {
        // Capturing by reference is enough here and below, because the lambda has finished before
        // the method returns.
        return underInterpreterLock([&] { return documents_->definitions(); });
    }
    std::shared_ptr<Zorun::ValueSet> keys(const DocumentsAttachment& attachment) const override {
        return underInterpreterLock([&] { return documents_->keys(attachment); });
    }
    // Each operation takes the lock separately. Between a has that returns true and a following
    // get, Python code may run and change the documents, so the pair is not atomic.
    bool has(const DocumentsAttachment& attachment, const DocumentsKey& key) const override {
        return underInterpreterLock([&] { return documents_->has(attachment, key); });
    }
    std::shared_ptr<Zorun::ValueOptional> get(const DocumentsAttachment& attachment, const DocumentsKey& key) const override {
        // The lock covers the lookup and the handing over of the pointer, not what the caller
        // later does with the value.
        return underInterpreterLock([&] { return documents_->get(attachment, key); });
    }
    void set(const DocumentsAttachment& attachment, const DocumentsKey& key, const DocumentsValue& value) override {
        underInterpreterLock([&] { documents_->set(attachment, key, value); });
    }
    void diff(const DocumentsAttachment& attachment, const DocumentsKey& key, const DocumentsValue& value, bool recursive) override {
        underInterpreterLock([&] { documents_->diff(attachment, key, value, recursive); });
    }
    void update(const DocumentsAttachment& attachment, const DocumentsKey& key, const DocumentsPath& path,
                const DocumentsValue& value) override {
        underInterpreterLock([&] { documents_->update(attachment, key, path, value); });
    }
    void unionInSet(const DocumentsAttachment& attachment, const DocumentsKey& key, const DocumentsPath& path,
                    const DocumentsValue& value) override {
        underInterpreterLock([&] { documents_->unionInSet(attachment, key, path, value); });
    }
    void subtractInSet(const DocumentsAttachment& attachment, const DocumentsKey& key, const DocumentsPath& path,
                       const DocumentsValue& value) override {
        underInterpreterLock([&] { documents_->subtractInSet(attachment, key, path, value); });
    }
    void unionInMap(const DocumentsAttachment& attachment, const DocumentsKey& key, const DocumentsPath& path,
                    const DocumentsValue& value) override {
        underInterpreterLock([&] { documents_->unionInMap(attachment, key, path, value); });
    }
    void subtractInMap(const DocumentsAttachment& attachment, const DocumentsKey& key, const DocumentsPath& path,
                       const DocumentsValue& value) override {
        underInterpreterLock([&] { documents_->subtractInMap(attachment, key, path, value); });
    }
    void updateInMap(const DocumentsAttachment& attachment, const DocumentsKey& key, const DocumentsPath& path,
                     const DocumentsValue& value) override {
        underInterpreterLock([&] { documents_->updateInMap(attachment, key, path, value); });
    }
    // Both positions have the same type, so swapping them would still compile; keep the order
    // beforePosition, newPosition when forwarding.
    void insertInXArray(const DocumentsAttachment& attachment, const DocumentsKey& key, const DocumentsPath& path,
                        const Zorun::UUId& beforePosition, const Zorun::UUId& newPosition,
                        const DocumentsValue& value) override {
        underInterpreterLock([&] { documents_->insertInXArray(attachment, key, path, beforePosition, newPosition, value); });
    }
    void updateInXArray(const DocumentsAttachment& attachment, const DocumentsKey& key, const DocumentsPath& path,
                        const Zorun::UUId& position, const DocumentsValue& value) override {
        underInterpreterLock([&] { documents_->updateInXArray(attachment, key, path, position, value); });
    }
    void removeInXArray(const DocumentsAttachment& attachment, const DocumentsKey& key, const DocumentsPath& path,
                        const Zorun::UUId& position) override {
        underInterpreterLock([&] { documents_->removeInXArray(attachment, key, path, position); });
    }

private:
    const std::shared_ptr<Zorun::AttachmentMutating> documents_;
};

}  // namespace

namespace P_Zorun {

std::shared_ptr<Zorun::Value> exchangeWithService(const std::function<std::shared_ptr<Zorun::Value>()>& exchange) {
    // A blocking wait of its own, so that a signal handler that raises ends it.
    const Zorun::BlockingWait released;
    // Declared after the wait so that it is destroyed first: the mutex is free before this thread
    // asks for the interpreter lock again. The mutex is not recursive, so exchange must not call
    // exchangeWithService again on the same thread.
    const std::lock_guard oneCallAtATime(serviceCallMutex());
    // This runs without the interpreter lock, so exchange must not touch Python objects unless it
    // takes the lock itself. A null result is passed on as it is.
    return exchange();
}

std::shared_ptr<Zorun::AttachmentMutating> documentsUnderInterpreterLock(
    std::shared_ptr<Zorun::AttachmentMutating> documents) {
    return std::make_shared<DocumentsUnderInterpreterLock>(std::move(documents));
}

}  // namespace P_Zorun
