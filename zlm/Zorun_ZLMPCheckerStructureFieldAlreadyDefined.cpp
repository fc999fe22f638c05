/*
 * Reports each field whose name an earlier field in the given list has taken.
 */
#include "Zorun_ZLMPCheckerStructureFieldAlreadyDefined.h"

#include <string>
#include <unordered_map>

namespace Zorun::ZLMP {

// The fields come from the list passed in; structure only supplies the name for the message.
void CheckerStructureFieldAlreadyDefined::checkField(const std::shared_ptr<NodeStructure>& structure,
                                                     const std::vector<std::shared_ptr<StructureField>>& fields,
                                                     const std::shared_ptr<ZLMParseReport>& report) {
    std::unordered_map<std::string, const antlr4::Token*> firstFields;
    for (const auto& field : fields) {
        const auto [entry, inserted] = firstFields.emplace(field->name(), field->identifier_token);
        // For x, y, x the second x is reported, together with the place of the first.
        if (!inserted) {
            reportAt(report, field->identifier_token,
                     "The field " + field->name() + " of struct " + structure->representation() +
                         " is already defined" + locationText(*builder, entry->second));
        }
    }
}

}  // namespace Zorun::ZLMP
