#pragma once

#include "core/foundation/Zorun_UUId.h"
#include "core/registry/Zorun_FunctionErrors.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Zorun {

// What the two kinds of remote pool share: uuid, name, documentation, every function
// in the order the service sent them, and an index from a function's name to the first
// function of that name. Never changed after it is made.
template <typename Function>
class ServiceRemotePool {
public:
    using Functions = std::vector<std::shared_ptr<Function>>;

    const UUId& uuid() const noexcept { return uuid_; }
    const std::string& name() const noexcept { return name_; }
    const std::string& documentation() const noexcept { return documentation_; }
    // Every function, names repeated or not, in the order given to make.
    const Functions& functions() const noexcept { return functions_; }

    // The first function of exactly that name, or null.
    std::shared_ptr<Function> query(const std::string& functionName) const {
        const auto found = index_.find(functionName);
        return found == index_.end() ? nullptr : found->second;
    }

protected:
    ServiceRemotePool(const UUId& uuid, const std::string& name, const Functions& functions,
                      const std::string& documentation)
        : uuid_(uuid), name_(name), documentation_(documentation), functions_(functions) {
        for (const auto& function : functions_) index_.emplace(function->name(), function);
    }
    ~ServiceRemotePool() = default;

    // As query, but FunctionErrors code 1 "unregistered function <name>." with the
    // pool's component when absent.
    std::shared_ptr<Function> checkIn(const std::string& component, const std::string& functionName) const {
        auto function = query(functionName);
        if (!function) throw FunctionErrors::unregisteredFunction(component, functionName);
        return function;
    }

private:
    const UUId uuid_;
    const std::string name_;
    const std::string documentation_;
    const Functions functions_;
    std::map<std::string, std::shared_ptr<Function>> index_;
};

}  // namespace Zorun
