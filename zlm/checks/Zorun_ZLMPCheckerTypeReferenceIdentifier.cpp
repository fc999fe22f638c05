#include "zlm/checks/Zorun_ZLMPCheckerTypeReferenceIdentifier.h"

#include "core/foundation/Zorun_TextHelpers.h"
#include "zlm/checks/Zorun_ZLMPChecker.h"

namespace Zorun::ZLMP {

void CheckerTypeReferenceIdentifier::check(const std::shared_ptr<ZLMParseReport>& report) {
    forEachNamedDefinition(*definitions, [&](const Node& node, const antlr4::Token* token) {
        const std::string name = node.representation();
        if (hasNameSpaceSeparator(name)) {
            reportAtToken(report, *builder, token,
                          "a type reference " + name + " is used as an identifier" + locationText(*builder, token));
        }
    });
}

}  // namespace Zorun::ZLMP
