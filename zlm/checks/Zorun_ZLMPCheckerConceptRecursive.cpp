#include "zlm/checks/Zorun_ZLMPCheckerConceptRecursive.h"

#include "zlm/parser/Zorun_ZLMPReporting.h"

#include <set>
#include <sstream>
#include <vector>

namespace Zorun::ZLMP {

void CheckerConceptRecursive::check(const std::shared_ptr<ZLMParseReport>& report) {
    // Concepts whose chain is known to end at a concept without parent: a walk that
    // reaches one ends there, so a long valid hierarchy costs linear time overall.
    std::set<TypeName> rooted;
    for (const auto& conceptNode : definitions().concepts) {
        // The parents met are compared as the concepts they denote, not as written: one
        // text may name different concepts in different name spaces along a valid chain.
        std::set<TypeName> seen;
        std::vector<TypeName> passed{conceptNode->typeName()};
        std::shared_ptr<NodeConcept> current = conceptNode;
        bool recursive = false;
        while (current && current->parent_token != nullptr && rooted.count(current->typeName()) == 0) {
            const auto parent = inspector->resolve(current->parentName(), current->name_space);
            if (!parent.isConcept()) {
                break;
            }
            const TypeName parentName = parent.typeName();
            if (!seen.insert(parentName).second) {
                std::ostringstream out;
                out << "The concept " << conceptNode->typeName().representation();
                streamIsRecursiveWith(out, parentName.representation());
                reportAt(report, conceptNode->identifier_token, out.str());
                recursive = true;
                break;
            }
            passed.push_back(parentName);
            current = parent.asConcept();
        }
        if (!recursive) {
            rooted.insert(passed.begin(), passed.end());
        }
    }
}

}  // namespace Zorun::ZLMP
