#pragma once

#include "zlm/model/Zorun_ZLMLiteral.h"
#include "zlm/model/Zorun_ZLMType.h"

#include <memory>
#include <string>

namespace Zorun {

// A field of a structure of ZLM definitions: its name, its type expression, its
// default value as written (null when there is none) and its documentation.
class ZLMStructureField {
public:
    // For make; stores the fields.
    ZLMStructureField(std::string name, std::shared_ptr<ZLMType> type, std::shared_ptr<ZLMLiteral> defaultValue,
                      std::string documentation);

    // A new field; nothing is checked.
    static std::shared_ptr<ZLMStructureField> make(std::string name, std::shared_ptr<ZLMType> type,
                                                   std::shared_ptr<ZLMLiteral> defaultValue,
                                                   std::string documentation);

    // The field's name.
    std::string representation() const;

    const std::string name;
    const std::shared_ptr<ZLMType> type;
    const std::shared_ptr<ZLMLiteral> default_value;
    const std::string documentation;
};

}  // namespace Zorun
