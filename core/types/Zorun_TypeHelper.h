#pragma once

#include "core/foundation/Zorun_UUId.h"
#include "core/types/Zorun_TypeCode.h"
#include "core/types/Zorun_TypeName.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Zorun {
class Type;
class TypeConcept;
class TypeEnumerationDescriptor;
class TypeStructureDescriptor;
}  // namespace Zorun

// Runtime ids of every kind of type and predicates on type codes. A runtime id is
// the MD5 digest of the kind's canonical stream (written through a StreamHasher),
// its 16 bytes taken as the UUId's. Nothing is cached between calls.
namespace Zorun::TypeHelper {

// Name-space uuid, name, then the parent's runtime id when there is a parent.
UUId runtimeIdOfConcept(const TypeName& typeName, const std::shared_ptr<TypeConcept>& parent);
// Name-space uuid, name.
UUId runtimeIdOfClub(const TypeName& typeName);
// Name-space uuid, name, the key type's and the document type's binary forms.
UUId runtimeIdOfAttachment(const TypeName& typeName, const std::shared_ptr<Type>& keyType,
                           const std::shared_ptr<Type>& documentType);
// Name-space uuid, name, every case name in case order.
UUId runtimeIdOfEnumeration(const TypeName& typeName, const std::shared_ptr<TypeEnumerationDescriptor>& descriptor);
// Name-space uuid, name, then per field its name, its type's binary form and, when
// it has one, its default value's binary form. Errors of the writers pass through.
UUId runtimeIdOfStructure(const TypeName& typeName, const std::shared_ptr<TypeStructureDescriptor>& descriptor);
// The club stream of the keyword in the global name space.
UUId runtimeIdOfPrimitive(const std::string& keyword);
// Code 17, the element's runtime id, the size.
UUId runtimeIdOfVec(const std::shared_ptr<Type>& elementType, std::uint64_t size);
// Code 18, the element's runtime id, the columns, the rows.
UUId runtimeIdOfMat(const std::shared_ptr<Type>& elementType, std::uint64_t columns, std::uint64_t rows);
// Code 19 (tuple) or 26 (variant), then the members' runtime ids in order.
UUId runtimeIdOfTuple(const std::vector<std::shared_ptr<Type>>& types);
UUId runtimeIdOfVariant(const std::vector<std::shared_ptr<Type>>& types);
// The container's code, then the element's runtime id.
UUId runtimeIdOfOptional(const std::shared_ptr<Type>& elementType);
UUId runtimeIdOfVector(const std::shared_ptr<Type>& elementType);
UUId runtimeIdOfSet(const std::shared_ptr<Type>& elementType);
UUId runtimeIdOfXArray(const std::shared_ptr<Type>& elementType);
UUId runtimeIdOfKey(const std::shared_ptr<Type>& elementType);
// Code 23, the key's runtime id, the element's runtime id.
UUId runtimeIdOfMap(const std::shared_ptr<Type>& keyType, const std::shared_ptr<Type>& elementType);

// Predicates; every code not named, including codes above 32, gives false.
bool isBoolOrNumeric(TypeCode code) noexcept;         // 1-11
bool isPrimitive(TypeCode code) noexcept;             // 0-16
bool isNumeric(TypeCode code) noexcept;               // 2-11
bool isInteger(TypeCode code) noexcept;               // 2-9
bool isReal(TypeCode code) noexcept;                  // 10, 11
bool isPolymorphic(TypeCode code) noexcept;           // any, variant, club, any_concept
bool isConceptLike(TypeCode code) noexcept;           // concept, club, any_concept
bool isOptionalAnyOrVariant(TypeCode code) noexcept;  // optional, any, variant
bool isGenericContainer(TypeCode code) noexcept;      // 19-26

// Whether the two types (not null) are the same type: one object, or equal codes and
// equal runtime ids.
bool isSameType(const std::shared_ptr<Type>& first, const std::shared_ptr<Type>& second) noexcept;

// Whether a set or a map is reached through tuple and variant members, xarray
// elements and structure fields (not through optionals, vectors or any).
bool containsSetOrMap(const std::shared_ptr<Type>& type);

// Whether the type, or a type nested in it as an optional, vector, set or xarray
// element, a map key or element, a tuple or variant member or a structure field, has
// a code for which holds(code) is true.
bool nestsCode(const Type& type, bool (*holds)(TypeCode));

// The keyword of a code 0-32; any other code throws PanicErrors code 1.
std::string to_string(TypeCode code);

}  // namespace Zorun::TypeHelper
