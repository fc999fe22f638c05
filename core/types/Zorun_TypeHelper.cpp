/*
 * Turns the description of a type into a 16-byte id by feeding its parts to MD5, and answers
 * questions about type codes and nested types. Each id starts from a fresh stream on the stack,
 * takes its parts in a fixed order and is read from the digest last, so no state passes between
 * calls. Named kinds begin with the uuid of their name space and their name, containers with their
 * type code. Containers take in the finished ids of their element types, so changing one write
 * changes the id of that kind and of the containers built on it.
 */
#include "core/types/Zorun_TypeHelper.h"

#include "core/foundation/Zorun_HashMD5.h"
#include "core/foundation/Zorun_PanicErrors.h"
#include "core/streams/Zorun_StreamHasher.h"
#include "core/types/Zorun_Keywords.h"
#include "core/types/Zorun_TypeConcept.h"
#include "core/types/Zorun_TypeContainer.h"
#include "core/types/Zorun_TypeEnumerationDescriptor.h"
#include "core/types/Zorun_TypeMap.h"
#include "core/types/Zorun_TypeStructure.h"
#include "core/types/Zorun_TypeStructureDescriptor.h"
#include "core/types/Zorun_TypeStructureField.h"
#include "core/types/Zorun_TypeTuple.h"
#include "core/types/Zorun_TypeVariant.h"
#include "core/types/Zorun_TypeWriter.h"
#include "core/values/Zorun_ValueWriter.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace Zorun {

namespace {

const std::string TypeHelperComponent = "Zorun.TypeHelper";

// One canonical stream: a stream hasher over a fresh MD5 hasher, both kept on the
// stack. The shared pointers that the stream interfaces take are non-owning aliases
// of the two members, valid while the stream lives; nothing is allocated for them.
class RuntimeIdStream {
public:
    // The flag handed to the hasher is true only where the native byte order is big-endian.
    RuntimeIdStream()
        : hasher_(std::shared_ptr<Hashing>(std::shared_ptr<Hashing>(), &md5_),
                  std::endian::native == std::endian::big),
          stream_(std::shared_ptr<StreamWriting>(), &hasher_) {}

    // A copy would carry a stream that still points into the source object, so its writes would
    // reach the wrong digest or dead memory.
    RuntimeIdStream(const RuntimeIdStream&) = delete;
    RuntimeIdStream& operator=(const RuntimeIdStream&) = delete;

    const std::shared_ptr<StreamWriting>& stream() const noexcept { return stream_; }

    // The code goes in as one byte, so renumbering a container's code changes the ids of that
    // container.
    void code(TypeCode code) { hasher_.writeUInt8(static_cast<std::uint8_t>(code)); }
    // The name of the name space stays out of the digest, so renaming a name space keeps the ids
    // of its types.
    void typeName(const TypeName& typeName) {
        hasher_.writeUUId(typeName.nameSpace().uuid());
        hasher_.writeString(typeName.name());
    }
    void runtimeIdOf(const std::shared_ptr<Type>& type) { hasher_.writeUUId(type->runtimeId()); }

    // The digest bytes, taken as the UUId's bytes.
    UUId runtimeId() const {
        // An MD5 digest has 16 bytes, as many as the UUId takes, so the copy below stays inside
        // it.
        const Blob digest = md5_.digest();
        UUId::Bytes bytes{};
        std::memcpy(bytes.data(), digest.data(), bytes.size());
        return UUId(bytes);
    }

private:
    // Members are initialised in this order: the hasher takes the address of the digest, and the
    // stream that of the hasher. The stream comes last so that it is also destroyed first.
    HashMD5 md5_;
    StreamHasher hasher_;
    const std::shared_ptr<StreamWriting> stream_;
};

UUId runtimeIdOfElementContainer(TypeCode code, const std::shared_ptr<Type>& elementType) {
    RuntimeIdStream stream;
    stream.code(code);
    stream.runtimeIdOf(elementType);
    return stream.runtimeId();
}

// The order of the members counts: tuple<A, B> and tuple<B, A> get different streams. An empty
// list hashes the code alone, so an empty tuple and an empty variant still differ, by 19 against
// 26.
UUId runtimeIdOfMembers(TypeCode code, const std::vector<std::shared_ptr<Type>>& types) {
    RuntimeIdStream stream;
    stream.code(code);
    for (const std::shared_ptr<Type>& type : types) {
        stream.runtimeIdOf(type);
    }
    return stream.runtimeId();
}

// Both ends are included. The range predicates below rest on the numeric order of TypeCode, so a
// code placed inside a range joins each predicate that spans it.
bool typeCodeBetween(TypeCode code, TypeCode first, TypeCode last) noexcept {
    return code >= first && code <= last;
}

}  // namespace

