// zlzorun.BlobArray: the bytes of a blob as a flat, writable array of data values,
// with the sequence and buffer protocols; it writes the shared blob in place.
#include "python/blobs/P_Zorun_BlobBinding.h"
#include "python/blobs/P_Zorun_BlobClasses.h"
#include "python/blobs/P_Zorun_BlobElements.h"
#include "python/runtime/P_Zorun_Class.h"
#include "python/runtime/P_Zorun_Guard.h"
#include "python/runtime/P_Zorun_Registrations.h"
#include "python/values/P_Zorun_ValueBlob.h"
#include "python/values/P_Zorun_ValueClasses.h"

#include "core/values/Zorun_ValueBlob.h"

namespace P_ZorunBlobArray {

// Gives Python an indexable, writable array over a blob whose element type comes from a layout. An
// instance holds a shared BlobView, made either from a layout and a size or, through from_blob,
// from a layout and an existing ValueBlob. rangeOf turns that view into a range of data values, on
// which BlobDataSlots builds the sequence and buffer behaviour.
struct BlobArrayTraits {
    using Held = std::shared_ptr<Zorun::BlobView>;
    static constexpr const char* name = "zlzorun.BlobArray";
    static constexpr unsigned flags = 0;
    static constexpr const char* doc =
        "BlobArray(blob_layout, size)\n--\n\nA class used to reinterpret the blob of the internal BlobView as \n"
        "an array<blob_layout.data_type>.";
    static void addSlots(std::vector<PyType_Slot>& slots);
};

using BlobArrayClass = P_Zorun::Class<BlobArrayTraits>;

// A named array is needed because the text is passed as a template argument below, where a string
// literal is not allowed.
constexpr char indexMessage[] = "BlobBuffer index out of range";

// The reference is to the pointer inside the instance, so it is valid only while self is alive.
// Code that needs its own share has to copy it.
const std::shared_ptr<Zorun::BlobView>& viewOf(PyObject* self) noexcept { return BlobArrayClass::held(self); }

// The whole blob of the array as data values.
P_Zorun::BlobDataRange rangeOf(PyObject* self) noexcept {
    const Zorun::BlobView& view = *viewOf(self);
    Zorun::Blob& bytes = view.blob()->blob();
    // The second field counts bytes and the third counts data values: 24 bytes of 4-byte floats
    // are 6 values. data() points into the blob itself, so the range must not be used after the
    // blob is gone.
    return {bytes.data(), bytes.size(), view.dataCount(), view.blobLayout().dataType};
}

PyObject* arrayConstruct(PyTypeObject* type, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"blob_layout", "size", nullptr};
    PyTypeObject* const layoutClass = P_Zorun::requiredClass(P_Zorun_BlobLayout_type(), "zlzorun.BlobLayout");
    PyObject* layout = nullptr;
    unsigned long long size = 0;
    // The class is tested before parsing because O! needs a real class; when it is null,
    // requiredClass has already set the RuntimeError.
    if (layoutClass == nullptr || !PyArg_ParseTupleAndKeywords(args, kwargs, "O!K:BlobArray",
                                                               const_cast<char**>(keywords), layoutClass, &layout,
                                                               &size)) {
        return nullptr;
    }
    return BlobArrayClass::construct(type, [&] {
        return Zorun::BlobView::make(P_Zorun_BlobLayout_held(layout), static_cast<std::uint64_t>(size));
    });
}

PyObject* arrayFromBlob(PyObject*, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"blob_layout", "blob", nullptr};
    PyTypeObject* const layoutClass = P_Zorun::requiredClass(P_Zorun_BlobLayout_type(), "zlzorun.BlobLayout");
    PyTypeObject* const blobClass = P_Zorun::requiredClass(P_Zorun_ValueBlob_type(), "zlzorun.ValueBlob");
    PyObject* layout = nullptr;
    PyObject* blob = nullptr;
    // Both lookups have run by now, so if both classes are missing, the pending error names
    // zlzorun.ValueBlob, which was set last.
    if (layoutClass == nullptr || blobClass == nullptr ||
        !PyArg_ParseTupleAndKeywords(args, kwargs, "O!O!:from_blob", const_cast<char**>(keywords), layoutClass,
                                     &layout, blobClass, &blob)) {
        return nullptr;
    }
    return P_Zorun::guardObject([&] {
        // A static method receives no class argument, so the result is made with wrap, whereas
        // arrayConstruct passes on the type it was called with.
        return BlobArrayClass::wrap(Zorun::BlobView::make(P_Zorun_BlobLayout_held(layout), P_Zorun_ValueBlob_held(blob)));
    });
}

PyObject* arrayBlobView(PyObject* self, PyObject*) {
    // P_Zorun_BlobView_new empties the pointer it is given, so it gets a temporary copy and the
    // array keeps its own share of the view.
    return P_Zorun::guardObject([&] { return P_Zorun_BlobView_new(std::shared_ptr<Zorun::BlobView>(viewOf(self))); });
}

PyObject* arrayBlob(PyObject* self, PyObject*) {
    return P_Zorun::guardObject(
        [&] { return P_Zorun_ValueBlob_new(std::shared_ptr<Zorun::ValueBlob>(viewOf(self)->blob())); });
}

PyObject* arrayBlobLayout(PyObject* self, PyObject*) {
    return P_Zorun::guardObject([&] { return P_Zorun_BlobLayout_new(viewOf(self)->blobLayout()); });
}

void BlobArrayTraits::addSlots(std::vector<PyType_Slot>& slots) {
    // The table must outlive this call, since the slot stores only its address.
    static PyMethodDef methods[] = {
        {"from_blob", P_Zorun::withKeywords(arrayFromBlob), METH_VARARGS | METH_KEYWORDS | METH_STATIC,
         "from_blob($module, blob_layout, blob)\n--\n\nReturn a BlobBuffer from a layout and a blob."},
        P_ZORUN_BLOB_GETTER(blob_view, arrayBlobView, "Return the BlobView."),
        P_ZORUN_BLOB_GETTER(blob, arrayBlob, "Return the blob."),
        P_ZORUN_BLOB_GETTER(blob_layout, arrayBlobLayout, "Return the blob layout."),
        {nullptr, nullptr, 0, nullptr}};
    slots.push_back({Py_tp_new, reinterpret_cast<void*>(&arrayConstruct)});
    slots.push_back({Py_tp_methods, methods});
    // These slots join the constructor and the methods in the same vector. Both template arguments
    // are fixed at compile time, so rangeOf must find everything it needs through self.
    P_Zorun::BlobDataSlots<rangeOf, indexMessage>::add(slots);
}

}  // namespace P_ZorunBlobArray

int P_Zorun_BlobArray_register(PyObject* module) { return P_ZorunBlobArray::BlobArrayClass::registerIn(module); }
