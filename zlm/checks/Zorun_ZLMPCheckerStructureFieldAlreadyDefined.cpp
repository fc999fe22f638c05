#include "zlm/checks/Zorun_ZLMPCheckerStructureFieldAlreadyDefined.h"

namespace Zorun::ZLMP {

void CheckerStructureFieldAlreadyDefined::checkField(const std::shared_ptr<NodeStructure>& structure,
                                                     const std::vector<std::shared_ptr<StructureField>>& fields,
                                                     const std::shared_ptr<ZLMParseReport>& report) {
    FirstDefinitionTokens firstFields;
    for (const auto& field : fields) {
        keepFirstOrReport(
            firstFields, field->name(), field->identifier_token,
            [&] { return "The field " + field->name() + " of struct " + structure->representation() + " is already defined"; },
            *builder, report);
    }
}

}  // namespace Zorun::ZLMP
