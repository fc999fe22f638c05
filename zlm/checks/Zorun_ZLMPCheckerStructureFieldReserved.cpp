#include "zlm/checks/Zorun_ZLMPCheckerStructureFieldReserved.h"

#include "core/types/Zorun_ReservedWords.h"
#include "zlm/parser/Zorun_ZLMPReporting.h"

#include <sstream>

namespace Zorun::ZLMP {

void CheckerStructureFieldReserved::checkField(const std::shared_ptr<NodeStructure>& structure,
                                               const std::vector<std::shared_ptr<StructureField>>& fields,
                                               const std::shared_ptr<ZLMParseReport>& report) {
    for (const auto& field : fields) {
        if (isReservedWord(field->name())) {
            std::ostringstream out;
            out << "The field " << field->name() << " of struct " << structure->representation();
            streamUsesReservedIdentifier(out);
            reportAt(report, field->identifier_token, out.str());
        }
    }
}

}  // namespace Zorun::ZLMP
