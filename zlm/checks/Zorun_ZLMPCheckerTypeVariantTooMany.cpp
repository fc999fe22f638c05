/*
 * Walks a type expression recursively and reports, at the top-level type's token, each variant in
 * it that lists more than 256 element types.
 */
#include "zlm/checks/Zorun_ZLMPCheckerTypeVariantTooMany.h"

namespace Zorun::ZLMP {

namespace {
constexpr std::size_t VariantElementLimit = 256;
}  // namespace

void CheckerTypeVariantTooMany::checkType(const std::shared_ptr<Node>& top, const std::shared_ptr<Node>& type,
                                          const std::shared_ptr<ZLMParseReport>& report) {
    if (const auto variant = std::dynamic_pointer_cast<NodeTypeVariant>(type)) {
        // The comparison is strict: 256 elements pass and 257 are reported.
        if (variant->types.size() > VariantElementLimit) {
            reportAt(report, top->token(), "variant element types are limited to 256.");
        }
    }
    for (const auto& element : typeElements(type)) {
        checkType(top, element, report);
    }
}

}  // namespace Zorun::ZLMP
