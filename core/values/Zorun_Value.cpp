/*
 * Builds the default value of a type and copies an existing value, in both cases by switching on
 * the type code and handing the work to the concrete value class. Defaults of tuples and variants
 * are assembled here by two helpers that call back into Value::create, so a nested type is
 * resolved by recursion until its parts need no further defaults. Copying splits the codes into
 * kinds that are shared as they are and kinds whose class makes a new object. Both switches end in
 * an error for a code they don't handle, so a new type code has to be considered in each.
 */
#include "core/values/Zorun_Value.h"

#include "core/foundation/Zorun_PanicErrors.h"
#include "core/streams/Zorun_StreamBinaryCodec.h"
#include "core/types/Zorun_TypeContainer.h"
#include "core/types/Zorun_TypeEnumeration.h"
#include "core/types/Zorun_TypeErrors.h"
#include "core/types/Zorun_TypeMap.h"
#include "core/types/Zorun_TypeMat.h"
#include "core/types/Zorun_TypeStructure.h"
#include "core/types/Zorun_TypeTuple.h"
#include "core/types/Zorun_TypeVariant.h"
#include "core/types/Zorun_TypeVec.h"
#include "core/values/Zorun_ValueAny.h"
#include "core/values/Zorun_ValueBlob.h"
#include "core/values/Zorun_ValueBool.h"
#include "core/values/Zorun_ValueDigestId.h"
#include "core/values/Zorun_ValueEnumeration.h"
#include "core/values/Zorun_ValueKey.h"
#include "core/values/Zorun_ValueMap.h"
#include "core/values/Zorun_ValueMat.h"
#include "core/values/Zorun_ValueNumbers.h"
#include "core/values/Zorun_ValueOptional.h"
#include "core/values/Zorun_ValueSet.h"
#include "core/values/Zorun_ValueString.h"
#include "core/values/Zorun_ValueStructure.h"
#include "core/values/Zorun_ValueTuple.h"
#include "core/values/Zorun_ValueUUId.h"
#include "core/values/Zorun_ValueVariant.h"
#include "core/values/Zorun_ValueVec.h"
#include "core/values/Zorun_ValueVector.h"
#include "core/values/Zorun_ValueVoid.h"
#include "core/values/Zorun_ValueXArray.h"

#include <vector>

