#pragma once

#include <memory>
#include <string>

namespace Zorun {

// A case of an enumeration of ZLM definitions: its name (without the leading ".") and
// its documentation.
class ZLMEnumerationCase {
public:
    // For make; stores both fields.
    ZLMEnumerationCase(std::string name, std::string documentation);

    // A new case; nothing is checked.
    static std::shared_ptr<ZLMEnumerationCase> make(std::string name, std::string documentation);

    // "." followed by the name.
    std::string representation() const;

    const std::string name;
    const std::string documentation;
};

}  // namespace Zorun
