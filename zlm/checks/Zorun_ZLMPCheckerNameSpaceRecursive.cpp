/*
 * Builds the dependencies between name spaces from the whole model, then asks for each block
 * whether its name space is part of a cycle.
 */
#include "zlm/checks/Zorun_ZLMPCheckerNameSpaceRecursive.h"

#include "zlm/parser/Zorun_ZLMPNameSpaceDependencies.h"
#include "zlm/parser/Zorun_ZLMPReporting.h"

#include <sstream>

namespace Zorun::ZLMP {

void CheckerNameSpaceRecursive::check(const std::shared_ptr<ZLMParseReport>& report) {
    // Built once, before the loop, and queried for each block.
    const NameSpaceDependencies dependencies(inspector->definitions());
    for (const auto& block : definitions().nameSpaces) {
        // A result that tests false means no cycle; otherwise it gives the name space named in the
        // message.
        if (const auto other = dependencies.recursiveWith(block->name_space)) {
            std::ostringstream out;
            out << "The namespace " << block->representation();
            streamIsRecursiveWith(out, other->name());
            reportAt(report, block->identifier_token, out.str());
        }
    }
}

}  // namespace Zorun::ZLMP
