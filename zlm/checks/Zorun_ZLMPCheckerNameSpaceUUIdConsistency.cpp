/*
 * The mirror of the name check: groups name-space blocks by written name and compares each later
 * block's UUID with that of the first block in its group.
 */
#include "zlm/checks/Zorun_ZLMPCheckerNameSpaceUUIdConsistency.h"

#include "zlm/checks/Zorun_ZLMPChecker.h"

#include <map>
#include <string>

namespace Zorun::ZLMP {

void CheckerNameSpaceUUIdConsistency::check(const std::shared_ptr<ZLMParseReport>& report) {
    std::map<std::string, std::shared_ptr<NodeNameSpace>> firstBlocks;
    for (const auto& block : definitions->nameSpaces) {
        const auto [entry, inserted] = firstBlocks.emplace(block->representation(), block);
        const auto& first = entry->second;
        // The double negation means equal UUIDs, written with the != operator alone. For one name
        // with UUIDs U, U, V, only the third block is reported, against the first.
        if (inserted || !(first->uuid() != block->uuid())) {
            continue;
        }
        reportAtToken(report, *builder, block->token(),
                      "The namespace uuid " + block->uuid().representation() + " for " + block->representation() +
                          " is different from the previous definition " + first->uuid().representation() +
                          locationText(*builder, first->token()));
    }
}

}  // namespace Zorun::ZLMP
