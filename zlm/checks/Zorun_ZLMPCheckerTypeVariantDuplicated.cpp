#include "zlm/checks/Zorun_ZLMPCheckerTypeVariantDuplicated.h"

namespace Zorun::ZLMP {

void CheckerTypeVariantDuplicated::checkType(const std::shared_ptr<Node>& top, const std::shared_ptr<Node>& type,
                                             const std::shared_ptr<ZLMParseReport>& report) {
    if (const auto variant = std::dynamic_pointer_cast<NodeTypeVariant>(type)) {
        // Keyed by the written form; the error stands at the top-level type and names
        // the first element of that form.
        FirstDefinitionTokens firstElements;
        for (const auto& element : variant->types) {
            const std::string written = element->representation();
            const auto [entry, inserted] = firstElements.emplace(written, element->token());
            if (!inserted) {
                reportAt(report, top->token(),
                         "The type " + written + " is duplicated in " + top->representation() +
                             locationText(*builder, entry->second));
            }
        }
    }
    for (const auto& element : typeElements(type)) {
        checkType(top, element, report);
    }
}

}  // namespace Zorun::ZLMP
