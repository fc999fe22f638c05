// zlzorun.BlobPack: several named arrays (regions) in one blob in the "BLPK" format,
// made zero-filled from a descriptor or read from an existing blob (shared, not
// copied); regions by name through item access, membership and iteration over names.
#include "python/blobs/P_Zorun_BlobBinding.h"
#include "python/blobs/P_Zorun_BlobClasses.h"
#include "python/runtime/P_Zorun_Class.h"
#include "python/runtime/P_Zorun_Encoders.h"
#include "python/runtime/P_Zorun_Guard.h"
#include "python/runtime/P_Zorun_PyRef.h"
#include "python/runtime/P_Zorun_Registrations.h"
#include "python/values/P_Zorun_ValueBlob.h"
#include "python/values/P_Zorun_ValueClasses.h"

#include "core/blobs/Zorun_BlobPack.h"
#include "core/values/Zorun_ValueBlob.h"

namespace P_ZorunBlobPack {

// Presents a blob of named regions to Python much like a mapping from name to region. A pack is
// made from a descriptor or from an existing blob value and held by shared pointer; lookups go to
// the core pack by name, and a region found is wrapped in a new Python object that shares it. The
// ways to look up differ in how they treat an unknown name: query gives None, check and item
// access raise, and membership answers False. Iteration yields names, while the regions method
// lists the region objects.
struct BlobPackTraits {
    using Held = std::shared_ptr<Zorun::BlobPack>;
    static constexpr const char* name = "zlzorun.BlobPack";
    static constexpr unsigned flags = 0;
    static constexpr const char* doc = "BlobPack(descriptor)\n--\n\nA class used to implements memory regions in one blob.";
    static void addSlots(std::vector<PyType_Slot>& slots);
};

using BlobPackClass = P_Zorun::Class<BlobPackTraits>;

const Zorun::BlobPack& packOf(PyObject* self) noexcept { return *BlobPackClass::held(self); }

// A new region object, or None for no region.
PyObject* regionOrNone(std::shared_ptr<Zorun::BlobPackRegion> region) {
    // Serves query alone; item access makes its own error for a missing region.
    return region ? P_Zorun_BlobPackRegion_new(std::move(region)) : Py_NewRef(Py_None);
}

PyObject* packConstruct(PyTypeObject* type, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"descriptor", nullptr};
    // The class is looked up at each call, so the descriptor class has to be registered by the
    // time a pack is constructed, not when this class is registered.
    PyTypeObject* const descriptorClass =
        P_Zorun::requiredClass(P_Zorun_BlobPackDescriptor_type(), "zlzorun.BlobPackDescriptor");
    PyObject* descriptor = nullptr;
    // A null class must stop here, before the parser would use it as the type to test against.
    if (descriptorClass == nullptr || !PyArg_ParseTupleAndKeywords(args, kwargs, "O!:BlobPack",
                                                                   const_cast<char**>(keywords), descriptorClass,
                                                                   &descriptor)) {
        return nullptr;
    }
    return BlobPackClass::construct(
        type, [&] { return Zorun::BlobPack::make(P_Zorun_BlobPackDescriptor_held(descriptor)); });
}

PyObject* packFromBlob(PyObject*, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"blob", nullptr};
    PyTypeObject* const blobClass = P_Zorun::requiredClass(P_Zorun_ValueBlob_type(), "zlzorun.ValueBlob");
    PyObject* blob = nullptr;
    if (blobClass == nullptr || !PyArg_ParseTupleAndKeywords(args, kwargs, "O!:from_blob", const_cast<char**>(keywords),
                                                             blobClass, &blob)) {
        return nullptr;
    }
    // Both the unpacking of the argument and the core's reading of the blob run inside the guard,
    // so a blob that is refused becomes a Python error and no pack object is made.
    return P_Zorun::guardObject(
        [&] { return BlobPackClass::wrap(Zorun::BlobPack::fromBlob(P_Zorun_ValueBlob_held(blob))); });
}

