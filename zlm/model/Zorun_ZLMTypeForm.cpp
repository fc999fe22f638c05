/*
 * Lets a composite type write its nested types in the form it was itself asked for. The form picks
 * the matching representation overload of the nested type, which in turn builds a form of the same
 * kind, so the choice passes down to the innermost reference.
 */
#include "zlm/model/Zorun_ZLMTypeForm.h"

#include "core/foundation/Zorun_TextHelpers.h"
#include "zlm/model/Zorun_ZLMType.h"

namespace Zorun {

std::string ZLMTypeForm::of(const ZLMType& type) const {
    if (nameSpace_ != nullptr) {
        return type.representation(*nameSpace_);
    }
    // Tests whether a form with an inspector was chosen, not whether the shared pointer it refers
    // to is null.
    if (inspector_ != nullptr) {
        return type.representation(*inspector_);
    }
    return type.representation();
}

std::string ZLMTypeForm::joined(const std::vector<std::shared_ptr<ZLMType>>& types) const {
    std::vector<std::string> texts;
    texts.reserve(types.size());
    for (const std::shared_ptr<ZLMType>& type : types) {
        texts.push_back(of(*type));
    }
    return join(texts, ", ");
}

// An empty argument still counts as one: the keyword map with arguments K and E gives map<K, E>,
// while a single empty text, as joined returns for no types, gives just the brackets.
std::string ZLMTypeForm::composite(const std::string& keyword, std::initializer_list<std::string> arguments) {
    std::string text = keyword;
    text += '<';
    bool first = true;
    for (const std::string& argument : arguments) {
        if (!first) {
            text += ", ";
        }
        text += argument;
        first = false;
    }
    text += '>';
    return text;
}

}  // namespace Zorun
