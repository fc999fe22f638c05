/*
 * Groups name-space blocks by UUID and compares each later block's name with that of the first
 * block in its group.
 */
#include "zlm/checks/Zorun_ZLMPCheckerNameSpaceNameConsistency.h"

#include "zlm/checks/Zorun_ZLMPChecker.h"

#include <map>

namespace Zorun::ZLMP {

void CheckerNameSpaceNameConsistency::check(const std::shared_ptr<ZLMParseReport>& report) {
    std::map<UUId, std::shared_ptr<NodeNameSpace>> firstBlocks;
    for (const auto& block : definitions->nameSpaces) {
        const auto [entry, inserted] = firstBlocks.emplace(block->uuid(), block);
        const auto& first = entry->second;
        // Reopening a name space under the same name is accepted. For one UUID written with the
        // names A, B, B, both B blocks are reported against A, since the first entry is never
        // replaced.
        if (inserted || first->representation() == block->representation()) {
            continue;
        }
        reportAtToken(report, *builder, block->token(),
                      "The namespace name " + block->representation() + " for uuid " +
                          block->uuid().representation() + " is different from the previous definition " +
                          first->representation() + locationText(*builder, first->token()));
    }
}

}  // namespace Zorun::ZLMP
