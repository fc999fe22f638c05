/*
 * Turns a core value into nested plain Python data by recursion. encode packs the json flag into a
 * Context, and encodeValue sorts by type code: leaf kinds get their form at once, while containers
 * and holders go to deepComposite, whose helpers come back to encodeValue for their members with
 * the same Context. A helper hands its caller a new reference, or null with the Python error set.
 * A null from a member is passed straight up, and the half-built container is dropped on the way.
 * The interpreter lock must be held throughout.
 */
#include "python/runtime/P_ZorunEncoderDeep.h"

#include "python/runtime/P_Zorun_Encoders.h"
#include "python/runtime/P_Zorun_NestingLevel.h"
#include "python/runtime/P_Zorun_PyRef.h"
#include "python/values/P_Zorun_ValueClasses.h"

#include "core/blobs/Zorun_Base64.h"
#include "core/streams/Zorun_StreamBinaryCodec.h"
#include "core/types/Zorun_TypeConcept.h"
#include "core/types/Zorun_TypePrimitives.h"
#include "core/types/Zorun_TypeStructure.h"
#include "core/types/Zorun_TypeStructureField.h"

namespace P_ZorunEncoderDeep {

namespace {

using P_Zorun::PyRef;

// A tuple of the forms of the values.
PyObject* deepTuple(const Context& context, const std::vector<std::shared_ptr<Zorun::Value>>& values) {
    // The slots start out null, and releasing a partly filled tuple copes with that, so the early
    // return below leaks nothing.
    PyRef tuple(PyTuple_New(static_cast<Py_ssize_t>(values.size())));
    if (!tuple) {
        return nullptr;
    }
    for (std::size_t index = 0; index < values.size(); ++index) {
        PyObject* item = encodeValue(context, *values[index]);
        if (item == nullptr) {
            return nullptr;
        }
        // Takes over the reference to item, which is why item is not held in a PyRef. The tuple
        // must not have been shown to other code yet.
        PyTuple_SET_ITEM(tuple.get(), static_cast<Py_ssize_t>(index), item);
    }
    return tuple.release();
}

// The pair (key form, value form).
PyObject* deepPair(const Context& context, const Zorun::Value& key, const Zorun::Value& value) {
    PyRef keyForm(encodeValue(context, key));
    if (!keyForm) {
        return nullptr;
    }
    PyRef valueForm(encodeValue(context, value));
    if (!valueForm) {
        return nullptr;
    }
    // PyTuple_Pack takes references of its own, so both PyRefs still drop theirs on return.
    return PyTuple_Pack(2, keyForm.get(), valueForm.get());
}

// JSON has no bytes, so that form goes through base64 text: the bytes 1, 2, 3 become "AQID". The
// other form copies the bytes into a new object that does not depend on the blob's lifetime.
PyObject* deepBlob(const Context& context, const Zorun::ValueBlob& blob) {
    if (context.json) {
        return P_Zorun::encodeString(Zorun::Base64::encode(blob.blob()));
    }
    return PyBytes_FromStringAndSize(reinterpret_cast<const char*>(blob.blob().data()),
                                     static_cast<Py_ssize_t>(blob.blob().size()));
}

// The size is read once and fixes the length of the list, since PyList_SET_ITEM below neither
// grows the list nor checks the index.
PyObject* deepVector(const Context& context, const Zorun::ValueVector& vector) {
    const std::uint64_t size = vector.size();
    PyRef list(PyList_New(static_cast<Py_ssize_t>(size)));
    if (!list) {
        return nullptr;
    }
    for (std::uint64_t index = 0; index < size; ++index) {
        PyObject* item = encodeValue(context, *vector.at(index));
        if (item == nullptr) {
            return nullptr;
        }
        PyList_SET_ITEM(list.get(), static_cast<Py_ssize_t>(index), item);
    }
    return list.release();
}

PyObject* deepSet(const Context& context, const Zorun::ValueSet& set) {
    if (context.json) {
        // size() must equal the number of elements the loop visits: the list is allocated at that
        // length and filled by a running index without a bounds check.
        PyRef list(PyList_New(static_cast<Py_ssize_t>(set.size())));
        if (!list) {
            return nullptr;
        }
        Py_ssize_t index = 0;
        for (const std::shared_ptr<Zorun::Value>& element : set.elements()) {
            PyObject* item = encodeValue(context, *element);
            if (item == nullptr) {
                return nullptr;
            }
            PyList_SET_ITEM(list.get(), index++, item);
        }
        return list.release();
    }
    PyRef pythonSet(PySet_New(nullptr));
    if (!pythonSet) {
        return nullptr;
    }
    for (const std::shared_ptr<Zorun::Value>& element : set.elements()) {
        const PyRef item(encodeValue(context, *element));
        // PySet_Add hashes the form and takes its own reference, unlike PyList_SET_ITEM. An
        // element whose form is a list, such as that of a vector, fails here with TypeError.
        if (!item || PySet_Add(pythonSet.get(), item.get()) != 0) {
            return nullptr;
        }
    }
    return pythonSet.release();
}

PyObject* deepMap(const Context& context, const Zorun::ValueMap& map) {
    // The JSON form keeps entries as pairs, so keys need not be text or hashable: a map from "a"
    // to 1 becomes [("a", 1)], where the other form is {"a": 1}.
    if (context.json) {
        PyRef list(PyList_New(static_cast<Py_ssize_t>(map.size())));
        if (!list) {
            return nullptr;
        }
        Py_ssize_t index = 0;
        for (const auto& [key, value] : map.entries()) {
            PyObject* pair = deepPair(context, *key, *value);
            if (pair == nullptr) {
                return nullptr;
            }
            PyList_SET_ITEM(list.get(), index++, pair);
        }
        return list.release();
    }
    PyRef dict(PyDict_New());
    if (!dict) {
        return nullptr;
    }
    for (const auto& [key, value] : map.entries()) {
        const PyRef keyForm(encodeValue(context, *key));
        if (!keyForm) {
            return nullptr;
        }
        const PyRef valueForm(encodeValue(context, *value));
        // The dict adds its own references to both forms. Unhashable key forms are refused here,
        // after the value has been encoded as well.
        if (!valueForm || PyDict_SetItem(dict.get(), keyForm.get(), valueForm.get()) != 0) {
            return nullptr;
        }
    }
    return dict.release();
}

PyObject* deepStructure(const Context& context, const Zorun::ValueStructure& structure) {
    PyRef dict(PyDict_New());
    if (!dict) {
        return nullptr;
    }
    // Walks the fields of the type and looks each value up by name. A Python dict keeps insertion
    // order, so the keys come out in the order of the type's fields.
    for (const std::shared_ptr<Zorun::TypeStructureField>& field : structure.typeStructure()->fields()) {
        const PyRef valueForm(encodeValue(context, *structure.at(field->name())));
        if (!valueForm || PyDict_SetItemString(dict.get(), field->name().c_str(), valueForm.get()) != 0) {
            return nullptr;
        }
    }
    return dict.release();
}

// Gives the pair (instance id text, runtime id text of the key's concept). Both parts are text, so
// the form is the same with and without JSON and no Context is needed.
PyObject* deepKey(const Zorun::ValueKey& key) {
    const PyRef instanceId(P_Zorun::encodeString(key.instanceId().toString()));
    if (!instanceId) {
        return nullptr;
    }
    const PyRef runtimeId(P_Zorun::encodeString(key.typeConcept()->runtimeId().toString()));
    if (!runtimeId) {
        return nullptr;
    }
    return PyTuple_Pack(2, instanceId.get(), runtimeId.get());
}

// The form of what an optional or any holds, None when it holds nothing.
template <typename Holder>
PyObject* deepHeld(const Context& context, const Holder& holder) {
    if (holder.isNil()) {
        Py_RETURN_NONE;
    }
    // Nothing marks the holder in the result: an optional holding 5 gives plain 5.
    return encodeValue(context, *holder.unwrap());
}

PyObject* deepComposite(const Context& context, const Zorun::Value& value) {
    using Zorun::TypeCode;
    // The static casts below rest on the type code alone, so a code must always be paired with the
    // value class that carries it. A new composite kind needs a case here, or it ends in the
    // TypeError of the default branch.
    switch (value.typeCode()) {
        case TypeCode::Tuple:
            return deepTuple(context, static_cast<const Zorun::ValueTuple&>(value).elements());
        case TypeCode::Optional:
            return deepHeld(context, static_cast<const Zorun::ValueOptional&>(value));
        case TypeCode::Vector:
            return deepVector(context, static_cast<const Zorun::ValueVector&>(value));
        case TypeCode::Set:
            return deepSet(context, static_cast<const Zorun::ValueSet&>(value));
        case TypeCode::Map:
            return deepMap(context, static_cast<const Zorun::ValueMap&>(value));
        case TypeCode::XArray:
            return encodeXArray(context, static_cast<const Zorun::ValueXArray&>(value));
        case TypeCode::Any:
            return deepHeld(context, static_cast<const Zorun::ValueAny&>(value));
        case TypeCode::Variant:
            // There is no isNil test as in deepHeld: a variant is unwrapped directly.
            return encodeValue(context, *static_cast<const Zorun::ValueVariant&>(value).unwrap());
        case TypeCode::Structure:
            return deepStructure(context, static_cast<const Zorun::ValueStructure&>(value));
        default:
            PyErr_Format(PyExc_TypeError, "P_ZorunEncoderDeep.unhandled Zorun Type '%s'.",
                         value.type()->representation().c_str());
            return nullptr;
    }
}

}  // namespace

PyObject* encode(const std::shared_ptr<Zorun::Value>& value, bool json) {
    const Context context{json};
    return encodeValue(context, *value);
}

// Leaf kinds are settled before the nesting guard, so only values passed to deepComposite count as
// a level. A vector of vectors of ints uses two levels, one for the outer and one for the inner
// vector, and none for the ints.
PyObject* encodeValue(const Context& context, const Zorun::Value& value) {
    using Zorun::TypeCode;
    switch (value.typeCode()) {
        case TypeCode::Blob:
            return deepBlob(context, static_cast<const Zorun::ValueBlob&>(value));
        case TypeCode::Vec:
            return P_Zorun::encodeTupleVec(static_cast<const Zorun::ValueVec&>(value));
        case TypeCode::Mat:
            return P_Zorun::encodeTupleMat(static_cast<const Zorun::ValueMat&>(value));
        case TypeCode::Enumeration:
            return P_Zorun::encodeString(value.representation());
        case TypeCode::Key:
            return deepKey(static_cast<const Zorun::ValueKey&>(value));
        default:
            break;
    }
    // Relies on the order of the TypeCode enumeration: every code up to String that the switch has
    // not taken is treated as a scalar. Inserting a code below String sends its values to
    // encodeScalarValue.
    if (value.typeCode() <= TypeCode::String) {
        return P_Zorun::encodeScalarValue(value);
    }
    // Must stay in scope until deepComposite returns, since it accounts for the recursion beneath
    // it. When it tests false the error is already set.
    const P_Zorun::NestingLevel level(" while encoding a value");
    if (!level) {
        return nullptr;
    }
    return deepComposite(context, value);
}

// Rebuilds the content as ordinary core containers and lets encodeValue give their forms, so the
// JSON rules for vectors and maps apply without being repeated here. With JSON the elements are a
// list of (position, element) pairs, otherwise a dict keyed by position.
PyObject* encodeXArray(const Context& context, const Zorun::ValueXArray& xarray) {
    const Zorun::XArrayContent content = xarray.content();
    const std::shared_ptr<Zorun::TypeVector> uuids = Zorun::TypeVector::make(Zorun::TypeUUId::instance());
    const std::shared_ptr<Zorun::ValueVector> positions =
        Zorun::ValueVector::make(uuids, false, Zorun::StreamBinaryCodec::instance());
    for (const Zorun::UUId& position : content.positions) {
        positions->append(Zorun::ValueUUId::make(position));
    }
    const std::shared_ptr<Zorun::ValueVector> disabled =
        Zorun::ValueVector::make(uuids, false, Zorun::StreamBinaryCodec::instance());
    for (const Zorun::UUId& position : content.disabled) {
        disabled->append(Zorun::ValueUUId::make(position));
    }
    // The map type is built from the xarray's own element type, so the elements fit it as they
    // are.
    const std::shared_ptr<Zorun::ValueMap> elements = Zorun::ValueMap::make(
        Zorun::TypeMap::make(Zorun::TypeUUId::instance(), xarray.typeXArray()->elementType()));
    for (const auto& [position, element] : content.elements) {
        elements->set(Zorun::ValueUUId::make(position), element);
    }
    const PyRef positionsForm(encodeValue(context, *positions));
    if (!positionsForm) {
        return nullptr;
    }
    const PyRef disabledForm(encodeValue(context, *disabled));
    if (!disabledForm) {
        return nullptr;
    }
    const PyRef elementsForm(encodeValue(context, *elements));
    if (!elementsForm) {
        return nullptr;
    }
    return PyTuple_Pack(3, positionsForm.get(), disabledForm.get(), elementsForm.get());
}

}  // namespace P_ZorunEncoderDeep