UUId TypeHelper::runtimeIdOfConcept(const TypeName& typeName, const std::shared_ptr<TypeConcept>& parent) {
    RuntimeIdStream stream;
    stream.typeName(typeName);
    // Without a parent nothing more is written, so the stream equals that of a club with the same
    // type name and both get the same id. The type code is what tells them apart.
    if (parent) {
        stream.stream()->writeUUId(parent->runtimeId());
    }
    return stream.runtimeId();
}

UUId TypeHelper::runtimeIdOfClub(const TypeName& typeName) {
    RuntimeIdStream stream;
    stream.typeName(typeName);
    return stream.runtimeId();
}

UUId TypeHelper::runtimeIdOfAttachment(const TypeName& typeName, const std::shared_ptr<Type>& keyType,
                                       const std::shared_ptr<Type>& documentType) {
    RuntimeIdStream stream;
    stream.typeName(typeName);
    // The two types enter through TypeWriter in full, not as runtime ids the way container
    // elements do.
    TypeWriter::write(keyType, stream.stream());
    TypeWriter::write(documentType, stream.stream());
    return stream.runtimeId();
}

UUId TypeHelper::runtimeIdOfEnumeration(const TypeName& typeName,
                                        const std::shared_ptr<TypeEnumerationDescriptor>& descriptor) {
    RuntimeIdStream stream;
    stream.typeName(typeName);
    // Swapping two cases or renaming one changes the id of the enumeration.
    for (const std::shared_ptr<TypeEnumerationCase>& enumerationCase : descriptor->cases()) {
        stream.stream()->writeString(enumerationCase->name());
    }
    return stream.runtimeId();
}

UUId TypeHelper::runtimeIdOfStructure(const TypeName& typeName,
                                      const std::shared_ptr<TypeStructureDescriptor>& descriptor) {
    RuntimeIdStream stream;
    stream.typeName(typeName);
    for (const std::shared_ptr<TypeStructureField>& field : descriptor->fields()) {
        stream.stream()->writeString(field->name());
        TypeWriter::write(field->type(), stream.stream());
        // A field without a default writes nothing in its place. Adding, changing or removing a
        // default therefore alters the stream of the structure.
        if (field->defaultValue()) {
            ValueWriter::write(field->defaultValue(), stream.stream());
        }
    }
    return stream.runtimeId();
}

UUId TypeHelper::runtimeIdOfPrimitive(const std::string& keyword) { return runtimeIdOfClub(TypeName(keyword)); }

UUId TypeHelper::runtimeIdOfVec(const std::shared_ptr<Type>& elementType, std::uint64_t size) {
    RuntimeIdStream stream;
    stream.code(TypeCode::Vec);
    stream.runtimeIdOf(elementType);
    stream.stream()->writeUInt64(size);
    return stream.runtimeId();
}

UUId TypeHelper::runtimeIdOfMat(const std::shared_ptr<Type>& elementType, std::uint64_t columns, std::uint64_t rows) {
    RuntimeIdStream stream;
    stream.code(TypeCode::Mat);
    stream.runtimeIdOf(elementType);
    // Columns go before rows, so mat<double, 4, 3> and mat<double, 3, 4> have different streams
    // though both hold 12 numbers.
    stream.stream()->writeUInt64(columns);
    stream.stream()->writeUInt64(rows);
    return stream.runtimeId();
}

