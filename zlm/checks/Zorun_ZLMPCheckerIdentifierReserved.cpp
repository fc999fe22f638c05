/*
 * Sends the definition names given by forEachNamedDefinition through isSystemsLanguageKeyword and
 * reports each match at its name token; fields, cases, functions and attachments are outside this
 * walk.
 */
#include "zlm/checks/Zorun_ZLMPCheckerIdentifierReserved.h"

#include "core/types/Zorun_ReservedWords.h"
#include "zlm/checks/Zorun_ZLMPChecker.h"

namespace Zorun::ZLMP {

void CheckerIdentifierReserved::check(const std::shared_ptr<ZLMParseReport>& report) {
    forEachNamedDefinition(*definitions, [&](const Node& node, const antlr4::Token* token) {
        const std::string name = node.representation();
        if (isSystemsLanguageKeyword(name)) {
            reportAtToken(report, *builder, token, name + " is an identifier reserved by zorun.");
        }
    });
}

}  // namespace Zorun::ZLMP
