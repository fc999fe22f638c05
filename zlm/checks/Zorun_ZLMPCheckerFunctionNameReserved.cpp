/*
 * Tests each function of the function pools against isReservedWord and reports a match at the
 * function's name token. Attachment function pools are not covered.
 */
#include "zlm/checks/Zorun_ZLMPCheckerFunctionNameReserved.h"

#include "core/types/Zorun_ReservedWords.h"
#include "zlm/parser/Zorun_ZLMPReporting.h"

#include <sstream>

namespace Zorun::ZLMP {

void CheckerFunctionNameReserved::check(const std::shared_ptr<ZLMParseReport>& report) {
    for (const auto& pool : definitions().functionPools) {
        for (const auto& function : pool->functions) {
            // Parameters and definition names are tested with isSystemsLanguageKeyword instead, so
            // the two lookups should not be swapped casually.
            if (isReservedWord(function->representation())) {
                std::ostringstream out;
                out << "The function " << function->representation();
                streamUsesReservedIdentifier(out);
                reportAt(report, function->identifier_token, out.str());
            }
        }
    }
}

}  // namespace Zorun::ZLMP