// The "name" argument of query and check; false with the parser's error set.
bool parseName(PyObject* args, PyObject* kwargs, const char* format, const char*& name) {
    static const char* keywords[] = {"name", nullptr};
    // The name is not copied: it points into the UTF-8 text cached by the str argument and is
    // valid while the arguments live. The callers use it before they return. The "s" format also
    // refuses a name with an embedded zero character.
    return PyArg_ParseTupleAndKeywords(args, kwargs, format, const_cast<char**>(keywords), &name) != 0;
}

PyObject* packQuery(PyObject* self, PyObject* args, PyObject* kwargs) {
    const char* name = nullptr;
    if (!parseName(args, kwargs, "s:query", name)) {
        return nullptr;
    }
    return P_Zorun::guardObject([&] { return regionOrNone(packOf(self).query(name)); });
}

PyObject* packCheck(PyObject* self, PyObject* args, PyObject* kwargs) {
    const char* name = nullptr;
    if (!parseName(args, kwargs, "s:check", name)) {
        return nullptr;
    }
    // There is no branch for a missing region, as this relies on the core's check to throw for an
    // unknown name.
    return P_Zorun::guardObject([&] { return P_Zorun_BlobPackRegion_new(packOf(self).check(name)); });
}

PyObject* packRegions(PyObject* self, PyObject*) {
    return P_Zorun::guardObject([&]() -> PyObject* {
        // A reference to the pack's own collection, valid because self keeps the pack alive during
        // the loop.
        const Zorun::BlobPack::Regions& regions = packOf(self).regions();
        P_Zorun::PyRef list(PyList_New(static_cast<Py_ssize_t>(regions.size())));
        if (!list) {
            return nullptr;
        }
        for (std::size_t index = 0; index < regions.size(); ++index) {
            // The regions are read through a const reference and the pack must keep its shares, so
            // a copy of the pointer is made for the wrapper to move from. The Python object is new
            // on each call, so regions should not be compared by identity.
            PyObject* region = P_Zorun_BlobPackRegion_new(std::shared_ptr<Zorun::BlobPackRegion>(regions[index]));
            if (region == nullptr) {
                return nullptr;
            }
            // The list takes over the reference to region, so it must not be released here as
            // well.
            PyList_SET_ITEM(list.get(), static_cast<Py_ssize_t>(index), region);
        }
        return list.release();
    });
}

PyObject* packBlob(PyObject* self, PyObject*) {
    // The blob value is shared with the pack through a copied pointer, so it remains valid after
    // the pack object is released.
    return P_Zorun::guardObject(
        [&] { return P_Zorun_ValueBlob_new(std::shared_ptr<Zorun::ValueBlob>(packOf(self).blob())); });
}

// Python also uses the length as the truth value, so a pack without regions counts as false.
Py_ssize_t packLength(PyObject* self) { return static_cast<Py_ssize_t>(packOf(self).regions().size()); }

// The UTF-8 text of a str key; false with the Python error set when it has none.
bool keyText(PyObject* key, std::string& text) {
    Py_ssize_t size = 0;
    // Fails for a str that has no UTF-8 form, such as one with a lone surrogate. The buffer
    // belongs to the str, hence the copy, and the explicit size keeps embedded zero characters
    // that the "s" format of query would refuse.
    const char* bytes = PyUnicode_AsUTF8AndSize(key, &size);
    if (bytes == nullptr) {
        return false;
    }
    text.assign(bytes, static_cast<std::size_t>(size));
    return true;
}

