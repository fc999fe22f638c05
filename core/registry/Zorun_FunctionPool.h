#pragma once

#include "core/foundation/Zorun_UUId.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Zorun {

class Function;

// A named pool of functions keyed by their prototypes' names, identified by a uuid. It
// only grows; functions are shared, not copied. Not synchronised.
class FunctionPool {
    struct Token {};

public:
    // Called by make only.
    FunctionPool(Token, const UUId& uuid, std::string name, std::string documentation);

    // An empty pool.
    static std::shared_ptr<FunctionPool> make(const UUId& uuid, std::string name, std::string documentation);

    const UUId& uuid() const noexcept { return uuid_; }
    const std::string& name() const noexcept { return name_; }
    const std::string& documentation() const noexcept { return documentation_; }

    // Registers the function under its prototype's name; FunctionErrors code 0
    // (component "Zorun.FunctionPool") when the name is taken, the pool unchanged.
    void add(const std::shared_ptr<Function>& function);
    // The function of that name, or null.
    std::shared_ptr<Function> query(const std::string& name) const;
    // The function of that name; FunctionErrors code 1 when there is none.
    std::shared_ptr<Function> check(const std::string& name) const;
    // Every function once, in no particular order.
    std::vector<std::shared_ptr<Function>> functions() const;

private:
    const UUId uuid_;
    const std::string name_;
    const std::string documentation_;
    std::unordered_map<std::string, std::shared_ptr<Function>> functions_;
};

}  // namespace Zorun
