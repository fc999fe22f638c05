/*
 * Collects the fields of a structure type one at a time and refuses those that cannot belong to
 * it. The two short addField forms check the type or the default value, then hand over to the
 * four-argument form, which checks the name and stores the field. That form keeps three members in
 * step: the ordered list, the lookup by name and the count that gives the next index. An error
 * about the type or value is therefore reported ahead of one about the name.
 */
#include "core/types/Zorun_TypeStructureDescriptor.h"

#include "core/foundation/Zorun_ContainerErrors.h"
#include "core/foundation/Zorun_TextHelpers.h"
#include "core/types/Zorun_Keywords.h"
#include "core/types/Zorun_ReservedWords.h"
#include "core/types/Zorun_StructureFieldTexts.h"
#include "core/types/Zorun_TypeErrors.h"
#include "core/types/Zorun_TypeHelper.h"
#include "core/types/Zorun_TypePrimitives.h"
#include "core/values/Zorun_Value.h"

namespace Zorun {

namespace {
const std::string TypeStructureDescriptorComponent = "Zorun.TypeStructureDescriptor";
}  // namespace

TypeStructureDescriptor::TypeStructureDescriptor(Token, std::string name, std::string documentation)
    : name_(std::move(name)), documentation_(std::move(documentation)) {}

// Works by exclusion: a code named here, or one above AnyConcept, gives false, and the codes left
// over give true. A new code below AnyConcept is thus accepted unless it is added to the list.
bool TypeStructureDescriptor::takesDefaultValue(TypeCode code) noexcept {
    switch (code) {
        case TypeCode::Void:
        case TypeCode::BlobId:
        case TypeCode::CommitId:
        case TypeCode::Blob:
        case TypeCode::Any:
        case TypeCode::Variant:
        case TypeCode::Key:
        case TypeCode::Concept:
        case TypeCode::Club:
        case TypeCode::AnyConcept:
            return false;
        default:
            return static_cast<std::uint8_t>(code) <= static_cast<std::uint8_t>(TypeCode::AnyConcept);
    }
}

std::shared_ptr<TypeStructureDescriptor> TypeStructureDescriptor::make(std::string name, std::string documentation) {
    return std::make_shared<TypeStructureDescriptor>(Token{}, std::move(name), std::move(documentation));
}

void TypeStructureDescriptor::addField(std::string name, std::shared_ptr<Type> type,
                                       const std::shared_ptr<Value>& defaultValue, std::string documentation) {
    if (isReservedWord(name)) {
        throw TypeErrors::reservedTerm(TypeStructureDescriptorComponent, name, Keywords::Struct);
    }
    if (fieldsByName_.count(name) != 0) {
        throw TypeErrors::structureFieldAlreadyDefined(TypeStructureDescriptorComponent, name);
    }
    // The checks above read name, so they come before it is moved. The first field gets index 0,
    // the second index 1.
    std::shared_ptr<TypeStructureField> field =
        TypeStructureField::make(fieldCount_, std::move(name), std::move(type), defaultValue, std::move(documentation));
    fields_.push_back(field);
    // std::move is only a cast here, so field->name() still reads a live object whichever argument
    // is evaluated first.
    fieldsByName_.emplace(field->name(), std::move(field));
    ++fieldCount_;
}

void TypeStructureDescriptor::addField(std::string name, const std::shared_ptr<Value>& value,
                                       std::string documentation) {
    if (!value) {
        throw ContainerErrors::unexpectedNullValue(TypeStructureDescriptorComponent, "addField");
    }
    // This also keeps void and concept-like types out, so the checks of the type form are not
    // needed on this path.
    if (!takesDefaultValue(value->typeCode())) {
        throw TypeErrors::structureFieldDefaultValue(TypeStructureDescriptorComponent, name, value->type());
    }
    addField(std::move(name), value->type(), value, std::move(documentation));
}

void TypeStructureDescriptor::addField(std::string name, std::shared_ptr<Type> type, std::string documentation) {
    if (type->typeCode() == TypeCode::Void) {
        throw TypeErrors::structureFieldTypeNotSupported(TypeStructureDescriptorComponent, name, TypeVoid::instance());
    }
    // Such a type is refused bare; a field refers to it through a key type.
    if (TypeHelper::isConceptLike(type->typeCode())) {
        throw TypeErrors::expectedKey(TypeStructureDescriptorComponent, "addField", type);
    }
    addField(std::move(name), std::move(type), nullptr, std::move(documentation));
}

std::string TypeStructureDescriptor::description() const {
    return joinColon(structureFieldsRepresentation(NameSpace(), fields_), name_);
}

}  // namespace Zorun
