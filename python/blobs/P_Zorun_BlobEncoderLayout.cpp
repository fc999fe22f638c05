// zlzorun.BlobEncoderLayout: the types of the values of a blob layout, shared with the
// encoder or view that hands it out.
#include "python/blobs/P_Zorun_BlobBinding.h"
#include "python/blobs/P_Zorun_BlobClasses.h"
#include "python/runtime/P_Zorun_Class.h"
#include "python/runtime/P_Zorun_Encoders.h"
#include "python/runtime/P_Zorun_Guard.h"
#include "python/runtime/P_Zorun_Registrations.h"
#include "python/runtime/P_Zorun_Wrapping.h"

namespace P_ZorunBlobEncoderLayout {

// Gives Python a read-only view of the types behind a blob layout. Scripts cannot construct it:
// instances come from the wrapping function at the end, which other classes call with a shared
// pointer to a core encoder layout. The getters and the repr read that shared object through a
// const reference and turn each answer into a Python object under a guard.
struct BlobEncoderLayoutTraits {
    using Held = std::shared_ptr<Zorun::BlobEncoderLayout>;
    static constexpr const char* name = "zlzorun.BlobEncoderLayout";
    static constexpr unsigned flags = Py_TPFLAGS_DISALLOW_INSTANTIATION;
    static constexpr const char* doc =
        "A class used to represent the layout of one element. The blob is interpreted as\n"
        "an immutable vector<blob_layout>.\n\nNote: Not directly instantiable.\n";
    static void addSlots(std::vector<PyType_Slot>& slots);
};

using BlobEncoderLayoutClass = P_Zorun::Class<BlobEncoderLayoutTraits>;

// Const on purpose for a maintainer to keep: the layout is shared with the encoder or view that
// handed it out, and a change through here would reach them too.
const Zorun::BlobEncoderLayout& encoderLayoutOf(PyObject* self) noexcept {
    return *BlobEncoderLayoutClass::held(self);
}

PyObject* encoderLayoutBlobLayout(PyObject* self, PyObject*) {
    // The new object holds its own copy of the layout record, so it stays usable after this
    // encoder layout is released.
    return P_Zorun::guardObject([&] { return P_Zorun_BlobLayout_new(encoderLayoutOf(self).blobLayout()); });
}

PyObject* encoderLayoutElementType(PyObject* self, PyObject*) {
    return P_Zorun::guardObject([&] { return P_Zorun::wrapType(encoderLayoutOf(self).elementType()); });
}

PyObject* encoderLayoutType(PyObject* self, PyObject*) {
    // This is the type BlobEncoder.write checks a value against; element_type is a separate answer
    // of the core and plays no part in that check.
    return P_Zorun::guardObject([&] { return P_Zorun::wrapType(encoderLayoutOf(self).type()); });
}

PyObject* encoderLayoutRepr(PyObject* self) {
    // BlobLayout's repr goes through the same quoting function, so both classes print the same
    // text for the same layout.
    return P_Zorun::guardObject(
        [&] { return P_Zorun::encodeString(P_Zorun::quotedLayout(encoderLayoutOf(self).blobLayout())); });
}

void BlobEncoderLayoutTraits::addSlots(std::vector<PyType_Slot>& slots) {
    static PyMethodDef methods[] = {
        P_ZORUN_BLOB_GETTER(blob_layout, encoderLayoutBlobLayout, "Return the layout."),
        P_ZORUN_BLOB_GETTER(element_type, encoderLayoutElementType, "Return the type of the element."),
        P_ZORUN_BLOB_GETTER(type, encoderLayoutType, "Return the type of the value for an element."),
        {nullptr, nullptr, 0, nullptr}};
    slots.push_back({Py_tp_methods, methods});
    slots.push_back({Py_tp_repr, reinterpret_cast<void*>(&encoderLayoutRepr)});
}

}  // namespace P_ZorunBlobEncoderLayout

// The share is moved into the new object. A caller that needs to keep its own must pass a copy, as
// the encoder_layout getter of BlobEncoder does.
PyObject* P_Zorun_BlobEncoderLayout_new(std::shared_ptr<Zorun::BlobEncoderLayout>&& encoderLayout) {
    return P_ZorunBlobEncoderLayout::BlobEncoderLayoutClass::wrap(std::move(encoderLayout));
}

int P_Zorun_BlobEncoderLayout_register(PyObject* module) {
    return P_ZorunBlobEncoderLayout::BlobEncoderLayoutClass::registerIn(module);
}
