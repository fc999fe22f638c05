/*
 * Stores an enumeration case by its bare name and puts the leading dot back for display, so a name
 * "red" is shown as ".red".
 */
#include "zlm/model/Zorun_ZLMEnumerationCase.h"

#include <utility>

namespace Zorun {

// Public although meant for make, because std::make_shared has to reach the constructor.
ZLMEnumerationCase::ZLMEnumerationCase(std::string name, std::string documentation)
    : name(std::move(name)), documentation(std::move(documentation)) {}

std::shared_ptr<ZLMEnumerationCase> ZLMEnumerationCase::make(std::string name, std::string documentation) {
    return std::make_shared<ZLMEnumerationCase>(std::move(name), std::move(documentation));
}

std::string ZLMEnumerationCase::representation() const { return '.' + name; }

}  // namespace Zorun
