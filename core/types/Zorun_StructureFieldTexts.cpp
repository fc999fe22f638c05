#include "core/types/Zorun_StructureFieldTexts.h"

#include "core/foundation/Zorun_TextHelpers.h"
#include "core/types/Zorun_Type.h"
#include "core/types/Zorun_TypeStructureField.h"
#include "core/values/Zorun_Value.h"

namespace Zorun {

std::string assignmentText(const std::shared_ptr<Value>& value) {
    if (!value) {
        return std::string();
    }
    return "=" + value->representation();
}

std::string structureFieldsRepresentation(const NameSpace& nameSpace,
                                          const std::vector<std::shared_ptr<TypeStructureField>>& fields) {
    std::vector<std::string> texts;
    texts.reserve(fields.size());
    for (const std::shared_ptr<TypeStructureField>& field : fields) {
        texts.push_back(joinColon(field->name(), field->type()->representation(nameSpace)) +
                        assignmentText(field->defaultValue()));
    }
    return "{" + join(texts, ", ") + "}";
}

}  // namespace Zorun
