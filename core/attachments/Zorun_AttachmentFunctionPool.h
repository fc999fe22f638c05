#pragma once

#include "core/foundation/Zorun_UUId.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Zorun {

class AttachmentFunction;

// A named pool of attachment functions, identified by a uuid, keyed by their
// prototypes' names and kept in the order of addition. It only grows; functions are
// shared, not copied. Not synchronised: fill it, then read it.
class AttachmentFunctionPool {
    struct Token {};

public:
    // Called by make only.
    AttachmentFunctionPool(Token, const UUId& uuid, std::string name, std::string documentation);

    // An empty pool; nothing is validated.
    static std::shared_ptr<AttachmentFunctionPool> make(const UUId& uuid, std::string name, std::string documentation);

    const UUId& uuid() const noexcept { return uuid_; }
    const std::string& name() const noexcept { return name_; }
    const std::string& documentation() const noexcept { return documentation_; }
    // The functions in the order in which they were added.
    const std::vector<std::shared_ptr<AttachmentFunction>>& functions() const noexcept { return functions_; }

    // Registers the function under its prototype's name; AttachmentFunctionErrors code 0
    // (component "Zorun.AttachmentFunctionPool") when the name is taken, the pool
    // unchanged.
    void add(const std::shared_ptr<AttachmentFunction>& function);
    // The function of that name, or null.
    std::shared_ptr<AttachmentFunction> query(const std::string& name) const;
    // The function of that name; AttachmentFunctionErrors code 1 when there is none.
    std::shared_ptr<AttachmentFunction> check(const std::string& name) const;

private:
    const UUId uuid_;
    const std::string name_;
    const std::string documentation_;
    std::vector<std::shared_ptr<AttachmentFunction>> functions_;
    std::unordered_map<std::string, std::shared_ptr<AttachmentFunction>> index_;
};

}  // namespace Zorun