UUId TypeHelper::runtimeIdOfTuple(const std::vector<std::shared_ptr<Type>>& types) {
    return runtimeIdOfMembers(TypeCode::Tuple, types);
}

UUId TypeHelper::runtimeIdOfVariant(const std::vector<std::shared_ptr<Type>>& types) {
    return runtimeIdOfMembers(TypeCode::Variant, types);
}

UUId TypeHelper::runtimeIdOfOptional(const std::shared_ptr<Type>& elementType) {
    return runtimeIdOfElementContainer(TypeCode::Optional, elementType);
}

UUId TypeHelper::runtimeIdOfVector(const std::shared_ptr<Type>& elementType) {
    return runtimeIdOfElementContainer(TypeCode::Vector, elementType);
}

UUId TypeHelper::runtimeIdOfSet(const std::shared_ptr<Type>& elementType) {
    return runtimeIdOfElementContainer(TypeCode::Set, elementType);
}

UUId TypeHelper::runtimeIdOfXArray(const std::shared_ptr<Type>& elementType) {
    return runtimeIdOfElementContainer(TypeCode::XArray, elementType);
}

UUId TypeHelper::runtimeIdOfKey(const std::shared_ptr<Type>& elementType) {
    return runtimeIdOfElementContainer(TypeCode::Key, elementType);
}

UUId TypeHelper::runtimeIdOfMap(const std::shared_ptr<Type>& keyType, const std::shared_ptr<Type>& elementType) {
    RuntimeIdStream stream;
    stream.code(TypeCode::Map);
    // Key before element keeps map<A, B> and map<B, A> apart.
    stream.runtimeIdOf(keyType);
    stream.runtimeIdOf(elementType);
    return stream.runtimeId();
}

bool TypeHelper::isBoolOrNumeric(TypeCode code) noexcept { return typeCodeBetween(code, TypeCode::Bool, TypeCode::Double); }

bool TypeHelper::isPrimitive(TypeCode code) noexcept { return typeCodeBetween(code, TypeCode::Void, TypeCode::Blob); }

// The range starts one above Bool: code 1 gives false here and true in isBoolOrNumeric.
bool TypeHelper::isNumeric(TypeCode code) noexcept { return typeCodeBetween(code, TypeCode::UInt8, TypeCode::Double); }

bool TypeHelper::isInteger(TypeCode code) noexcept { return typeCodeBetween(code, TypeCode::UInt8, TypeCode::Int64); }

bool TypeHelper::isReal(TypeCode code) noexcept { return typeCodeBetween(code, TypeCode::Float, TypeCode::Double); }

// A plain concept is left out here, while isConceptLike takes it in.
bool TypeHelper::isPolymorphic(TypeCode code) noexcept {
    return code == TypeCode::Any || code == TypeCode::Variant || code == TypeCode::Club ||
           code == TypeCode::AnyConcept;
}

bool TypeHelper::isConceptLike(TypeCode code) noexcept {
    return typeCodeBetween(code, TypeCode::Concept, TypeCode::AnyConcept);
}

bool TypeHelper::isOptionalAnyOrVariant(TypeCode code) noexcept {
    return code == TypeCode::Optional || code == TypeCode::Any || code == TypeCode::Variant;
}

// Vec (17) and Mat (18) lie just below the range and give false.
bool TypeHelper::isGenericContainer(TypeCode code) noexcept {
    return typeCodeBetween(code, TypeCode::Tuple, TypeCode::Variant);
}

// The codes are compared as well because kinds can share an id, such as a club and a parentless
// concept of one name. The pointer test settles a shared object without reading its id.
bool TypeHelper::isSameType(const std::shared_ptr<Type>& first, const std::shared_ptr<Type>& second) noexcept {
    return first == second || (first->typeCode() == second->typeCode() && first->runtimeId() == second->runtimeId());
}

