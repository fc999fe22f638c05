/*
 * Writes vec expressions as text. The three representation overloads differ only in the form they
 * build; each hands it to text, which writes the element in that form and adds the size in
 * decimal.
 */
#include "zlm/model/Zorun_ZLMTypeVec.h"

#include "core/types/Zorun_Keywords.h"
#include "zlm/model/Zorun_ZLMTypeForm.h"

#include <utility>

namespace Zorun {

ZLMTypeVec::ZLMTypeVec(std::shared_ptr<ZLMTypeReference> elementType, std::uint64_t size)
    : element_type(std::move(elementType)), size(size) {}

std::shared_ptr<ZLMTypeVec> ZLMTypeVec::make(std::shared_ptr<ZLMTypeReference> elementType, std::uint64_t size) {
    return std::make_shared<ZLMTypeVec>(std::move(elementType), size);
}

std::string ZLMTypeVec::representation() const { return text(ZLMTypeForm()); }

std::string ZLMTypeVec::representation(const NameSpace& nameSpace) const { return text(ZLMTypeForm(nameSpace)); }

std::string ZLMTypeVec::representation(const std::shared_ptr<ZLMDefinitionsInspector>& inspector) const {
    return text(ZLMTypeForm(inspector));
}

std::string ZLMTypeVec::text(const ZLMTypeForm& form) const {
    // The element is dereferenced here though make accepts a null one, so it must be set before a
    // text is asked for.
    return ZLMTypeForm::composite(Keywords::Vec, {form.of(*element_type), std::to_string(size)});
}

}  // namespace Zorun
