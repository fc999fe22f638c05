#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Zorun {

// One case of an enumeration: a name and a documentation text. Immutable; shared by
// a descriptor and every enumeration made from it.
class TypeEnumerationCase {
    struct Token {};

public:
    // Called by make only.
    TypeEnumerationCase(Token, std::string name, std::string documentation);

    static std::shared_ptr<TypeEnumerationCase> make(std::string name, std::string documentation);

    const std::string& name() const noexcept { return name_; }
    const std::string& documentation() const noexcept { return documentation_; }
    // "." + the name.
    std::string representation() const;

private:
    const std::string name_;
    const std::string documentation_;
};

// "{" + the cases' representations joined by ", " + "}", such as {.red, .green}.
std::string enumerationCasesText(const std::vector<std::shared_ptr<TypeEnumerationCase>>& cases);

}  // namespace Zorun
