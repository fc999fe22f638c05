#pragma once

#include "zlm/model/Zorun_ZLMType.h"
#include "zlm/model/Zorun_ZLMTypeForm.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Zorun {

// The type expressions of a list of types, "<keyword><T0, T1, ...>": tuple (its members)
// and variant (its alternatives), each in order and possibly empty. Each keyword gives
// its own class, derived from ZLMType alone, named in its own header (ZLMTypeTuple,
// ZLMTypeVariant). Immutable; the types are shared.
template <const std::string& Keyword>
class ZLMTypeOfTypes final : public ZLMType {
public:
    // For make; stores the types unchecked.
    explicit ZLMTypeOfTypes(std::vector<std::shared_ptr<ZLMType>> types) : types(std::move(types)) {}

    // A new expression over the types (moved in); nothing is checked.
    static std::shared_ptr<ZLMTypeOfTypes> make(std::vector<std::shared_ptr<ZLMType>> types) {
        return std::make_shared<ZLMTypeOfTypes>(std::move(types));
    }

    // "<keyword><" the types joined by ", " ">" in each of the three forms, the types
    // written in the same form.
    std::string representation() const override { return text(ZLMTypeForm()); }
    std::string representation(const NameSpace& nameSpace) const override { return text(ZLMTypeForm(nameSpace)); }
    std::string representation(const std::shared_ptr<ZLMDefinitionsInspector>& inspector) const override {
        return text(ZLMTypeForm(inspector));
    }

    const std::vector<std::shared_ptr<ZLMType>> types;

private:
    std::string text(const ZLMTypeForm& form) const { return ZLMTypeForm::composite(Keyword, {form.joined(types)}); }
};

}  // namespace Zorun
