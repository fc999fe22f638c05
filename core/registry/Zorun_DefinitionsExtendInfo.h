#pragma once

#include "core/foundation/Zorun_UUId.h"

#include <cstdint>
#include <map>
#include <set>

namespace Zorun {

// What a merge of registries (Definitions::extend) registered: the runtime ids of the
// new concepts, clubs (registered as copies), enumerations, structures and
// attachments, and for clubs already registered the members it added. A snapshot.
struct DefinitionsExtendInfo {
    std::set<UUId> concepts;
    std::set<UUId> clubs;
    // Club runtime id -> the runtime ids of the concepts added to its members.
    std::map<UUId, std::set<UUId>> memberships;
    std::set<UUId> enumerations;
    std::set<UUId> structures;
    std::set<UUId> attachments;

    // The sizes of the six collections added up; a club of memberships counts once.
    std::uint64_t count() const noexcept {
        return concepts.size() + clubs.size() + memberships.size() + enumerations.size() + structures.size() +
               attachments.size();
    }
};

}  // namespace Zorun
