// The typed decoder's dispatch on the expected type's code, and the kinds any, key and
// enumeration.
#include "core/binding/P_ZorunDecoderErrors.h"
#include "python/runtime/P_ZorunDecoder.h"
#include "python/runtime/P_ZorunDecoding.h"
#include "python/runtime/P_Zorun_Wrapping.h"

#include "core/foundation/Zorun_PanicErrors.h"
#include "core/foundation/Zorun_TextHelpers.h"
#include "core/streams/Zorun_StreamBinaryCodec.h"
#include "core/types/Zorun_TypeErrors.h"

namespace P_ZorunDecoder {

namespace {

using P_ZorunDecoding::PathStep;
using P_ZorunDecoding::pythonTypeName;

const std::string DecoderComponent = "P_Zorun.P_ZorunDecoder";

}  // namespace

// For example, the steps "vector", "at(2)" and "string" give "vector.at(2).string".
std::string joinPath(const Path& path) { return Zorun::join(path, "."); }

void checkSameType(const std::string& component, const std::string& context,
                   const std::shared_ptr<Zorun::Type>& expected, const std::shared_ptr<Zorun::Type>& actual) {
    // The same object passes without a look at its contents. Two separate type objects pass when
    // both code and runtime id agree; the code alone would not tell apart two types of one kind
    // with different parameters.
    if (expected == actual ||
        (expected->typeCode() == actual->typeCode() && expected->runtimeId() == actual->runtimeId())) {
        return;
    }
    throw Zorun::TypeErrors::expectedType(component, context, actual, expected);
}

// Works in three stages: a shortcut for plain numbers and bools, a switch over the kinds that hold
// no other values, and a second switch, under a recursion guard, over the kinds that do. The
// decoders of the composite kinds call back into this function for their elements, so it is the
// recursive centre of the decoder.
std::shared_ptr<Zorun::Value> decode(Path& path, PyObject* object, const std::shared_ptr<Zorun::Type>& type) {
    using Zorun::TypeCode;
    // Null means only that the shortcut did not apply, not that the object is wrong. The int 300
    // for a uint8 gives null here, and decodeUInt8 below then raises the range error with its
    // path.
    if (std::shared_ptr<Zorun::Value> scalar = decodeNativeScalar(object, type->typeCode())) {
        return scalar;
    }
    switch (type->typeCode()) {
        case TypeCode::Void:
            return decodeVoid(path, object);
        case TypeCode::Bool:
            return decodeBool(path, object);
        case TypeCode::UInt8:
            return decodeUInt8(path, object);
        case TypeCode::UInt16:
            return decodeUInt16(path, object);
        case TypeCode::UInt32:
            return decodeUInt32(path, object);
        case TypeCode::UInt64:
            return decodeUInt64(path, object);
        case TypeCode::Int8:
            return decodeInt8(path, object);
        case TypeCode::Int16:
            return decodeInt16(path, object);
        case TypeCode::Int32:
            return decodeInt32(path, object);
        case TypeCode::Int64:
            return decodeInt64(path, object);
        case TypeCode::Float:
            return decodeFloat(path, object);
        case TypeCode::Double:
            return decodeDouble(path, object);
        case TypeCode::BlobId:
            return decodeBlobId(path, object);
        case TypeCode::CommitId:
            return decodeCommitId(path, object);
        case TypeCode::UUId:
            return decodeUUId(path, object);
        case TypeCode::String:
            return decodeString(path, object);
        case TypeCode::Blob:
            return decodeBlob(path, object);
        case TypeCode::Enumeration:
            return decodeEnumeration(path, object, P_ZorunDecoding::typeAs<Zorun::TypeEnumeration>(type));
        case TypeCode::Key:
            return decodeKey(path, object, P_ZorunDecoding::typeAs<Zorun::TypeKey>(type));
        default:
            // Not an error yet: the kinds that hold other values are left to the second switch.
            break;
    }
    // The kinds that hold other values nest as deep as the object does.
    const P_ZorunDecoding::RecursionLevel level(" while decoding a Python object");
    // The guard lives until the chosen decoder returns, so nested levels add up, while the kinds
    // returned above take no level of their own.
    switch (type->typeCode()) {
        case TypeCode::Vec:
            return decodeVec(path, object, P_ZorunDecoding::typeAs<Zorun::TypeVec>(type));
        case TypeCode::Mat:
            return decodeMat(path, object, P_ZorunDecoding::typeAs<Zorun::TypeMat>(type));
        case TypeCode::Tuple:
            return decodeTuple(path, object, P_ZorunDecoding::typeAs<Zorun::TypeTuple>(type));
        case TypeCode::Optional:
            return decodeOptional(path, object, P_ZorunDecoding::typeAs<Zorun::TypeOptional>(type));
        case TypeCode::Vector:
            // A vector reached through the dispatcher is made with the pack-sized flag off and the
            // binary codec; a caller that needs others calls decodeVector directly.
            return decodeVector(path, object, P_ZorunDecoding::typeAs<Zorun::TypeVector>(type), false,
                                Zorun::StreamBinaryCodec::instance());
        case TypeCode::Set:
            return decodeSet(path, object, P_ZorunDecoding::typeAs<Zorun::TypeSet>(type));
        case TypeCode::Map:
            return decodeMap(path, object, P_ZorunDecoding::typeAs<Zorun::TypeMap>(type));
        case TypeCode::XArray:
            return decodeXArray(path, object, P_ZorunDecoding::typeAs<Zorun::TypeXArray>(type));
        case TypeCode::Any:
            return decodeAny(path, object);
        case TypeCode::Variant:
            return decodeVariant(path, object, P_ZorunDecoding::typeAs<Zorun::TypeVariant>(type));
        case TypeCode::Structure:
            return decodeStructure(path, object, P_ZorunDecoding::typeAs<Zorun::TypeStructure>(type));
        default:
            // Reached by a type code that neither switch names. A new kind needs a case in one of
            // them, in the second if its values can nest.
            throw Zorun::PanicErrors::unhandledType(DecoderComponent, joinPath(path), type);
    }
}

std::shared_ptr<Zorun::ValueAny> decodeAny(Path& path, PyObject* object) {
    // Has to come before the deduction: deduceValue returns a wrapped value as it is, so a wrapped
    // any would end up inside another any.
    if (P_Zorun::isInstance(P_Zorun_ValueAny_check(object))) {
        return P_Zorun_ValueAny_held(object);
    }
    return Zorun::ValueAny::make(P_Zorun::deduceValue(path, object));
}

std::shared_ptr<Zorun::ValueKey> decodeKey(Path& path, PyObject* object, const std::shared_ptr<Zorun::TypeKey>& type) {
    // A key has no native form, so there is nothing to fall back on for another object.
    if (!P_Zorun::isInstance(P_Zorun_ValueKey_check(object))) {
        throw P_ZorunDecoderErrors::expectedType(path, pythonTypeName(object), "Key");
    }
    std::shared_ptr<Zorun::ValueKey> key = P_Zorun_ValueKey_held(object);
    checkSameType(DecoderComponent, joinPath(path), type, key->type());
    return key;
}

std::shared_ptr<Zorun::ValueEnumeration> decodeEnumeration(Path& path, PyObject* object,
                                                           const std::shared_ptr<Zorun::TypeEnumeration>& type) {
    // Checked before the enumeration step is added, so a type mismatch reports the path of the
    // enclosing value, while the errors further down include the step.
    if (P_Zorun::isInstance(P_Zorun_ValueEnumeration_check(object))) {
        std::shared_ptr<Zorun::ValueEnumeration> value = P_Zorun_ValueEnumeration_held(object);
        checkSameType(DecoderComponent, joinPath(path), type, value->type());
        return value;
    }
    const std::string representation = type->representation();
    const PathStep step(path, "enum('" + representation + "')");
    if (PyUnicode_Check(object)) {
        const std::vector<std::string> pieces = Zorun::split(utf8Text(path, object), '.');
        // With no pieces the choice of the name below would fall to pieces[1], past the end of the
        // vector.
        if (pieces.empty()) {
            throw P_ZorunDecoderErrors::emptyEnumerationCase(path);
        }
        // For an enumeration represented as "Color", "Red" has one piece and skips this check,
        // "Color.Red" passes it, and "Shade.Red" is refused.
        if (pieces.size() > 1 && pieces[0] != representation) {
            throw P_ZorunDecoderErrors::expectedEnumerationName(path, pieces[0], representation);
        }
        const std::string& name = pieces.size() == 1 ? pieces[0] : pieces[1];
        return Zorun::ValueEnumeration::make(type, type->check(joinPath(path), name));
    }
    // PyLong_Check also lets a bool through, as a subclass of int, so True is read as 1. asUInt8
    // refuses a number outside 0 to 255 before the value is made.
    if (PyLong_Check(object)) {
        return Zorun::ValueEnumeration::make(type, asUInt8(path, object));
    }
    throw P_ZorunDecoderErrors::expectedType(path, pythonTypeName(object), "str | int");
}

}  // namespace P_ZorunDecoder
