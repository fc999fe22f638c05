#pragma once

#include "zlm/model/Zorun_ZLMType.h"

#include <memory>
#include <string>

namespace Zorun {

class ZLMTypeForm;

// The type expression map<key, element>. Immutable; nested expressions are shared.
class ZLMTypeMap : public ZLMType {
public:
    // For make; stores the fields unchecked.
    ZLMTypeMap(std::shared_ptr<ZLMType> keyType, std::shared_ptr<ZLMType> elementType);

    // A new expression over the given fields, moved in; nothing is checked.
    static std::shared_ptr<ZLMTypeMap> make(std::shared_ptr<ZLMType> keyType, std::shared_ptr<ZLMType> elementType);

    // The ZLM text in each of the three forms, nested expressions written in the same form.
    std::string representation() const override;
    std::string representation(const NameSpace& nameSpace) const override;
    std::string representation(const std::shared_ptr<ZLMDefinitionsInspector>& inspector) const override;

    const std::shared_ptr<ZLMType> key_type;
    const std::shared_ptr<ZLMType> element_type;

private:
    std::string text(const ZLMTypeForm& form) const;
};

}  // namespace Zorun
