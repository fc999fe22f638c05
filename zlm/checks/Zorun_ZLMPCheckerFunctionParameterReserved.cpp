/*
 * Tests every parameter name in the function pools with isSystemsLanguageKeyword and reports each
 * match at the parameter's own token. Parameters of attachment function pools are not tested.
 */
#include "zlm/checks/Zorun_ZLMPCheckerFunctionParameterReserved.h"

#include "core/types/Zorun_ReservedWords.h"
#include "zlm/parser/Zorun_ZLMPReporting.h"

#include <sstream>

namespace Zorun::ZLMP {

void CheckerFunctionParameterReserved::check(const std::shared_ptr<ZLMParseReport>& report) {
    for (const auto& pool : definitions().functionPools) {
        for (const auto& function : pool->functions) {
            for (const auto& parameter : function->parameters) {
                if (isSystemsLanguageKeyword(parameter->name())) {
                    // The stream is created only on a match, because streamUsesReservedIdentifier
                    // writes the shared ending of the message into it.
                    std::ostringstream out;
                    out << "The function parameter " << parameter->name();
                    streamUsesReservedIdentifier(out);
                    reportAt(report, parameter->identifier_token, out.str());
                }
            }
        }
    }
}

}  // namespace Zorun::ZLMP
