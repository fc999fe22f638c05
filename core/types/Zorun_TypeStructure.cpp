/*
 * Builds structures from descriptors, looks up their fields by name, renders them as text and
 * sorts a map of them by dependency. The constructor fills a name index with the same field
 * objects that the ordered list holds, so lookups and walks over the fields see the same records.
 * For sorting, collectUsedStructures reduces each field type to the runtime ids of the structures
 * in it, and orderByDependencies turns those ids into graph edges.
 */
#include "core/types/Zorun_TypeStructure.h"

#include "core/foundation/Zorun_TextHelpers.h"
#include "core/types/Zorun_StructureFieldTexts.h"
#include "core/types/Zorun_TypeCast.h"
#include "core/types/Zorun_TypeContainer.h"
#include "core/types/Zorun_TypeErrors.h"
#include "core/types/Zorun_TypeHelper.h"
#include "core/types/Zorun_TypeMap.h"
#include "core/types/Zorun_TypeOrdering.h"
#include "core/types/Zorun_TypeStructureDescriptor.h"
#include "core/types/Zorun_TypeTuple.h"
#include "core/types/Zorun_TypeVariant.h"

#include <algorithm>

namespace Zorun {

namespace {
const std::string TypeStructureComponent = "Zorun.TypeStructure";

// Calls back into collectUsedStructures for each member, so tuples and variants nested in one
// another are followed to any depth, with all ids gathered in the one set.
void collectUsedInMembers(const std::vector<std::shared_ptr<Type>>& types, std::set<UUId>& runtimeIds) {
    for (const std::shared_ptr<Type>& type : types) {
        TypeStructure::collectUsedStructures(type, runtimeIds);
    }
}
}  // namespace

TypeStructure::TypeStructure(Token, TypeName typeName, const UUId& runtimeId, const TypeStructureDescriptor& descriptor)
    : Type(TypeCode::Structure, runtimeId),
      typeName_(std::move(typeName)),
      documentation_(descriptor.documentation()),
      fields_(descriptor.fields()) {
    for (const std::shared_ptr<TypeStructureField>& field : fields_) {
        // emplace keeps the entry already present. If a descriptor held two fields of one name,
        // query would return the earlier one while fields() listed both.
        fieldsByName_.emplace(field->name(), field);
    }
}

std::shared_ptr<TypeStructure> TypeStructure::make(TypeName typeName, const UUId& runtimeId,
                                                   const std::shared_ptr<TypeStructureDescriptor>& descriptor) {
    // The descriptor is dereferenced without a test, so it must not be null. The constructor is
    // public because make_shared has to reach it; the Token argument marks it as reserved for
    // make.
    return std::make_shared<TypeStructure>(Token{}, std::move(typeName), runtimeId, *descriptor);
}

std::shared_ptr<TypeStructure> TypeStructure::cast(const std::shared_ptr<Type>& type) {
    return castType<TypeStructure>(type, TypeCode::Structure, TypeStructureComponent);
}

void TypeStructure::collectUsedStructures(const std::shared_ptr<Type>& type, std::set<UUId>& runtimeIds) {
    switch (type->typeCode()) {
        case TypeCode::Tuple:
            collectUsedInMembers(static_cast<const TypeTuple&>(*type).types(), runtimeIds);
            break;
        case TypeCode::Variant:
            collectUsedInMembers(static_cast<const TypeVariant&>(*type).types(), runtimeIds);
            break;
        case TypeCode::Optional:
            collectUsedStructures(static_cast<const TypeOptional&>(*type).elementType(), runtimeIds);
            break;
        case TypeCode::Vector:
            collectUsedStructures(static_cast<const TypeVector&>(*type).elementType(), runtimeIds);
            break;
        case TypeCode::Set:
            collectUsedStructures(static_cast<const TypeSet&>(*type).elementType(), runtimeIds);
            break;
        case TypeCode::XArray:
            collectUsedStructures(static_cast<const TypeXArray&>(*type).elementType(), runtimeIds);
            break;
        case TypeCode::Map: {
            const auto& map = static_cast<const TypeMap&>(*type);
            // Both sides are followed, since a structure may occur in the key type as well as in
            // the element type.
            collectUsedStructures(map.keyType(), runtimeIds);
            collectUsedStructures(map.elementType(), runtimeIds);
            break;
        }
        case TypeCode::Structure:
            // The walk stops at the structure found, because its own fields produce their own
            // edges when orderedStructures comes to it. If A has a vector of B and B has a field
            // of type C, A contributes only B and B contributes C, which still puts C before B and
            // B before A.
            runtimeIds.insert(type->runtimeId());
            break;
        // The other codes add nothing. Key is among them, so a type reached only through a key
        // does not count as used.
        default:
            break;
    }
}

std::vector<std::shared_ptr<TypeStructure>> TypeStructure::orderedStructures(
    const std::map<UUId, std::shared_ptr<TypeStructure>>& structures) {
    return orderByDependencies(structures, [](const TypeStructure& structure) {
        // A set yields one edge per used structure, even when several fields use it, and hands the
        // ids over in sorted order, whatever the order of the fields.
        std::set<UUId> used;
        for (const std::shared_ptr<TypeStructureField>& field : structure.fields()) {
            collectUsedStructures(field->type(), used);
        }
        return used;
    });
}

std::shared_ptr<TypeStructureField> TypeStructure::query(const std::string& name) const {
    const auto found = fieldsByName_.find(name);
    return found != fieldsByName_.end() ? found->second : nullptr;
}

std::shared_ptr<TypeStructureField> TypeStructure::check(const std::string& name) const {
    std::shared_ptr<TypeStructureField> found = query(name);
    if (!found) {
        throw TypeErrors::structureFieldNotDefined(TypeStructureComponent, representation(), name);
    }
    return found;
}

bool TypeStructure::isCompact() const noexcept {
    // Only each field's own code counts. A vec of floats or a nested structure of numbers makes
    // the result false, although TypeSizer can give such a field a fixed size.
    return std::all_of(fields_.begin(), fields_.end(), [](const std::shared_ptr<TypeStructureField>& field) {
        return TypeHelper::isBoolOrNumeric(field->type()->typeCode());
    });
}

std::string TypeStructure::representation(const NameSpace& nameSpace) const {
    return typeName_.representation(nameSpace);
}

std::string TypeStructure::description() const {
    // Two name spaces are at work here, the structure's own for the fields and the global one for
    // the name, so the text can differ from that of the other overload, which uses one for both.
    return joinColon(structureFieldsRepresentation(typeName_.nameSpace(), fields_), representation());
}

std::string TypeStructure::description(const NameSpace& nameSpace) const {
    return joinColon(structureFieldsRepresentation(nameSpace, fields_), representation(nameSpace));
}

}  // namespace Zorun
