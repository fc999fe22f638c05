/*
 * Collects one text per member, in member order and seen from the given name space, before joining
 * them, so the separator is placed by join alone.
 */
#include "core/types/Zorun_TypeMembers.h"

#include "core/foundation/Zorun_TextHelpers.h"

namespace Zorun {

std::string joinedMemberTexts(const std::vector<std::shared_ptr<Type>>& types, const NameSpace& nameSpace,
                              std::string_view separator) {
    std::vector<std::string> texts;
    texts.reserve(types.size());
    for (const std::shared_ptr<Type>& type : types) {
        texts.push_back(type->representation(nameSpace));
    }
    return join(texts, separator);
}

}  // namespace Zorun