namespace Zorun {

namespace {

const std::string ValueComponent = "Zorun.Value";
const std::string ValueCreateContext = "create";
const std::string ValueCopyContext = "copy";

// Fills the tuple member by member, in the order of its types: tuple<bool, string> gets the shared
// false, then the shared empty string. A member type that has no default makes the nested create
// throw, and no tuple is made.
std::shared_ptr<Value> createTuple(const std::shared_ptr<Type>& type) {
    std::shared_ptr<TypeTuple> typeTuple = TypeTuple::cast(type);
    std::vector<std::shared_ptr<Value>> elements;
    elements.reserve(typeTuple->types().size());
    for (const std::shared_ptr<Type>& memberType : typeTuple->types()) {
        elements.push_back(Value::create(memberType));
    }
    // The type is given away only here, after the loop has finished reading its member list.
    return ValueTuple::make(std::move(typeTuple), std::move(elements));
}

// The default holds the first alternative, so reordering a variant's types changes its default.
// The type must have at least one alternative, because front() has no meaning on an empty list.
std::shared_ptr<Value> createVariant(const std::shared_ptr<Type>& type) {
    std::shared_ptr<TypeVariant> typeVariant = TypeVariant::cast(type);
    // Created in its own statement because the next one moves typeVariant away; within a single
    // call, the order in which the arguments are evaluated would not be guaranteed.
    std::shared_ptr<Value> first = Value::create(typeVariant->types().front());
    return ValueVariant::make(std::move(typeVariant), std::move(first));
}

}  // namespace

// The type must not be null, since its code is read without a check. The cases cast the type to
// its concrete class before passing it on, so each make receives the type form it works with.
std::shared_ptr<Value> Value::create(const std::shared_ptr<Type>& type) {
    switch (type->typeCode()) {
        case TypeCode::Void: return ValueVoid::make();
        // From here to the empty blob, callers may receive the very same object again and again.
        // That holds up only while these kinds stay immutable; one that gained an operation
        // changing it in place would need a fresh object here and a real copy in Value::copy.
        case TypeCode::Bool: return ValueBool::falseValue();
        case TypeCode::UInt8: return ValueUInt8::zeroValue();
        case TypeCode::UInt16: return ValueUInt16::zeroValue();
        case TypeCode::UInt32: return ValueUInt32::zeroValue();
        case TypeCode::UInt64: return ValueUInt64::zeroValue();
        case TypeCode::Int8: return ValueInt8::zero();
        case TypeCode::Int16: return ValueInt16::zero();
        case TypeCode::Int32: return ValueInt32::zero();
        case TypeCode::Int64: return ValueInt64::zero();
        case TypeCode::Float: return ValueFloat::zero();
        case TypeCode::Double: return ValueDouble::zero();
        case TypeCode::BlobId: return ValueBlobId::invalidValue();
        case TypeCode::CommitId: return ValueCommitId::invalidValue();
        case TypeCode::UUId: return ValueUUId::invalidValue();
        case TypeCode::String: return ValueString::emptyValue();
        case TypeCode::Blob: return ValueBlob::emptyValue();
        case TypeCode::Vec: return ValueVec::make(TypeVec::cast(type));
        case TypeCode::Mat: return ValueMat::make(TypeMat::cast(type));
        case TypeCode::Tuple: return createTuple(type);
        case TypeCode::Optional: return ValueOptional::make(TypeOptional::cast(type));
        case TypeCode::Vector: return ValueVector::make(TypeVector::cast(type), false, StreamBinaryCodec::instance());
        case TypeCode::Set: return ValueSet::make(TypeSet::cast(type));
        case TypeCode::Map: return ValueMap::make(TypeMap::cast(type));
        case TypeCode::XArray: return ValueXArray::make(TypeXArray::cast(type));
        // A null pointer is what makes the any nil; ValueAny::wrap would reject it.
        case TypeCode::Any: return ValueAny::make(nullptr);
        case TypeCode::Variant: return createVariant(type);
        case TypeCode::Enumeration: return ValueEnumeration::make(TypeEnumeration::cast(type));
        case TypeCode::Structure: return ValueStructure::make(TypeStructure::cast(type));
        case TypeCode::Key: return ValueKey::make(TypeKey::cast(type));
        // These three types have no values of their own, so they get an error that points to the
        // key type rather than the general one below.
        case TypeCode::Concept:
        case TypeCode::Club:
        case TypeCode::AnyConcept: throw TypeErrors::expectedKey(ValueComponent, ValueCreateContext, type);
        default: throw PanicErrors::unhandledType(ValueComponent, ValueCreateContext, type);
    }
}

// The value must not be null; ValueAny::copy, for one, tests its content before calling this.
std::shared_ptr<Value> Value::copy(const std::shared_ptr<Value>& value) {
    const TypeCode code = value->typeCode();
    // The scalars, strings and blobs, immutable, are shared as they are.
    if (code <= TypeCode::Blob) {
        return value;
    }
    switch (code) {
        // The static casts here rely on each class returning its own constant type code; a class
        // reporting another's code would be read as the wrong object.
        case TypeCode::Vec: return static_cast<const ValueVec&>(*value).copy();
        case TypeCode::Mat: return static_cast<const ValueMat&>(*value).copy();
        case TypeCode::Tuple: return static_cast<const ValueTuple&>(*value).copy();
        case TypeCode::Optional: return static_cast<const ValueOptional&>(*value).copy();
        case TypeCode::Vector: return static_cast<const ValueVector&>(*value).copy();
        case TypeCode::Set: return static_cast<const ValueSet&>(*value).copy();
        case TypeCode::Map: return static_cast<const ValueMap&>(*value).copy();
        case TypeCode::XArray: return static_cast<const ValueXArray&>(*value).copy();
        case TypeCode::Any: return static_cast<const ValueAny&>(*value).copy();
        case TypeCode::Variant: return static_cast<const ValueVariant&>(*value).copy();
        case TypeCode::Structure: return static_cast<const ValueStructure&>(*value).copy();
        default:
            // The immutable kinds are shared as they are.
            if (code <= TypeCode::Key) {
                return value;
            }
            throw PanicErrors::unhandledType(ValueComponent, ValueCopyContext, value->type());
    }
}

}  // namespace Zorun
