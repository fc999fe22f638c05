#pragma once

#include "python/runtime/P_Zorun_PyRef.h"
#include "python/runtime/P_Zorun_Python.h"

#include "core/foundation/Zorun_Logging.h"

#include <memory>

// A core logger that forwards every message to the log(level, message) method of a
// Python object, from whatever thread the core logs on. It filters nothing: the
// Python object does its own filtering.
class P_ZorunLoggingBridge : public Zorun::Logging {
public:
    // Takes over a reference to the object; make it with the interpreter lock held.
    explicit P_ZorunLoggingBridge(P_Zorun::PyRef object) noexcept : object_(std::move(object)) {}
    // Drops the reference under the interpreter lock; once the interpreter is
    // finalising the reference is left alone.
    ~P_ZorunLoggingBridge() override;
    P_ZorunLoggingBridge(const P_ZorunLoggingBridge&) = delete;
    P_ZorunLoggingBridge& operator=(const P_ZorunLoggingBridge&) = delete;

    // Calls object.log(level, message) under the interpreter lock. Whatever that call
    // raises is cleared, so the message is lost and nothing reaches the core caller;
    // an error the calling thread had pending is kept. Does nothing once the
    // interpreter is finalising.
    void log(std::uint8_t level, const std::string& message) override;

private:
    P_Zorun::PyRef object_;
};

namespace P_Zorun {

// A new bridge holding a new reference to the object. Call with the interpreter
// lock held.
std::shared_ptr<Zorun::Logging> makeLoggingBridge(PyObject* object);

}  // namespace P_Zorun
