#include "zlm/checks/Zorun_ZLMPCheckerTypeStructureRecursive.h"

#include "zlm/parser/Zorun_ZLMPReporting.h"
#include "zlm/parser/Zorun_ZLMPStructureDependencies.h"

#include <map>
#include <set>
#include <sstream>
#include <vector>

namespace Zorun::ZLMP {

namespace {
// The structures that lie on a cycle or lead to one: what remains after taking away,
// again and again, every structure that contains none of the remaining ones. Only
// these can be recursive, so the search runs from them alone and a long acyclic chain
// costs linear time.
std::set<TypeName> structuresNotAcyclic(const std::map<TypeName, std::set<TypeName>>& dependencies) {
    std::map<TypeName, std::size_t> remaining;
    std::map<TypeName, std::vector<TypeName>> containers;
    std::vector<TypeName> done;
    for (const auto& [structure, contained] : dependencies) {
        std::size_t count = 0;
        for (const auto& member : contained) {
            if (dependencies.count(member) != 0) {
                ++count;
                containers[member].push_back(structure);
            }
        }
        remaining[structure] = count;
        if (count == 0) {
            done.push_back(structure);
        }
    }
    while (!done.empty()) {
        const TypeName structure = done.back();
        done.pop_back();
        remaining.erase(structure);
        for (const auto& container : containers[structure]) {
            if (--remaining[container] == 0) {
                done.push_back(container);
            }
        }
    }
    std::set<TypeName> rest;
    for (const auto& entry : remaining) {
        rest.insert(entry.first);
    }
    return rest;
}
}  // namespace

void CheckerTypeStructureRecursive::check(const std::shared_ptr<ZLMParseReport>& report) {
    const StructureDependencies dependencies(definitions().structures);
    const auto candidates = structuresNotAcyclic(dependencies.dependencies());
    for (const auto& structure : definitions().structures) {
        const TypeName name = structure->typeName();
        if (candidates.count(name) == 0) {
            continue;
        }
        if (const auto other = dependencies.recursiveWith(name)) {
            std::ostringstream out;
            out << "The struct " << name.representation();
            streamIsRecursiveWith(out, other->representation());
            reportAt(report, structure->identifier_token, out.str());
        }
    }
}

}  // namespace Zorun::ZLMP
