/*
 * Holds a list of literals and renders it, nested lists included, as ZLM text in braces.
 */
#include "zlm/model/Zorun_ZLMLiteralList.h"

#include "core/foundation/Zorun_TextHelpers.h"

#include <utility>

namespace Zorun {

ZLMLiteralList::ZLMLiteralList(std::vector<std::shared_ptr<ZLMLiteral>> members) : members(std::move(members)) {}

std::shared_ptr<ZLMLiteralList> ZLMLiteralList::make(std::vector<std::shared_ptr<ZLMLiteral>> members) {
    return std::make_shared<ZLMLiteralList>(std::move(members));
}

std::string ZLMLiteralList::representation() const {
    std::vector<std::string> texts;
    texts.reserve(members.size());
    for (const std::shared_ptr<ZLMLiteral>& member : members) {
        // The virtual call recurses into nested lists, so a list of 1 and a list of 2 and 3 gives
        // "{1, {2, 3}}"; the recursion is as deep as the nesting.
        texts.push_back(member->representation());
    }
    return '{' + join(texts, ", ") + '}';
}

}  // namespace Zorun
