/*
 * Reads plain Python objects into values of a type the caller gives, with the type's code choosing
 * the reader at every level. decodeValue sends scalars to P_ZorunDecoder, reads enumerations and
 * keys directly, and opens a recursion level before it hands the remaining kinds to deepComposite.
 * Container readers receive a callback that leads back to decodeValue, so nested values pass
 * through the same dispatch. The definitions travel by reference through these calls and are
 * consulted only to find the concept of a key. Path steps are scoped objects, so an error carries
 * the steps open where it arose.
 */
#include "python/runtime/P_ZorunDeepDecoder.h"

#include "core/binding/P_ZorunDecoderErrors.h"
#include "python/runtime/P_ZorunDecoding.h"
#include "python/runtime/P_ZorunDeepStructures.h"
#include "python/runtime/P_Zorun_Wrapping.h"

#include "core/foundation/Zorun_PanicErrors.h"
#include "core/foundation/Zorun_TextHelpers.h"
#include "core/streams/Zorun_StreamBinaryCodec.h"

namespace P_ZorunDeepDecoder {

namespace {

using P_ZorunDecoder::Path;
using P_ZorunDecoding::PathStep;
using P_ZorunDecoding::pythonTypeName;

const std::string DeepDecoderComponent = "P_Zorun.P_ZorunDeepDecoder";

// The callback keeps a reference to the definitions, not a share of them, so it must not outlive
// the caller's variable. Here it is always passed as a temporary to a reader that finishes within
// the same expression.
P_ZorunDecoding::ElementDecoder deepElementDecoder(const Definitions& definitions) {
    return [&definitions](Path& path, PyObject* object, const std::shared_ptr<Zorun::Type>& type) {
        return decodeValue(definitions, path, object, type);
    };
}

// The UTF-8 text of a str item; expectedType "str" for any other object.
std::string deepText(const Path& path, PyObject* object) {
    if (!PyUnicode_Check(object)) {
        throw P_ZorunDecoderErrors::expectedType(path, pythonTypeName(object), "str");
    }
    return P_ZorunDecoder::utf8Text(path, object);
}

std::shared_ptr<Zorun::ValueMat> deepMat(const Definitions& definitions, Path& path, PyObject* object,
                                         const std::shared_ptr<Zorun::TypeMat>& type) {
    // A wrapped mat already has all its elements, so only its type is compared with the wanted
    // one. Any other object is read element by element through readMat.
    if (P_Zorun::isInstance(P_Zorun_ValueMat_check(object))) {
        std::shared_ptr<Zorun::ValueMat> mat = P_Zorun_ValueMat_held(object);
        P_ZorunDecoder::checkSameType(DeepDecoderComponent, P_ZorunDecoder::joinPath(path), type, mat->type());
        return mat;
    }
    return P_ZorunDecoding::readMat(path, object, type, deepElementDecoder(definitions));
}

// Chooses between two ways to read a vector. An exact list whose element type is a structure of at
// most ValueStructureArena::MaximumFields fields goes to readStructureList, which can match dicts
// to the fields directly. Everything else goes to readVector, so a tuple holding the same dicts
// takes the general way.
std::shared_ptr<Zorun::ValueVector> deepVector(const Definitions& definitions, Path& path, PyObject* object,
                                               const std::shared_ptr<Zorun::TypeVector>& type) {
    // The exact check matters because readStructureList uses the list macros, which bypass the
    // methods a list subclass may override.
    if (PyList_CheckExact(object) && P_ZorunDeepStructures::takes(*type)) {
        return P_ZorunDeepStructures::readStructureList(path, object, type, deepElementDecoder(definitions));
    }
    return P_ZorunDecoding::readVector(path, object, type, false, Zorun::StreamBinaryCodec::instance(),
                                       deepElementDecoder(definitions));
}

// Both accepted forms end in readMapItems: a dict is first turned into its items, so {k: v} and
// [(k, v)] are read by the same code. The steps "MapAsDict" and "MapAsList" tell in an error which
// form was met.
std::shared_ptr<Zorun::ValueMap> deepMap(const Definitions& definitions, Path& path, PyObject* object,
                                         const std::shared_ptr<Zorun::TypeMap>& type) {
    if (PyDict_Check(object)) {
        const PathStep step(path, "MapAsDict");
        const P_Zorun::PyRef items = P_ZorunDecoding::mappingItems(object);
        return P_ZorunDecoding::readMapItems(path, items.get(), type, deepElementDecoder(definitions));
    }
    // A tuple of pairs matches neither test and is refused below.
    if (PyList_Check(object)) {
        const PathStep step(path, "MapAsList");
        return P_ZorunDecoding::readMapItems(path, object, type, deepElementDecoder(definitions));
    }
    throw P_ZorunDecoderErrors::expectedType(path, pythonTypeName(object), "dict or list");
}

// Reads a sequence of exactly three parts, in this order: the positions, the deleted positions and
// the elements by position. Each part has its own block, so its path step is closed before the
// next one opens.
std::shared_ptr<Zorun::ValueXArray> deepXArray(const Definitions& definitions, Path& path, PyObject* object,
                                               const std::shared_ptr<Zorun::TypeXArray>& type) {
    const PathStep step(path, "xarray");
    // PySequence_Check is false for dicts and sets, which cannot be read by index as the parts are
    // below.
    if (!PySequence_Check(object)) {
        throw P_ZorunDecoderErrors::expectedType(path, pythonTypeName(object), "seq type");
    }
    const std::uint64_t length = P_ZorunDecoding::sequenceLength(object);
    if (length != 3) {
        throw P_ZorunDecoderErrors::expectedSequenceSize(path, length, 3);
    }
    std::shared_ptr<Zorun::ValueXArray> xarray = Zorun::ValueXArray::make(type);
    const std::shared_ptr<Zorun::TypeVector> uuids = Zorun::TypeVector::make(Zorun::TypeUUId::instance());
    Zorun::XArrayContent content;
    {
        const P_Zorun::PyRef item = P_ZorunDecoding::sequenceItem(object, 0);
        const PathStep part(path, "positions");
        // The element type is uuid, not a structure, so deepVector takes its general way here; the
        // ids are appended in the order of the vector.
        const std::shared_ptr<Zorun::ValueVector> positions = deepVector(definitions, path, item.get(), uuids);
        for (std::uint64_t index = 0; index < positions->size(); ++index) {
            content.positions.push_back(Zorun::ValueUUId::cast(positions->at(index))->id());
        }
    }
    {
        const P_Zorun::PyRef item = P_ZorunDecoding::sequenceItem(object, 1);
        const PathStep part(path, "deletedPositions");
        const std::shared_ptr<Zorun::ValueVector> disabled = deepVector(definitions, path, item.get(), uuids);
        for (std::uint64_t index = 0; index < disabled->size(); ++index) {
            content.disabled.insert(Zorun::ValueUUId::cast(disabled->at(index))->id());
        }
    }
    {
        const P_Zorun::PyRef item = P_ZorunDecoding::sequenceItem(object, 2);
        const PathStep part(path, "elements");
        // Read through deepMap, so the elements may come as a dict or as a list of pairs. The keys
        // are read as uuids and the values as the xarray's own element type.
        const std::shared_ptr<Zorun::ValueMap> elements = deepMap(
            definitions, path, item.get(), Zorun::TypeMap::make(Zorun::TypeUUId::instance(), type->elementType()));
        for (const auto& [position, element] : elements->entries()) {
            content.elements.emplace(Zorun::ValueUUId::cast(position)->id(), element);
        }
    }
    // The content is handed over in one call after all three parts were read, so a failure in any
    // of them comes before the xarray receives anything.
    xarray->assign(std::move(content));
    return xarray;
}

// The case is written as two pieces joined by a dot, and the second piece is the one looked up in
// the type. For "Color.red" that is "red".
std::shared_ptr<Zorun::ValueEnumeration> deepEnumeration(Path& path, PyObject* object,
                                                         const std::shared_ptr<Zorun::TypeEnumeration>& type) {
    const PathStep step(path, "enum('" + type->representation() + "')");
    const std::string text = deepText(path, object);
    const std::vector<std::string> pieces = Zorun::split(text, '.');
    // Text without a dot gives one piece and "a.b.c" gives three; both are refused as malformed.
    if (pieces.size() != 2) {
        throw P_ZorunDecoderErrors::malformedEnumerationCase(path, text);
    }
    return Zorun::ValueEnumeration::make(type, type->check(P_ZorunDecoder::joinPath(path), pieces[1]));
}

// Reads a pair: the instance id, then the runtime id of the concept. The concept is taken from the
// data because a key of a club or of any concept does not fix it by its type.
std::shared_ptr<Zorun::ValueKey> deepKey(const Definitions& definitions, Path& path, PyObject* object,
                                         const std::shared_ptr<Zorun::TypeKey>& type) {
    const char* const kind = type->isConcept() ? "key.concept" : type->isClub() ? "key.club" : "key.any_concept";
    const PathStep step(path, kind);
    if (!PySequence_Check(object)) {
        throw P_ZorunDecoderErrors::expectedType(path, pythonTypeName(object), "seq type");
    }
    const std::uint64_t length = P_ZorunDecoding::sequenceLength(object);
    if (length != 2) {
        throw P_ZorunDecoderErrors::expectedSequenceSize(path, length, 2);
    }
    // Declared outside the block so that it outlives the path steps, which must close before those
    // of the runtime id open.
    Zorun::UUId instanceId;
    {
        const PathStep part(path, "instanceId");
        const P_Zorun::PyRef item = P_ZorunDecoding::sequenceItem(object, 0);
        const PathStep uuid(path, "uuid");
        instanceId = Zorun::UUId(deepText(path, item.get()));
    }
    std::shared_ptr<Zorun::TypeConcept> conceptType;
    {
        const PathStep part(path, "runtimeId");
        const P_Zorun::PyRef item = P_ZorunDecoding::sequenceItem(object, 1);
        const PathStep lookUp(path, "decodeTypeConceptFromIdentifier");
        conceptType = definitions->checkConcept(Zorun::UUId(deepText(path, item.get())));
    }
    // A club key may name any concept that belongs to the club, so membership can be checked only
    // once the concept has been found. The path is back at the key's own step here, and the error
    // names both the club and the concept.
    if (type->isClub()) {
        const auto club = std::static_pointer_cast<Zorun::TypeClub>(type->elementType());
        if (!club->isMember(conceptType)) {
            throw P_ZorunDecoderErrors::unregisteredMember(path, club->representation(), conceptType->representation());
        }
    }
    return Zorun::ValueKey::make(type, std::move(conceptType), instanceId);
}

std::shared_ptr<Zorun::Value> deepComposite(const Definitions& definitions, Path& path, PyObject* object,
                                            const std::shared_ptr<Zorun::Type>& type) {
    using Zorun::TypeCode;
    switch (type->typeCode()) {
        case TypeCode::Vec:
            return P_ZorunDecoding::readVec(path, object, P_ZorunDecoding::typeAs<Zorun::TypeVec>(type),
                                            deepElementDecoder(definitions));
        case TypeCode::Mat:
            return deepMat(definitions, path, object, P_ZorunDecoding::typeAs<Zorun::TypeMat>(type));
        case TypeCode::Tuple:
            return P_ZorunDecoding::readTuple(path, object, P_ZorunDecoding::typeAs<Zorun::TypeTuple>(type),
                                              deepElementDecoder(definitions));
        case TypeCode::Optional:
            return P_ZorunDecoding::readOptional(path, object, P_ZorunDecoding::typeAs<Zorun::TypeOptional>(type),
                                                 deepElementDecoder(definitions));
        case TypeCode::Vector:
            return deepVector(definitions, path, object, P_ZorunDecoding::typeAs<Zorun::TypeVector>(type));
        case TypeCode::Set:
            return P_ZorunDecoding::readSet(path, object, P_ZorunDecoding::typeAs<Zorun::TypeSet>(type),
                                            deepElementDecoder(definitions));
        case TypeCode::Map:
            return deepMap(definitions, path, object, P_ZorunDecoding::typeAs<Zorun::TypeMap>(type));
        case TypeCode::XArray:
            return deepXArray(definitions, path, object, P_ZorunDecoding::typeAs<Zorun::TypeXArray>(type));
        case TypeCode::Any:
            // From here down the object alone decides the types: nested items go through
            // deduceValue and not back to decodeValue. [1, 2] becomes an any holding a vector of
            // int64, and None becomes an any holding a void value.
            return Zorun::ValueAny::make(P_Zorun::deduceValue(path, object));
        case TypeCode::Variant: {
            const auto variant = P_ZorunDecoding::typeAs<Zorun::TypeVariant>(type);
            return P_ZorunDecoding::readVariant(path, object, variant, variant->types(),
                                                deepElementDecoder(definitions));
        }
        case TypeCode::Structure:
            return P_ZorunDecoding::readStructure(path, object, P_ZorunDecoding::typeAs<Zorun::TypeStructure>(type),
                                                  deepElementDecoder(definitions));
        // decodeValue returns for scalars, enumerations and keys before it calls this method, so
        // those codes do not reach the default. A new composite kind needs a case above or it ends
        // in this panic.
        default:
            throw Zorun::PanicErrors::unhandledType(DeepDecoderComponent, P_ZorunDecoder::joinPath(path), type);
    }
}

}  // namespace

// Takes the definitions by value, so this call holds them for the whole reading while the nested
// calls and callbacks merely refer to them.
std::shared_ptr<Zorun::Value> decode(Path& path, PyObject* object, const std::shared_ptr<Zorun::Type>& type,
                                     Definitions definitions) {
    return decodeValue(definitions, path, object, type);
}

std::shared_ptr<Zorun::Value> decodeValue(const Definitions& definitions, Path& path, PyObject* object,
                                          const std::shared_ptr<Zorun::Type>& type) {
    using Zorun::TypeCode;
    const TypeCode code = type->typeCode();
    // Relies on the order of the TypeCode enumerators: every code up to and including Blob goes to
    // the scalar decoder. A composite kind placed before Blob would be sent there too and never
    // reach deepComposite.
    if (code <= TypeCode::Blob) {
        // The scalar kinds read as the typed decoder reads them.
        return P_ZorunDecoder::decode(path, object, type);
    }
    // Enumerations and keys hold no nested values, so they are handled before a recursion level is
    // opened.
    if (code == TypeCode::Enumeration) {
        return deepEnumeration(path, object, P_ZorunDecoding::typeAs<Zorun::TypeEnumeration>(type));
    }
    if (code == TypeCode::Key) {
        return deepKey(definitions, path, object, P_ZorunDecoding::typeAs<Zorun::TypeKey>(type));
    }
    // Stays open until deepComposite returns. For a vector of vectors of int64, one level is open
    // for the outer vector and a second while each inner one is read; the numbers open none.
    const P_ZorunDecoding::RecursionLevel level(" while decoding a Python object");
    return deepComposite(definitions, path, object, type);
}

}  // namespace P_ZorunDeepDecoder
