#pragma once

#include "zlm/model/Zorun_ZLMType.h"
#include "zlm/model/Zorun_ZLMTypeReference.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Zorun {

class ZLMTypeForm;

// The type expression mat<element, columns, rows>: a matrix of a numeric primitive, columns first as in the source
// text. Immutable; nested expressions are shared.
class ZLMTypeMat : public ZLMType {
public:
    // For make; stores the fields unchecked.
    ZLMTypeMat(std::shared_ptr<ZLMTypeReference> elementType, std::uint64_t columns, std::uint64_t rows);

    // A new expression over the given fields, moved in; nothing is checked.
    static std::shared_ptr<ZLMTypeMat> make(std::shared_ptr<ZLMTypeReference> elementType, std::uint64_t columns,
                                            std::uint64_t rows);

    // The ZLM text in each of the three forms, nested expressions written in the same form.
    std::string representation() const override;
    std::string representation(const NameSpace& nameSpace) const override;
    std::string representation(const std::shared_ptr<ZLMDefinitionsInspector>& inspector) const override;

    const std::shared_ptr<ZLMTypeReference> element_type;
    const std::uint64_t columns;
    const std::uint64_t rows;

private:
    std::string text(const ZLMTypeForm& form) const;
};

}  // namespace Zorun
