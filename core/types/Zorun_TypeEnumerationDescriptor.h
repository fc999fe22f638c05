#pragma once

#include "core/types/Zorun_TypeEnumerationCase.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Zorun {

// The builder of an enumeration: its name, its documentation and up to 256 cases in
// the order they were added. It only grows; the registry makes the type from it.
class TypeEnumerationDescriptor {
    struct Token {};

public:
    // Called by make only.
    TypeEnumerationDescriptor(Token, std::string name, std::string documentation);

    // A descriptor without cases.
    static std::shared_ptr<TypeEnumerationDescriptor> make(std::string name, std::string documentation);

    const std::string& name() const noexcept { return name_; }
    const std::string& documentation() const noexcept { return documentation_; }
    const std::vector<std::shared_ptr<TypeEnumerationCase>>& cases() const noexcept { return cases_; }

    // Appends a case. Throws TypeErrors code 31 once 256 cases are held (whatever the
    // name), then code 30 for a name already held; the descriptor is then unchanged.
    void addCase(std::string name, std::string documentation);

    // "{.<case>, ...}:<name>".
    std::string description() const;

private:
    const std::string name_;
    const std::string documentation_;
    std::vector<std::shared_ptr<TypeEnumerationCase>> cases_;
    std::unordered_map<std::string, std::shared_ptr<TypeEnumerationCase>> casesByName_;
};

}  // namespace Zorun
