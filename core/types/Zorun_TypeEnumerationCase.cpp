/*
 * Creates the shared case objects of an enumeration and writes a list of them as text, each name
 * led by a dot and the whole in braces.
 */
#include "core/types/Zorun_TypeEnumerationCase.h"

#include "core/foundation/Zorun_TextHelpers.h"

namespace Zorun {

TypeEnumerationCase::TypeEnumerationCase(Token, std::string name, std::string documentation)
    : name_(std::move(name)), documentation_(std::move(documentation)) {}

std::shared_ptr<TypeEnumerationCase> TypeEnumerationCase::make(std::string name, std::string documentation) {
    return std::make_shared<TypeEnumerationCase>(Token{}, std::move(name), std::move(documentation));
}

std::string TypeEnumerationCase::representation() const { return "." + name_; }

std::string enumerationCasesText(const std::vector<std::shared_ptr<TypeEnumerationCase>>& cases) {
    std::vector<std::string> texts;
    texts.reserve(cases.size());
    for (const std::shared_ptr<TypeEnumerationCase>& enumerationCase : cases) {
        // The dot comes from representation, so cases red and green are collected as .red and
        // .green before the separator and braces are added.
        texts.push_back(enumerationCase->representation());
    }
    return "{" + join(texts, ", ") + "}";
}

}  // namespace Zorun
