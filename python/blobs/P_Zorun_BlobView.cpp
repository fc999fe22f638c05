// zlzorun.BlobView: the bytes of a blob (shared, never written) as a read-only
// sequence of element values of a layout.
#include "python/blobs/P_Zorun_BlobBinding.h"
#include "python/blobs/P_Zorun_BlobClasses.h"
#include "python/runtime/P_Zorun_Class.h"
#include "python/runtime/P_Zorun_Encoders.h"
#include "python/runtime/P_Zorun_Guard.h"
#include "python/runtime/P_Zorun_Registrations.h"
#include "python/values/P_Zorun_ValueBlob.h"
#include "python/values/P_Zorun_ValueClasses.h"

#include "core/values/Zorun_ValueBlob.h"

namespace P_ZorunBlobView {

// Lets Python read a shared blob as a sequence of elements described by a layout. The constructor
// takes a BlobLayout and a ValueBlob and makes the core view from both; P_Zorun_BlobView_new wraps
// a view that already exists. Length and item access go to the core view, and the getters answer
// with its counts, blob and layouts. No slot or method here writes to the bytes.
struct BlobViewTraits {
    using Held = std::shared_ptr<Zorun::BlobView>;
    static constexpr const char* name = "zlzorun.BlobView";
    static constexpr unsigned flags = 0;
    static constexpr const char* doc =
        "BlobView(blob_layout, blob)\n--\n\nA class used to interpret the bytes of a blob from the layout.";
    static void addSlots(std::vector<PyType_Slot>& slots);
};

using BlobViewClass = P_Zorun::Class<BlobViewTraits>;

// The reference is valid only while self is alive, since self holds the shared pointer behind it.
const Zorun::BlobView& viewOf(PyObject* self) noexcept { return *BlobViewClass::held(self); }

PyObject* viewConstruct(PyTypeObject* type, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"blob_layout", "blob", nullptr};
    PyTypeObject* const layoutClass = P_Zorun::requiredClass(P_Zorun_BlobLayout_type(), "zlzorun.BlobLayout");
    PyTypeObject* const blobClass = P_Zorun::requiredClass(P_Zorun_ValueBlob_type(), "zlzorun.ValueBlob");
    PyObject* layout = nullptr;
    PyObject* blob = nullptr;
    // Both class pointers are tested before the parse, because "O!" reads the type it is given.
    // "O!" converts nothing, so a plain bytes object is refused as the blob. The two results are
    // borrowed references that the call's arguments keep alive.
    if (layoutClass == nullptr || blobClass == nullptr ||
        !PyArg_ParseTupleAndKeywords(args, kwargs, "O!O!:BlobView", const_cast<char**>(keywords), layoutClass, &layout,
                                     blobClass, &blob)) {
        return nullptr;
    }
    return BlobViewClass::construct(
        type, [&] { return Zorun::BlobView::make(P_Zorun_BlobLayout_held(layout), P_Zorun_ValueBlob_held(blob)); });
}

PyObject* viewCount(PyObject* self, PyObject*) {
    return P_Zorun::guardObject([&] { return P_Zorun::encodeSize(viewOf(self).count()); });
}

PyObject* viewDataCount(PyObject* self, PyObject*) {
    return P_Zorun::guardObject([&] { return P_Zorun::encodeSize(viewOf(self).dataCount()); });
}

PyObject* viewBlob(PyObject* self, PyObject*) {
    // A copy of the shared pointer is passed on, so Python gets the same blob and the view keeps
    // its own reference.
    return P_Zorun::guardObject(
        [&] { return P_Zorun_ValueBlob_new(std::shared_ptr<Zorun::ValueBlob>(viewOf(self).blob())); });
}

PyObject* viewBlobLayout(PyObject* self, PyObject*) {
    return P_Zorun::guardObject([&] { return P_Zorun_BlobLayout_new(viewOf(self).blobLayout()); });
}

PyObject* viewEncoderLayout(PyObject* self, PyObject*) {
    return P_Zorun::guardObject([&] {
        return P_Zorun_BlobEncoderLayout_new(std::shared_ptr<Zorun::BlobEncoderLayout>(viewOf(self).encoderLayout()));
    });
}

// Counts elements, so len() agrees with count() and not with data_count().
Py_ssize_t viewLength(PyObject* self) { return static_cast<Py_ssize_t>(viewOf(self).count()); }

// The interpreter has added the length to a negative index; the core refuses an index
// at or beyond the count with its index error.
PyObject* viewItem(PyObject* self, Py_ssize_t index) {
    // With 10 elements, view[-3] arrives as 7, while view[-12] arrives as -2 and is refused here.
    // The test must precede the cast below, which would turn -2 into 18446744073709551614.
    if (index < 0) {
        PyErr_SetString(PyExc_IndexError, "BlobView index out of range");
        return nullptr;
    }
    return P_Zorun::guardObject(
        [&] { return P_Zorun::encodeOrWrapValue(viewOf(self).at(static_cast<std::uint64_t>(index))); });
}

void BlobViewTraits::addSlots(std::vector<PyType_Slot>& slots) {
    static PyMethodDef methods[] = {
        P_ZORUN_BLOB_GETTER(count, viewCount, "Return the number of elements in the blob."),
        P_ZORUN_BLOB_GETTER(data_count, viewDataCount, "Return the number of data in the blob."),
        P_ZORUN_BLOB_GETTER(blob, viewBlob, "Return the blob."),
        P_ZORUN_BLOB_GETTER(blob_layout, viewBlobLayout, "Return the blob_layout."),
        P_ZORUN_BLOB_GETTER(encoder_layout, viewEncoderLayout, "Return the encoder layout."),
        {nullptr, nullptr, 0, nullptr}};
    slots.push_back({Py_tp_new, reinterpret_cast<void*>(&viewConstruct)});
    slots.push_back({Py_tp_methods, methods});
    // The length slot also serves viewItem, as the interpreter adjusts negative indexes only if it
    // is present. No iterator slot is added here, so a for loop calls viewItem with 0, 1, 2 and so
    // on until an IndexError ends it.
    slots.push_back({Py_sq_length, reinterpret_cast<void*>(&viewLength)});
    slots.push_back({Py_sq_item, reinterpret_cast<void*>(&viewItem)});
}

}  // namespace P_ZorunBlobView

PyObject* P_Zorun_BlobView_new(std::shared_ptr<Zorun::BlobView>&& view) {
    return P_ZorunBlobView::BlobViewClass::wrap(std::move(view));
}

int P_Zorun_BlobView_register(PyObject* module) { return P_ZorunBlobView::BlobViewClass::registerIn(module); }