// Walks depth-first and stops at the first set or map. For tuple<double, xarray<set<double>>> it
// passes the double, enters the xarray and returns true at the set. For vector<set<double>> it
// returns false, since a vector falls to the default case. An empty member or field list gives
// false.
bool TypeHelper::containsSetOrMap(const std::shared_ptr<Type>& type) {
    const auto anyMember = [](const std::vector<std::shared_ptr<Type>>& types) {
        return std::any_of(types.begin(), types.end(), containsSetOrMap);
    };
    // The casts in the cases are unchecked: they rely on the type code naming the concrete class
    // of the object.
    switch (type->typeCode()) {
        case TypeCode::Set:
        case TypeCode::Map:
            return true;
        case TypeCode::Tuple:
            return anyMember(static_cast<const TypeTuple&>(*type).types());
        case TypeCode::Variant:
            return anyMember(static_cast<const TypeVariant&>(*type).types());
        case TypeCode::XArray:
            return containsSetOrMap(static_cast<const TypeXArray&>(*type).elementType());
        case TypeCode::Structure: {
            const auto& fields = static_cast<const TypeStructure&>(*type).fields();
            return std::any_of(fields.begin(), fields.end(), [](const std::shared_ptr<TypeStructureField>& field) {
                return containsSetOrMap(field->type());
            });
        }
        default:
            return false;
    }
}

std::string TypeHelper::to_string(TypeCode code) {
    const std::string* keyword = Keywords::ofTypeCode(static_cast<std::uint8_t>(code));
    // A null result marks a code without a keyword and has to be caught before the dereference
    // below.
    if (keyword == nullptr) {
        throw PanicErrors::unhandledTypeCode(TypeHelperComponent, "to_string", code);
    }
    return *keyword;
}

// Tests the type itself, then its parts depth-first, and stops at the first match. With isNumeric
// as holds, map<bool, optional<double>> fails at the map, the bool and the optional, then matches
// at the double. Since holds is a plain function pointer, the code predicates above fit, but a
// lambda with captures does not.
bool TypeHelper::nestsCode(const Type& type, bool (*holds)(TypeCode)) {
    if (holds(type.typeCode())) {
        return true;
    }
    const auto nests = [holds](const auto& types) {
        return std::any_of(types.begin(), types.end(), [holds](const auto& member) { return nestsCode(*member, holds); });
    };
    switch (type.typeCode()) {
        case TypeCode::Optional: return nestsCode(*static_cast<const TypeOptional&>(type).elementType(), holds);
        case TypeCode::Vector: return nestsCode(*static_cast<const TypeVector&>(type).elementType(), holds);
        case TypeCode::Set: return nestsCode(*static_cast<const TypeSet&>(type).elementType(), holds);
        case TypeCode::XArray: return nestsCode(*static_cast<const TypeXArray&>(type).elementType(), holds);
        // The element is visited only when nothing in the key matches.
        case TypeCode::Map: {
            const auto& typeMap = static_cast<const TypeMap&>(type);
            return nestsCode(*typeMap.keyType(), holds) || nestsCode(*typeMap.elementType(), holds);
        }
        case TypeCode::Tuple: return nests(static_cast<const TypeTuple&>(type).types());
        case TypeCode::Variant: return nests(static_cast<const TypeVariant&>(type).types());
        case TypeCode::Structure: {
            const auto& fields = static_cast<const TypeStructure&>(type).fields();
            return std::any_of(fields.begin(), fields.end(), [holds](const std::shared_ptr<TypeStructureField>& field) {
                return nestsCode(*field->type(), holds);
            });
        }
        // Vec, mat and key types end here without a look at their elements: with isNumeric,
        // vec<double, 3> gives false.
        default: return false;
    }
}

}  // namespace Zorun
