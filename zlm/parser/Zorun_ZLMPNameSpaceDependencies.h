#pragma once

#include "core/types/Zorun_NameSpace.h"
#include "zlm/parser/Zorun_ZLMPDefinitions.h"

#include <map>
#include <memory>
#include <optional>
#include <set>

namespace Zorun::ZLMP {

// For every name space of a node model, the other name spaces whose types its concept
// parents, memberships and structure fields use. Reads the resolved type names, so it
// is built after the type-resolution check passed.
class NameSpaceDependencies {
public:
    // The complete graph of the model.
    explicit NameSpaceDependencies(const std::shared_ptr<Definitions>& definitions);

    // A name space that uses the origin and is reached from it, or none.
    std::optional<NameSpace> recursiveWith(const NameSpace& origin) const;

    // Writes "Namespace dependencies:" and one line per name space to standard output.
    void dump() const;

    const std::map<NameSpace, std::set<NameSpace>>& dependencies() const noexcept { return dependencies_; }

private:
    std::map<NameSpace, std::set<NameSpace>> dependencies_;
};

}  // namespace Zorun::ZLMP
