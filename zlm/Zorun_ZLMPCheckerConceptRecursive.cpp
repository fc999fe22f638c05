#include "Zorun_ZLMPCheckerConceptRecursive.h"

#include "Zorun_ZLMPReporting.h"

#include <set>
#include <sstream>

namespace Zorun::ZLMP {

void CheckerConceptRecursive::check(const std::shared_ptr<ZLMParseReport>& report) {
    for (const auto& conceptNode : definitions().concepts) {
        // The parents met are compared as the concepts they denote, not as written: one
        // text may name different concepts in different name spaces along a valid chain.
        std::set<TypeName> seen;
        std::shared_ptr<NodeConcept> current = conceptNode;
        while (current && current->parent_token != nullptr) {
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
                break;
            }
            current = parent.asConcept();
        }
    }
}

}  // namespace Zorun::ZLMP
