/*
 * Decodes Python objects into core values or plain C++ content of a known type. The entry points
 * for single values and id sets all end in checkValue, which tries the native scalar shortcut
 * first and falls back to the full decoder under a fresh path. The templates above it then narrow
 * the result to its concrete class, its content or a set of ids. checkArguments stands apart: it
 * extends the path of its caller and calls the decoder directly. Failures leave as C++ exceptions,
 * so callers must run inside the exception translation.
 */
#include "python/runtime/P_Zorun_Checks.h"

#include "python/runtime/P_ZorunDecoding.h"

#include "core/registry/Zorun_FunctionPrototype.h"

namespace P_Zorun {

namespace {

// The content of the value of a primitive kind.
template <typename Value, typename TypeClass>
auto checksContent(PyObject* object) {
    // The plain auto return type makes this a copy, so the content outlives the value, which may
    // be freed at the end of this statement.
    return Value::cast(checkValue(object, TypeClass::instance()))->value();
}

// TypeClass is deduced from the argument, so callers name only the value class. That class must
// match the kind of the type, as the cast relies on it.
template <typename Value, typename TypeClass>
std::shared_ptr<Value> checksKind(PyObject* object, const std::shared_ptr<TypeClass>& type) {
    return Value::cast(checkValue(object, type));
}

// The ids held by the elements of the set<Id> the object stands for.
template <typename Id, typename ValueId, typename TypeId>
std::set<Id> checksIdSet(PyObject* object) {
    // The whole object is decoded before any id is collected, so one bad element throws and no
    // partial set is returned.
    const std::shared_ptr<Zorun::ValueSet> set = checkValueSet(object, Zorun::TypeSet::make(TypeId::instance()));
    // std::set sorts by the order of Id, whatever order the Python iterable had, and keeps equal
    // ids once.
    std::set<Id> ids;
    for (const std::shared_ptr<Zorun::Value>& element : set->elements()) {
        ids.insert(ValueId::cast(element)->id());
    }
    return ids;
}

}  // namespace

// The shortcut returns null for whatever it does not handle, without deciding that the object is
// wrong. That verdict is left to the decoder below.
std::shared_ptr<Zorun::Value> checkValue(PyObject* object, const std::shared_ptr<Zorun::Type>& type) {
    // A native bool, int or float needs no decode path unless it fails.
    if (std::shared_ptr<Zorun::Value> scalar = P_ZorunDecoder::decodeNativeScalar(object, type->typeCode())) {
        return scalar;
    }
    // Built only when the shortcut gave nothing, which spares plain numbers its cost. An int of
    // 300 for a uint8 lies above 255, so it gets here and the decoder raises the error with this
    // path.
    P_ZorunDecoder::Path path{"checkValue"};
    return P_ZorunDecoder::decode(path, object, type);
}

bool checkBool(PyObject* object) { return checksContent<Zorun::ValueBool, Zorun::TypeBool>(object); }

// The integer checks differ only in the value and type classes named. The two must be of the same
// width, because the type sets the accepted range and the value class the cast.
std::uint8_t checkUInt8(PyObject* object) { return checksContent<Zorun::ValueUInt8, Zorun::TypeUInt8>(object); }

std::uint16_t checkUInt16(PyObject* object) { return checksContent<Zorun::ValueUInt16, Zorun::TypeUInt16>(object); }

std::uint32_t checkUInt32(PyObject* object) { return checksContent<Zorun::ValueUInt32, Zorun::TypeUInt32>(object); }

std::uint64_t checkUInt64(PyObject* object) { return checksContent<Zorun::ValueUInt64, Zorun::TypeUInt64>(object); }

std::int8_t checkInt8(PyObject* object) { return checksContent<Zorun::ValueInt8, Zorun::TypeInt8>(object); }

std::int16_t checkInt16(PyObject* object) { return checksContent<Zorun::ValueInt16, Zorun::TypeInt16>(object); }

std::int32_t checkInt32(PyObject* object) { return checksContent<Zorun::ValueInt32, Zorun::TypeInt32>(object); }

std::int64_t checkInt64(PyObject* object) { return checksContent<Zorun::ValueInt64, Zorun::TypeInt64>(object); }

// The content is single precision, so a Python 0.1 comes back rounded to the nearest float.
float checkFloat(PyObject* object) { return checksContent<Zorun::ValueFloat, Zorun::TypeFloat>(object); }

double checkDouble(PyObject* object) { return checksContent<Zorun::ValueDouble, Zorun::TypeDouble>(object); }

// Reads the content with text() where checksContent uses value(), hence the written-out form;
// checkUUId does the same with id().
std::string checkString(PyObject* object) {
    return Zorun::ValueString::cast(checkValue(object, Zorun::TypeString::instance()))->text();
}

Zorun::UUId checkUUId(PyObject* object) {
    return Zorun::ValueUUId::cast(checkValue(object, Zorun::TypeUUId::instance()))->id();
}

std::shared_ptr<Zorun::ValueVec> checkValueVec(PyObject* object, const std::shared_ptr<Zorun::TypeVec>& type) {
    return checksKind<Zorun::ValueVec>(object, type);
}

std::shared_ptr<Zorun::ValueMat> checkValueMat(PyObject* object, const std::shared_ptr<Zorun::TypeMat>& type) {
    return checksKind<Zorun::ValueMat>(object, type);
}

std::shared_ptr<Zorun::ValueTuple> checkValueTuple(PyObject* object, const std::shared_ptr<Zorun::TypeTuple>& type) {
    return checksKind<Zorun::ValueTuple>(object, type);
}

std::shared_ptr<Zorun::ValueOptional> checkValueOptional(PyObject* object,
                                                         const std::shared_ptr<Zorun::TypeOptional>& type) {
    return checksKind<Zorun::ValueOptional>(object, type);
}

std::shared_ptr<Zorun::ValueVector> checkValueVector(PyObject* object,
                                                     const std::shared_ptr<Zorun::TypeVector>& type) {
    return checksKind<Zorun::ValueVector>(object, type);
}

std::shared_ptr<Zorun::ValueSet> checkValueSet(PyObject* object, const std::shared_ptr<Zorun::TypeSet>& type) {
    return checksKind<Zorun::ValueSet>(object, type);
}

std::shared_ptr<Zorun::ValueMap> checkValueMap(PyObject* object, const std::shared_ptr<Zorun::TypeMap>& type) {
    return checksKind<Zorun::ValueMap>(object, type);
}

std::shared_ptr<Zorun::ValueVariant> checkValueVariant(PyObject* object,
                                                       const std::shared_ptr<Zorun::TypeVariant>& type) {
    return checksKind<Zorun::ValueVariant>(object, type);
}

std::shared_ptr<Zorun::ValueXArray> checkValueXArray(PyObject* object,
                                                     const std::shared_ptr<Zorun::TypeXArray>& type) {
    return checksKind<Zorun::ValueXArray>(object, type);
}

std::shared_ptr<Zorun::ValueEnumeration> checkValueEnumeration(PyObject* object,
                                                               const std::shared_ptr<Zorun::TypeEnumeration>& type) {
    return checksKind<Zorun::ValueEnumeration>(object, type);
}

std::shared_ptr<Zorun::ValueStructure> checkValueStructure(PyObject* object,
                                                           const std::shared_ptr<Zorun::TypeStructure>& type) {
    return checksKind<Zorun::ValueStructure>(object, type);
}

// Takes no type argument because TypeAny has one shared instance.
std::shared_ptr<Zorun::ValueAny> checkValueAny(PyObject* object) {
    return Zorun::ValueAny::cast(checkValue(object, Zorun::TypeAny::instance()));
}

std::set<Zorun::BlobId> checkBlobIdSet(PyObject* object) {
    return checksIdSet<Zorun::BlobId, Zorun::ValueBlobId, Zorun::TypeBlobId>(object);
}

std::set<Zorun::CommitId> checkCommitIdSet(PyObject* object) {
    return checksIdSet<Zorun::CommitId, Zorun::ValueCommitId, Zorun::TypeCommitId>(object);
}

// With start 1 and two parameters, items 1 and 2 are read. Items past the last parameter are
// ignored, and a prototype without parameters gives an empty vector without touching the sequence.
std::vector<std::shared_ptr<Zorun::Value>> checkArguments(P_ZorunDecoder::Path& path, PyObject* arguments,
                                                          std::size_t start,
                                                          const std::shared_ptr<Zorun::FunctionPrototype>& prototype) {
    const Zorun::FunctionPrototype::Parameters& parameters = prototype->parameters();
    std::vector<std::shared_ptr<Zorun::Value>> values;
    values.reserve(parameters.size());
    for (std::size_t index = 0; index < parameters.size(); ++index) {
        // The reference is held in item for the whole pass, so the object stays alive while it is
        // decoded.
        const PyRef item = P_ZorunDecoding::sequenceItem(arguments, start + index);
        // Lives for one pass of the loop, so each argument's step hangs directly off the caller's
        // path and not off the previous argument's.
        const P_ZorunDecoding::PathStep step(path, "argument." + parameters[index].first);
        // Calls the decoder and not checkValue, which would start a path of its own and lose the
        // argument's name from the error.
        values.push_back(P_ZorunDecoder::decode(path, item.get(), parameters[index].second));
    }
    return values;
}

}  // namespace P_Zorun
