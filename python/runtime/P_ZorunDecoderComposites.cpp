// The typed decoder of the kinds whose values hold other values: a wrapped value of
// the expected type, shared, or a native form whose elements go back through decode.
#include "core/binding/P_ZorunDecoderErrors.h"
#include "python/runtime/P_ZorunDecoder.h"
#include "python/runtime/P_ZorunDecoding.h"
#include "python/runtime/P_Zorun_Wrapping.h"

namespace P_ZorunDecoder {

namespace {

using P_ZorunDecoding::PathStep;

// The same component name as the dispatcher's, so a type mismatch reads alike whichever of the two
// raises it.
const std::string CompositesComponent = "P_Zorun.P_ZorunDecoder";

// Every element of a native form is decoded by the dispatcher.
const P_ZorunDecoding::ElementDecoder compositesElementDecoder = &decode;

// The value a wrapped object of the kind's class holds, checked to have the expected
// type (context: the path as it stands); null when the object is no such instance.
template <typename Value, typename TypeClass>
std::shared_ptr<Value> compositesWrapped(const Path& path, PyObject* object, const std::shared_ptr<TypeClass>& type,
                                         int (*check)(PyObject*), std::shared_ptr<Value> (*held)(PyObject*)) {
    if (!P_Zorun::isInstance(check(object))) {
        // Null sends the caller on to the native form.
        return nullptr;
    }
    std::shared_ptr<Value> value = held(object);
    // Throws on a mismatch instead of returning null, so a wrapped value of the right kind but
    // another type is not tried as a native form.
    checkSameType(CompositesComponent, joinPath(path), type, value->type());
    return value;
}

}  // namespace

// The pattern of the decoders below: a wrapped value is returned without decoding its elements
// again, and any other object goes to a reader that gets the dispatcher as its element decoder.
std::shared_ptr<Zorun::ValueVec> decodeVec(Path& path, PyObject* object, const std::shared_ptr<Zorun::TypeVec>& type) {
    if (auto wrapped = compositesWrapped(path, object, type, P_Zorun_ValueVec_check, P_Zorun_ValueVec_held)) {
        return wrapped;
    }
    return P_ZorunDecoding::readVec(path, object, type, compositesElementDecoder);
}

std::shared_ptr<Zorun::ValueMat> decodeMat(Path& path, PyObject* object, const std::shared_ptr<Zorun::TypeMat>& type) {
    if (auto wrapped = compositesWrapped(path, object, type, P_Zorun_ValueMat_check, P_Zorun_ValueMat_held)) {
        return wrapped;
    }
    return P_ZorunDecoding::readMat(path, object, type, compositesElementDecoder);
}

std::shared_ptr<Zorun::ValueTuple> decodeTuple(Path& path, PyObject* object,
                                               const std::shared_ptr<Zorun::TypeTuple>& type) {
    if (auto wrapped = compositesWrapped(path, object, type, P_Zorun_ValueTuple_check, P_Zorun_ValueTuple_held)) {
        return wrapped;
    }
    return P_ZorunDecoding::readTuple(path, object, type, compositesElementDecoder);
}

std::shared_ptr<Zorun::ValueOptional> decodeOptional(Path& path, PyObject* object,
                                                     const std::shared_ptr<Zorun::TypeOptional>& type) {
    // Only a wrapped optional is taken here. A wrapped value of the element type is no such
    // instance and goes on to readOptional, which decodes it as the element.
    if (auto wrapped =
            compositesWrapped(path, object, type, P_Zorun_ValueOptional_check, P_Zorun_ValueOptional_held)) {
        return wrapped;
    }
    return P_ZorunDecoding::readOptional(path, object, type, compositesElementDecoder);
}

std::shared_ptr<Zorun::ValueVector> decodeVector(Path& path, PyObject* object,
                                                 const std::shared_ptr<Zorun::TypeVector>& type, bool packSized,
                                                 const std::shared_ptr<Zorun::StreamCodecInstancing>& codec) {
    // A wrapped vector is returned before packSized and codec are looked at, so they affect only a
    // vector built from a native form.
    if (auto wrapped = compositesWrapped(path, object, type, P_Zorun_ValueVector_check, P_Zorun_ValueVector_held)) {
        return wrapped;
    }
    return P_ZorunDecoding::readVector(path, object, type, packSized, codec, compositesElementDecoder);
}

std::shared_ptr<Zorun::ValueSet> decodeSet(Path& path, PyObject* object, const std::shared_ptr<Zorun::TypeSet>& type) {
    if (auto wrapped = compositesWrapped(path, object, type, P_Zorun_ValueSet_check, P_Zorun_ValueSet_held)) {
        return wrapped;
    }
    // Equal elements collapse, so the list [3, 3, 5] gives a set of two.
    return P_ZorunDecoding::readSet(path, object, type, compositesElementDecoder);
}

std::shared_ptr<Zorun::ValueMap> decodeMap(Path& path, PyObject* object, const std::shared_ptr<Zorun::TypeMap>& type) {
    if (auto wrapped = compositesWrapped(path, object, type, P_Zorun_ValueMap_check, P_Zorun_ValueMap_held)) {
        return wrapped;
    }
    // Added after the wrapped check, so a type mismatch there is reported without "map", while
    // errors from here on carry it.
    const PathStep step(path, "map");
    // Takes instances of dict subclasses too; other mappings are refused before their items are
    // asked for.
    if (!PyDict_Check(object)) {
        throw P_ZorunDecoderErrors::expectedType(path, P_ZorunDecoding::pythonTypeName(object), "dict");
    }
    // This reference keeps the items alive while readMapItems works on the bare pointer.
    const P_Zorun::PyRef items = P_ZorunDecoding::mappingItems(object);
    return P_ZorunDecoding::readMapItems(path, items.get(), type, compositesElementDecoder);
}

std::shared_ptr<Zorun::ValueXArray> decodeXArray(Path& path, PyObject* object,
                                                 const std::shared_ptr<Zorun::TypeXArray>& type) {
    if (auto wrapped = compositesWrapped(path, object, type, P_Zorun_ValueXArray_check, P_Zorun_ValueXArray_held)) {
        return wrapped;
    }
    const PathStep step(path, "xarray");
    // True for a list, a tuple or a str, but not for a dict or a set, which have no positions to
    // read by.
    if (!PySequence_Check(object)) {
        throw P_ZorunDecoderErrors::expectedType(path, P_ZorunDecoding::pythonTypeName(object), "seq type");
    }
    // Read once, so items added to the sequence while the loop runs are not decoded.
    const std::uint64_t length = P_ZorunDecoding::sequenceLength(object);
    std::shared_ptr<Zorun::ValueXArray> xarray = Zorun::ValueXArray::make(type);
    for (std::uint64_t index = 0; index < length; ++index) {
        // The reference keeps the item alive through its decode, even if Python code run meanwhile
        // takes it out of the sequence.
        const P_Zorun::PyRef item = P_ZorunDecoding::sequenceItem(object, index);
        // Removed at the end of each turn, so steps do not pile up: the third element is decoded
        // under "xarray", "at(2)".
        const PathStep indexAt(path, P_ZorunDecoding::indexStep(index));
        // Appending in index order keeps the order of the sequence. If an element throws, the
        // partly filled array is dropped with the local pointer and the caller gets none of it.
        xarray->append(decode(path, item.get(), type->elementType()));
    }
    return xarray;
}

std::shared_ptr<Zorun::ValueVariant> decodeVariant(Path& path, PyObject* object,
                                                   const std::shared_ptr<Zorun::TypeVariant>& type) {
    if (auto wrapped = compositesWrapped(path, object, type, P_Zorun_ValueVariant_check, P_Zorun_ValueVariant_held)) {
        return wrapped;
    }
    // The order of the types decides when several alternatives fit, since the first that takes the
    // object wins: the int 5 fits both an int32 and an int64 alternative and becomes whichever
    // comes earlier.
    return P_ZorunDecoding::readVariant(path, object, type, type->sortedTypes(), compositesElementDecoder);
}

std::shared_ptr<Zorun::ValueStructure> decodeStructure(Path& path, PyObject* object,
                                                       const std::shared_ptr<Zorun::TypeStructure>& type) {
    if (auto wrapped =
            compositesWrapped(path, object, type, P_Zorun_ValueStructure_check, P_Zorun_ValueStructure_held)) {
        return wrapped;
    }
    // A native mapping may leave fields out, and these keep their defaults; a wrapped structure is
    // taken whole above.
    return P_ZorunDecoding::readStructure(path, object, type, compositesElementDecoder);
}

}  // namespace P_ZorunDecoder
