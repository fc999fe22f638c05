#pragma once

#include "zlm/model/Zorun_ZLMLiteral.h"

#include <memory>
#include <string>
#include <vector>

namespace Zorun {

// A list literal in braces: the members in order, each a value or a list, never null.
class ZLMLiteralList : public ZLMLiteral {
public:
    // For make; stores the members unchecked.
    explicit ZLMLiteralList(std::vector<std::shared_ptr<ZLMLiteral>> members);

    // A new list over the members, moved in.
    static std::shared_ptr<ZLMLiteralList> make(std::vector<std::shared_ptr<ZLMLiteral>> members);

    // "{", the members' texts joined by ", ", "}"; "{}" for no member. A member of
    // domain None gives an empty text between its separators.
    std::string representation() const override;

    const std::vector<std::shared_ptr<ZLMLiteral>> members;
};

}  // namespace Zorun
