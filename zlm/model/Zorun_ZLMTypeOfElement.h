#pragma once

#include "zlm/model/Zorun_ZLMType.h"
#include "zlm/model/Zorun_ZLMTypeForm.h"

#include <memory>
#include <string>
#include <utility>

namespace Zorun {

// The type expressions of one element, "<keyword><element>": key (over a reference),
// optional, set, vector and xarray (over any expression). Each keyword gives its own
// class, derived from ZLMType alone; the classes are named in their own headers
// (ZLMTypeKey, ZLMTypeOptional, ...). Immutable; the element is shared.
template <typename Element, const std::string& Keyword>
class ZLMTypeOfElement final : public ZLMType {
public:
    // For make; stores the element unchecked.
    explicit ZLMTypeOfElement(std::shared_ptr<Element> elementType) : element_type(std::move(elementType)) {}

    // A new expression over the element (moved in); nothing is checked.
    static std::shared_ptr<ZLMTypeOfElement> make(std::shared_ptr<Element> elementType) {
        return std::make_shared<ZLMTypeOfElement>(std::move(elementType));
    }

    // "<keyword><element>" in each of the three forms, the element written in the same form.
    std::string representation() const override { return text(ZLMTypeForm()); }
    std::string representation(const NameSpace& nameSpace) const override { return text(ZLMTypeForm(nameSpace)); }
    std::string representation(const std::shared_ptr<ZLMDefinitionsInspector>& inspector) const override {
        return text(ZLMTypeForm(inspector));
    }

    const std::shared_ptr<Element> element_type;

private:
    std::string text(const ZLMTypeForm& form) const {
        return ZLMTypeForm::composite(Keyword, {form.of(*element_type)});
    }
};

}  // namespace Zorun