PyObject* packSubscript(PyObject* self, PyObject* key) {
    // Positions are not accepted as keys: pack[0] is a TypeError even when the pack has regions.
    if (!PyUnicode_Check(key)) {
        PyErr_Format(PyExc_TypeError, "key must be str, not %s", Py_TYPE(key)->tp_name);
        return nullptr;
    }
    std::string name;
    if (!keyText(key, name)) {
        return nullptr;
    }
    return P_Zorun::guardObject([&]() -> PyObject* {
        std::shared_ptr<Zorun::BlobPackRegion> region = packOf(self).query(name);
        if (!region) {
            // The error is a ValueError and not the KeyError of a dict, so scripts that catch
            // KeyError will not see it. "%U" prints the key object itself, and the null result
            // passes through the guard with this error set.
            PyErr_Format(PyExc_ValueError, "'%U' is not a registered item", key);
            return nullptr;
        }
        return P_Zorun_BlobPackRegion_new(std::move(region));
    });
}

int packContains(PyObject* self, PyObject* key) {
    // An object that is not a str cannot be a name, so "3 in pack" is False where pack[3] raises.
    if (!PyUnicode_Check(key)) {
        return 0;
    }
    std::string name;
    if (!keyText(key, name)) {
        // The slot has three results: 1 for found, 0 for not found and -1 for an error already
        // set, which here means the key has no UTF-8 text.
        return -1;
    }
    return P_Zorun::guardNumber<int>([&] { return packOf(self).query(name) ? 1 : 0; });
}

// An iterator over a new list of the region names, in the pack's order.
PyObject* packIterate(PyObject* self) {
    return P_Zorun::guardObject([&]() -> PyObject* {
        const Zorun::BlobPack::Regions& regions = packOf(self).regions();
        // The names are gathered up front, so the iterator walks a list of its own and does not
        // refer to the pack.
        P_Zorun::PyRef names(PyList_New(static_cast<Py_ssize_t>(regions.size())));
        if (!names) {
            return nullptr;
        }
        for (std::size_t index = 0; index < regions.size(); ++index) {
            PyObject* name = P_Zorun::encodeString(regions[index]->name());
            // Must be tested before the name goes into the list, as the unchecked store below
            // would leave a null slot for the iterator to meet.
            if (name == nullptr) {
                return nullptr;
            }
            PyList_SET_ITEM(names.get(), static_cast<Py_ssize_t>(index), name);
        }
        // The iterator takes its own reference to the list, so the list survives when the local
        // owner drops its share on return.
        return PyObject_GetIter(names.get());
    });
}

void BlobPackTraits::addSlots(std::vector<PyType_Slot>& slots) {
    static PyMethodDef methods[] = {
        {"from_blob", P_Zorun::withKeywords(packFromBlob), METH_VARARGS | METH_KEYWORDS | METH_STATIC,
         "from_blob($module, blob)\n--\n\nReturn a BlobPack from a blob or raise."},
        {"query", P_Zorun::withKeywords(packQuery), METH_VARARGS | METH_KEYWORDS,
         "query($self, name)\n--\n\nReturn the BlobPackItem or None."},
        {"check", P_Zorun::withKeywords(packCheck), METH_VARARGS | METH_KEYWORDS,
         "check($self, name)\n--\n\nReturn the BlobPackItem or raise."},
        P_ZORUN_BLOB_GETTER(regions, packRegions, "Return a list of BlobPackItem."),
        P_ZORUN_BLOB_GETTER(blob, packBlob, "Return the blob used to encode the blob pack."),
        {nullptr, nullptr, 0, nullptr}};
    slots.push_back({Py_tp_new, reinterpret_cast<void*>(&packConstruct)});
    slots.push_back({Py_tp_methods, methods});
    slots.push_back({Py_mp_length, reinterpret_cast<void*>(&packLength)});
    slots.push_back({Py_mp_subscript, reinterpret_cast<void*>(&packSubscript)});
    // Membership has a slot just in the sequence group, which is why it stands beside mapping
    // slots. Without it, "in" would fall back to walking the names through the iterator.
    slots.push_back({Py_sq_contains, reinterpret_cast<void*>(&packContains)});
    slots.push_back({Py_tp_iter, reinterpret_cast<void*>(&packIterate)});
}

}  // namespace P_ZorunBlobPack

int P_Zorun_BlobPack_register(PyObject* module) { return P_ZorunBlobPack::BlobPackClass::registerIn(module); }
