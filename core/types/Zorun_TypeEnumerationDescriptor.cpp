/*
 * Collects the cases of an enumeration in order, refusing a case beyond the limit or a repeated
 * name before anything is stored. The vector keeps the order that gives each case its position,
 * and the map beside it serves the duplicate check.
 */
#include "core/types/Zorun_TypeEnumerationDescriptor.h"

#include "core/types/Zorun_TypeErrors.h"

namespace Zorun {

namespace {
const std::string TypeEnumerationDescriptorComponent = "Zorun.TypeEnumerationDescriptor";
// Keeps positions within 0 to 255, the range of the std::uint8_t that TypeEnumeration uses for an
// index.
constexpr std::size_t EnumerationCaseLimit = 256;
}  // namespace

TypeEnumerationDescriptor::TypeEnumerationDescriptor(Token, std::string name, std::string documentation)
    : name_(std::move(name)), documentation_(std::move(documentation)) {}

std::shared_ptr<TypeEnumerationDescriptor> TypeEnumerationDescriptor::make(std::string name,
                                                                           std::string documentation) {
    return std::make_shared<TypeEnumerationDescriptor>(Token{}, std::move(name), std::move(documentation));
}

void TypeEnumerationDescriptor::addCase(std::string name, std::string documentation) {
    if (cases_.size() >= EnumerationCaseLimit) {
        throw TypeErrors::enumerationCaseTooMany(TypeEnumerationDescriptorComponent);
    }
    // Must run before name is moved into the new case below.
    if (casesByName_.count(name) != 0) {
        throw TypeErrors::enumerationCaseAlreadyDefined(TypeEnumerationDescriptorComponent, name);
    }
    std::shared_ptr<TypeEnumerationCase> enumerationCase =
        TypeEnumerationCase::make(std::move(name), std::move(documentation));
    cases_.push_back(enumerationCase);
    // The key is read from the case because name has been moved from; the copy in cases_ keeps
    // that case alive.
    casesByName_.emplace(enumerationCase->name(), std::move(enumerationCase));
}

std::string TypeEnumerationDescriptor::description() const { return enumerationCasesText(cases_) + ":" + name_; }

}  // namespace Zorun
