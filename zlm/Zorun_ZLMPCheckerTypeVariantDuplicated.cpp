/*
 * Reports elements that occur more than once in a variant, also when the variant sits deep inside
 * another type.
 */
#include "Zorun_ZLMPCheckerTypeVariantDuplicated.h"

#include <string>
#include <unordered_map>

namespace Zorun::ZLMP {

// top stays the same through the recursion, so the error is placed at the outermost type and names
// it, while type moves inward.
void CheckerTypeVariantDuplicated::checkType(const std::shared_ptr<Node>& top, const std::shared_ptr<Node>& type,
                                             const std::shared_ptr<ZLMParseReport>& report) {
    if (const auto variant = std::dynamic_pointer_cast<NodeTypeVariant>(type)) {
        // Belongs to one variant: in a variant of A and a variant of A and B, the two As do not
        // clash.
        std::unordered_map<std::string, const Node*> firstElements;
        for (const auto& element : variant->types) {
            const std::string written = element->representation();
            const auto [entry, inserted] = firstElements.emplace(written, element.get());
            if (!inserted) {
                reportAt(report, top->token(),
                         "The type " + written + " is duplicated in " + top->representation() +
                             locationText(*builder, entry->second->token()));
            }
        }
    }
    for (const auto& element : typeElements(type)) {
        checkType(top, element, report);
    }
}

}  // namespace Zorun::ZLMP
