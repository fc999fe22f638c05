#pragma once

#include "zlm/model/Zorun_ZLMType.h"
#include "zlm/model/Zorun_ZLMTypeReference.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Zorun {

class ZLMTypeForm;

// The type expression vec<element, size>: a fixed-size vector of a numeric primitive. Immutable; nested expressions
// are shared.
class ZLMTypeVec : public ZLMType {
public:
    // For make; stores the fields unchecked.
    ZLMTypeVec(std::shared_ptr<ZLMTypeReference> elementType, std::uint64_t size);

    // A new expression over the given fields, moved in; nothing is checked.
    static std::shared_ptr<ZLMTypeVec> make(std::shared_ptr<ZLMTypeReference> elementType, std::uint64_t size);

    // The ZLM text in each of the three forms, nested expressions written in the same form.
    std::string representation() const override;
    std::string representation(const NameSpace& nameSpace) const override;
    std::string representation(const std::shared_ptr<ZLMDefinitionsInspector>& inspector) const override;

    const std::shared_ptr<ZLMTypeReference> element_type;
    const std::uint64_t size;

private:
    std::string text(const ZLMTypeForm& form) const;
};

}  // namespace Zorun
