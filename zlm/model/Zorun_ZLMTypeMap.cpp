/*
 * Writes a map type as text by reducing the three representation overloads to one private method
 * that differs only in the form it is given.
 */
#include "zlm/model/Zorun_ZLMTypeMap.h"

#include "core/types/Zorun_Keywords.h"
#include "zlm/model/Zorun_ZLMTypeForm.h"

#include <utility>

namespace Zorun {

ZLMTypeMap::ZLMTypeMap(std::shared_ptr<ZLMType> keyType, std::shared_ptr<ZLMType> elementType)
    : key_type(std::move(keyType)), element_type(std::move(elementType)) {}

std::shared_ptr<ZLMTypeMap> ZLMTypeMap::make(std::shared_ptr<ZLMType> keyType, std::shared_ptr<ZLMType> elementType) {
    return std::make_shared<ZLMTypeMap>(std::move(keyType), std::move(elementType));
}

std::string ZLMTypeMap::representation() const { return text(ZLMTypeForm()); }

std::string ZLMTypeMap::representation(const NameSpace& nameSpace) const { return text(ZLMTypeForm(nameSpace)); }

std::string ZLMTypeMap::representation(const std::shared_ptr<ZLMDefinitionsInspector>& inspector) const {
    return text(ZLMTypeForm(inspector));
}

// Both nested types are dereferenced here, so a null accepted by make fails when the text is
// written. A key with text K and an optional element of E give map<K, optional<E>>.
std::string ZLMTypeMap::text(const ZLMTypeForm& form) const {
    return ZLMTypeForm::composite(Keywords::Map, {form.of(*key_type), form.of(*element_type)});
}

}  // namespace Zorun
