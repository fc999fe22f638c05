/*
 * Reports each struct that the dependencies among the model's structs show to be recursive, naming
 * the struct it recurs with.
 */
#include "Zorun_ZLMPCheckerTypeStructureRecursive.h"

#include "Zorun_ZLMPReporting.h"
#include "Zorun_ZLMPStructureDependencies.h"

#include <sstream>

namespace Zorun::ZLMP {

void CheckerTypeStructureRecursive::check(const std::shared_ptr<ZLMParseReport>& report) {
    // Built once from all structs before the loop, as a cycle may run through several of them.
    const StructureDependencies dependencies(definitions().structures);
    for (const auto& structure : definitions().structures) {
        if (const auto other = dependencies.recursiveWith(structure->typeName())) {
            std::ostringstream out;
            out << "The struct " << structure->typeName().representation();
            streamIsRecursiveWith(out, other->representation());
            reportAt(report, structure->identifier_token, out.str());
        }
    }
}

}  // namespace Zorun::ZLMP
