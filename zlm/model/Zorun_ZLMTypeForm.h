#pragma once

#include "core/types/Zorun_NameSpace.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace Zorun {

class ZLMDefinitionsInspector;
class ZLMType;

// One of the three text forms of a type expression (names in full, bare in one name
// space, or as short as an inspector allows), so that a composite expression writes
// its nested expressions once for all three forms. Holds references only: it lives
// for the one call that writes a text.
class ZLMTypeForm {
public:
    // Names written in full.
    ZLMTypeForm() noexcept = default;
    // Names of that name space written bare.
    explicit ZLMTypeForm(const NameSpace& nameSpace) noexcept : nameSpace_(&nameSpace) {}
    // Names as short as the inspector allows.
    explicit ZLMTypeForm(const std::shared_ptr<ZLMDefinitionsInspector>& inspector) noexcept
        : inspector_(&inspector) {}

    // The text of the expression in this form.
    std::string of(const ZLMType& type) const;

    // The texts of the expressions in this form, joined by ", " (empty for none).
    std::string joined(const std::vector<std::shared_ptr<ZLMType>>& types) const;

    // "<keyword><" then the arguments joined by ", " then ">".
    static std::string composite(const std::string& keyword, std::initializer_list<std::string> arguments);

private:
    const NameSpace* nameSpace_ = nullptr;
    const std::shared_ptr<ZLMDefinitionsInspector>* inspector_ = nullptr;
};

}  // namespace Zorun
