/*
 * Writes a matrix type as text, with the three representation overloads sharing one private
 * method.
 */
#include "zlm/model/Zorun_ZLMTypeMat.h"

#include "core/types/Zorun_Keywords.h"
#include "zlm/model/Zorun_ZLMTypeForm.h"

#include <utility>

namespace Zorun {

// Sizes are taken as they come, zero included.
ZLMTypeMat::ZLMTypeMat(std::shared_ptr<ZLMTypeReference> elementType, std::uint64_t columns, std::uint64_t rows)
    : element_type(std::move(elementType)), columns(columns), rows(rows) {}

std::shared_ptr<ZLMTypeMat> ZLMTypeMat::make(std::shared_ptr<ZLMTypeReference> elementType, std::uint64_t columns,
                                             std::uint64_t rows) {
    return std::make_shared<ZLMTypeMat>(std::move(elementType), columns, rows);
}

std::string ZLMTypeMat::representation() const { return text(ZLMTypeForm()); }

std::string ZLMTypeMat::representation(const NameSpace& nameSpace) const { return text(ZLMTypeForm(nameSpace)); }

std::string ZLMTypeMat::representation(const std::shared_ptr<ZLMDefinitionsInspector>& inspector) const {
    return text(ZLMTypeForm(inspector));
}

// The form affects just the element, as the sizes are plain decimal numbers. Element text float
// with 4 columns and 3 rows gives mat<float, 4, 3>; swapping the sizes would describe a different
// type. The element must not be null.
std::string ZLMTypeMat::text(const ZLMTypeForm& form) const {
    return ZLMTypeForm::composite(Keywords::Mat,
                                  {form.of(*element_type), std::to_string(columns), std::to_string(rows)});
}

}  // namespace Zorun
