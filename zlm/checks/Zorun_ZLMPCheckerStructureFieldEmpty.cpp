#include "zlm/checks/Zorun_ZLMPCheckerStructureFieldEmpty.h"

namespace Zorun::ZLMP {

void CheckerStructureFieldEmpty::checkField(const std::shared_ptr<NodeStructure>& structure,
                                            const std::vector<std::shared_ptr<StructureField>>& fields,
                                            const std::shared_ptr<ZLMParseReport>& report) {
    if (fields.empty()) {
        reportAt(report, structure->identifier_token, "The struct " + structure->representation() + " is empty.");
    }
}

}  // namespace Zorun::ZLMP
